#pragma once
// The drawn art kept in the data folder between launches. Drawing the 76 pictures of
// art.json (emoji fitted and shadowed, tiles and buttons with their gradients) is most of the
// time before the first frame; a launch with the same art settings, the same emoji font and
// the same build reads the pixels back instead. Anything else about the file (missing, cut
// short, another key, a checksum that does not match, a field the picture cannot have) just
// means drawing again and writing a new one: the file sits in a folder anyone can write to,
// and a border wider than its picture would make the drawing read outside the pixels.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sdl/ArtConfig.h"

struct SDL_Surface;

namespace mi::sdl {

struct CachedArt {
    std::string key;
    float slice = 0;
    SDL_Surface* surface = nullptr;  // ARGB8888, owned by whoever takes it
};

inline constexpr const char* kArtCacheFile = "art-cache.bin";

// What the pictures depend on: the art settings (their digest), the emoji font file's size
// and time, and the executable's (so a build that draws differently never reads old pixels).
uint64_t ArtCacheKey(const ArtConfig& config);

// The pictures in folder/art-cache.bin when it was written under `key`; empty otherwise.
std::vector<CachedArt> ReadArtCache(const std::string& folder, uint64_t key);

// Writes the pictures (ARGB8888 surfaces) under `key`; false (logged) when it cannot.
bool WriteArtCache(const std::string& folder, uint64_t key, const std::vector<CachedArt>& pictures);

// The same in memory: the file's bytes for the pictures (empty when one cannot be kept), and
// the pictures back from such bytes (empty when anything about them is off, logged).
std::string EncodeArtCache(uint64_t key, const std::vector<CachedArt>& pictures);
std::vector<CachedArt> DecodeArtCache(std::string_view bytes, uint64_t key);
// The whole file around the pictures' records: the header before them, the checksum after.
std::string SealArtCache(uint64_t key, uint32_t count, std::string_view records);

}  // namespace mi::sdl
