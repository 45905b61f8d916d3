#include "platform/sdl/ArtCache.h"

#include <SDL2/SDL.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "platform/engine/Log.h"
#include "platform/store/AtomicFile.h"

namespace mi::sdl {
namespace {

constexpr char kMagic[8] = {'M', 'I', 'A', 'R', 'T', '\n', 1, 0};  // the last two: format 1
constexpr int kMaxSide = 4096;
constexpr size_t kMaxFileBytes = 256u << 20;

struct Hash {
    uint64_t h = 1469598103934665603ull;  // FNV-1a
    void Bytes(const void* data, size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 1099511628211ull;
    }
    void Text(const std::string& s) { Bytes(s.data(), s.size() + 1); }
    template <class T>
    void Value(const T& v) {
        Bytes(&v, sizeof v);
    }
    void FileIdentity(const std::string& path) {
        Text(path);
        struct stat st{};
        if (::stat(path.c_str(), &st) != 0) return Value(int64_t{-1});
        Value(static_cast<int64_t>(st.st_size));
        Value(static_cast<int64_t>(st.st_mtim.tv_sec));
        Value(static_cast<int64_t>(st.st_mtim.tv_nsec));
    }
};

template <class T>
void Put(std::string& out, const T& v) {
    out.append(reinterpret_cast<const char*>(&v), sizeof v);
}

// Reads values off the front of the file's bytes; any read past the end fails the whole file.
struct Reader {
    const std::string& bytes;
    size_t at = 0;
    bool ok = true;
    template <class T>
    T Take() {
        T v{};
        if (!ok || bytes.size() - at < sizeof v) {
            ok = false;
            return v;
        }
        std::memcpy(&v, bytes.data() + at, sizeof v);
        at += sizeof v;
        return v;
    }
    const char* Span(size_t n) {
        if (!ok || bytes.size() - at < n) {
            ok = false;
            return nullptr;
        }
        const char* p = bytes.data() + at;
        at += n;
        return p;
    }
};

std::string Executable() {
    char path[4096];
    const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    return n > 0 ? std::string(path, static_cast<size_t>(n)) : std::string();
}

void FreeAll(std::vector<CachedArt>& pictures) {
    for (CachedArt& p : pictures) SDL_FreeSurface(p.surface);
    pictures.clear();
}

}  // namespace

uint64_t ArtCacheKey(const ArtConfig& config) {
    Hash h;
    h.Bytes(kMagic, sizeof kMagic);
    h.Value(config.digest);
    h.FileIdentity(config.emojiFont);
    h.Value(config.emojiStrike);
    h.FileIdentity(Executable());
    return h.h;
}

std::vector<CachedArt> ReadArtCache(const std::string& folder, uint64_t key) {
    const store::FileRead file = store::ReadWholeFile(folder + "/" + kArtCacheFile, kMaxFileBytes);
    if (file.status != store::FileRead::Status::Ok) return {};
    Reader r{file.bytes};
    const char* magic = r.Span(sizeof kMagic);
    if (!magic || std::memcmp(magic, kMagic, sizeof kMagic) != 0 || r.Take<uint64_t>() != key) return {};
    const auto count = r.Take<uint32_t>();
    std::vector<CachedArt> pictures;
    for (uint32_t i = 0; i < count && r.ok; ++i) {
        CachedArt p;
        const auto keySize = r.Take<uint16_t>();
        const char* name = r.Span(keySize);
        p.slice = r.Take<float>();
        const auto w = r.Take<int32_t>();
        const auto h = r.Take<int32_t>();
        if (!r.ok || w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) {
            r.ok = false;
            break;
        }
        const char* pixels = r.Span(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
        if (!pixels) break;
        p.key.assign(name, keySize);
        p.surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!p.surface) {
            r.ok = false;
            break;
        }
        for (int y = 0; y < h; ++y) {
            std::memcpy(static_cast<char*>(p.surface->pixels) + static_cast<ptrdiff_t>(y) * p.surface->pitch,
                        pixels + static_cast<size_t>(y) * static_cast<size_t>(w) * 4, static_cast<size_t>(w) * 4);
        }
        pictures.push_back(std::move(p));
    }
    if (!r.ok || r.at != file.bytes.size()) {
        Log::Info("art cache: the kept pictures do not read back whole; drawing them again");
        FreeAll(pictures);
    }
    return pictures;
}

bool WriteArtCache(const std::string& folder, uint64_t key, const std::vector<CachedArt>& pictures) {
    std::string out(kMagic, sizeof kMagic);
    Put(out, key);
    Put(out, static_cast<uint32_t>(pictures.size()));
    for (const CachedArt& p : pictures) {
        const SDL_Surface* s = p.surface;
        if (!s || s->format->format != SDL_PIXELFORMAT_ARGB8888 || p.key.size() > UINT16_MAX) return false;
        Put(out, static_cast<uint16_t>(p.key.size()));
        out += p.key;
        Put(out, p.slice);
        Put(out, static_cast<int32_t>(s->w));
        Put(out, static_cast<int32_t>(s->h));
        for (int y = 0; y < s->h; ++y) {
            out.append(static_cast<const char*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch,
                       static_cast<size_t>(s->w) * 4);
        }
    }
    std::string error;
    if (!store::WriteFileDurably(folder, kArtCacheFile, out, false, error)) {
        Log::ErrorF("art cache: cannot keep the drawn art: ", error);
        return false;
    }
    return true;
}

}  // namespace mi::sdl
