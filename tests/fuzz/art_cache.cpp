// The kept art's reader: any bytes under art-cache.bin give either nothing (the art is drawn
// again) or pictures the drawing can use: each of a size the art can have, with a border
// that leaves a middle, under a name of its own, and the bytes write back unchanged.
//
// A checksum guards the file, so raw bytes almost never reach the fields. The first byte
// therefore picks the input's form: even, the bytes after it are the whole file; odd, the
// second byte is the count of pictures and the rest their records, sealed here with the
// header and the checksum the game writes, so every field check meets the fuzzer.

#include <SDL2/SDL.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "platform/sdl/ArtCache.h"
#include "platform/sdl/Resample.h"

namespace {

constexpr uint64_t kKey = 0x5eed;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    mi::fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace mi;
    if (size == 0) return 0;
    const std::string input = fuzz::Bytes(data, size);
    std::string file = input.substr(1);
    if ((input[0] & 1) && size >= 2) {
        file = sdl::SealArtCache(kKey, static_cast<uint8_t>(input[1]), std::string_view(input).substr(2));
    }
    std::vector<sdl::CachedArt> pictures = sdl::DecodeArtCache(file, kKey);
    for (const sdl::CachedArt& p : pictures) {
        fuzz::Require(p.surface != nullptr, "a picture read back without its pixels");
        fuzz::Require(sdl::ArtFits(p.surface->w, p.surface->h, p.slice), "a picture read back that cannot be drawn");
        // Its corner, as the drawing cuts it, resampled the way a software target draws it.
        const int corner = p.slice >= 1 ? static_cast<int>(p.slice) : p.surface->w;
        SDL_Surface* part = sdl::Resample(p.surface, SDL_Rect{0, 0, corner, std::min(corner, p.surface->h)}, 3, 3);
        fuzz::Require(part != nullptr, "a picture read back that does not resample");
        SDL_FreeSurface(part);
    }
    if (!pictures.empty()) {
        fuzz::Require(sdl::EncodeArtCache(kKey, pictures) == file, "pictures read back do not write the same file");
    }
    for (sdl::CachedArt& p : pictures) SDL_FreeSurface(p.surface);
    Log::ClearErrors();
    return 0;
}
