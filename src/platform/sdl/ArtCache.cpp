/*
 * Packs the drawn pictures into one block of bytes and unpacks them on a later launch.
 * WriteArtCache has EncodeArtCache lay out a record per picture and SealArtCache add the header
 * and the checksum; ReadArtCache passes the file's bytes to DecodeArtCache, which reads the fields
 * back in the same order. The key ties the file to the settings, font and executable behind the
 * pictures, and another key decodes to nothing. Decoding is all or nothing: one faulty record
 * frees the surfaces already made.
 */
#include "platform/sdl/ArtCache.h"

#include <SDL2/SDL.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <set>

#include "platform/engine/Log.h"
#include "platform/store/AtomicFile.h"

namespace mi::sdl {
namespace {

// These bytes open the file and are hashed into the key as well, so raising the format number
// changes both.
constexpr char kMagic[8] = {'M', 'I', 'A', 'R', 'T', '\n', 2, 0};  // the last two: format 2
constexpr size_t kMaxFileBytes = 256u << 20;
// Far above the 76 pictures of the shipped art; a count past it is no count the game wrote.
constexpr uint32_t kMaxPictures = 4096;
// 8 + 8 + 4 = 20 bytes; with the 4 of the checksum, a file of no pictures is 24 bytes long.
constexpr size_t kHeaderBytes = sizeof kMagic + sizeof(uint64_t) + sizeof(uint32_t);
constexpr size_t kChecksumBytes = sizeof(uint32_t);

// A running hash: each call goes on from h, so the order of the calls is part of the result.
struct Hash {
    uint64_t h = 1469598103934665603ull;  // FNV-1a
    void Bytes(const void* data, size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 1099511628211ull;
    }
    // The terminating zero is hashed too, so "ab" then "c" differs from "a" then "bc".
    void Text(const std::string& s) { Bytes(s.data(), s.size() + 1); }
    template <class T>
    void Value(const T& v) {
        Bytes(&v, sizeof v);
    }
    void FileIdentity(const std::string& path) {
        Text(path);
        struct stat st{};
        // A file that cannot be examined counts as size -1, which no real file has, so the key
        // changes once it appears.
        if (::stat(path.c_str(), &st) != 0) return Value(int64_t{-1});
        Value(static_cast<int64_t>(st.st_size));
        Value(static_cast<int64_t>(st.st_mtim.tv_sec));
        Value(static_cast<int64_t>(st.st_mtim.tv_nsec));
    }
};

template <class T>
void Put(std::string& out, const T& v) {
    // The value goes out as it lies in memory, in the machine's own byte order and with no padding
    // between fields.
    out.append(reinterpret_cast<const char*>(&v), sizeof v);
}

// Catches a file damaged on the disk or cut and patched: the fields are checked one by one
// after it, but pixels have no field to check.
uint32_t Checksum(std::string_view bytes) {
    return static_cast<uint32_t>(crc32_z(0, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size()));
}

// Reads values off the front of the file's bytes; any read past the end fails the whole file.
struct Reader {
    std::string_view bytes;
    size_t at = 0;
    bool ok = true;
    template <class T>
    T Take() {
        T v{};
        // The space left is compared, not at + size: at never passes the end, so the subtraction
        // cannot wrap, while a sum with a huge size could.
        if (!ok || bytes.size() - at < sizeof v) {
            ok = false;
            return v;
        }
        // Copied rather than cast, because a field after a name of odd length is not aligned.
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
    // readlink writes no terminating zero, so the length it returns ends the string.
    return n > 0 ? std::string(path, static_cast<size_t>(n)) : std::string();
}

// CachedArt holds a bare pointer, so clearing the list alone would leak the surfaces.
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

std::string SealArtCache(uint64_t key, uint32_t count, std::string_view records) {
    std::string out(kMagic, sizeof kMagic);
    Put(out, key);
    Put(out, count);
    out.append(records);
    // The sum is taken before it is appended, so it covers the header and the records but not
    // itself.
    Put(out, Checksum(out));
    return out;
}

std::vector<CachedArt> DecodeArtCache(std::string_view bytes, uint64_t key) {
    // Another format or another key is an older build's or other settings' art: no fault.
    if (bytes.size() < kHeaderBytes + kChecksumBytes) return {};
    // The reader sees all but the checksum, so its end is also the offset where the stored sum
    // lies.
    Reader r{bytes.substr(0, bytes.size() - kChecksumBytes)};
    const char* magic = r.Span(sizeof kMagic);
    if (!magic || std::memcmp(magic, kMagic, sizeof kMagic) != 0 || r.Take<uint64_t>() != key) return {};
    uint32_t stored = 0;
    std::memcpy(&stored, bytes.data() + r.bytes.size(), sizeof stored);
    if (stored != Checksum(r.bytes)) {
        Log::Info("art cache: the kept pictures do not match their checksum; drawing them again");
        return {};
    }
    const auto count = r.Take<uint32_t>();
    std::string fault = count > kMaxPictures ? "are " + std::to_string(count) + " pictures" : "";
    std::vector<CachedArt> pictures;
    std::set<std::string, std::less<>> keys;
    for (uint32_t i = 0; i < count && r.ok && fault.empty(); ++i) {
        CachedArt p;
        const auto keySize = r.Take<uint16_t>();
        const char* name = r.Span(keySize);
        p.slice = r.Take<float>();
        const auto w = r.Take<int32_t>();
        const auto h = r.Take<int32_t>();
        // One test serves all five reads: after a failure the reader hands out zeros and null, and
        // name must not be used then.
        if (!r.ok) break;
        p.key.assign(name, keySize);
        if (!keys.insert(p.key).second) {
            fault = "name '" + p.key + "' twice";
        } else if (!ArtFits(w, h, p.slice)) {
            // A border the picture cannot hold would make every draw of it read outside its pixels.
            fault = "give '" + p.key + "' a size or border it cannot have";
        }
        if (!fault.empty()) break;
        // ArtFits has already held w and h to positive, limited sides, which keeps this product
        // sensible.
        const char* pixels = r.Span(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
        if (!pixels) break;
        p.surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!p.surface) {
            fault = std::string("cannot be kept: ") + SDL_GetError();
            break;
        }
        // Rows are packed tightly in the file, w * 4 bytes each, but a surface may pad its rows to
        // its pitch, so they are copied one at a time.
        for (int y = 0; y < h; ++y) {
            std::memcpy(static_cast<char*>(p.surface->pixels) + static_cast<ptrdiff_t>(y) * p.surface->pitch,
                        pixels + static_cast<size_t>(y) * static_cast<size_t>(w) * 4, static_cast<size_t>(w) * 4);
        }
        pictures.push_back(std::move(p));
    }
    // Leftover bytes are a fault too: a count of 2 before three records ends the loop with r.at
    // short of the end.
    if (fault.empty() && (!r.ok || r.at != r.bytes.size())) fault = "do not read back whole";
    if (!fault.empty()) {
        Log::InfoF("art cache: the kept pictures ", fault, "; drawing them again");
        FreeAll(pictures);
    }
    return pictures;
}

// The order of the fields must match DecodeArtCache. A 96x96 picture named "tile:usual" takes 2 +
// 10 + 4 + 4 + 4 + 36864 = 36888 bytes.
std::string EncodeArtCache(uint64_t key, const std::vector<CachedArt>& pictures) {
    std::string records;
    for (const CachedArt& p : pictures) {
        const SDL_Surface* s = p.surface;
        // The name's length is stored in two bytes, so a longer name would be cut and throw off
        // every field after it.
        if (!s || s->format->format != SDL_PIXELFORMAT_ARGB8888 || p.key.size() > UINT16_MAX) return {};
        Put(records, static_cast<uint16_t>(p.key.size()));
        records += p.key;
        Put(records, p.slice);
        Put(records, static_cast<int32_t>(s->w));
        Put(records, static_cast<int32_t>(s->h));
        for (int y = 0; y < s->h; ++y) {
            records.append(static_cast<const char*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch,
                           static_cast<size_t>(s->w) * 4);
        }
    }
    if (pictures.size() > kMaxPictures) return {};
    // Even an empty list gives a header and a checksum, so an empty string from here means failure
    // and nothing else.
    return SealArtCache(key, static_cast<uint32_t>(pictures.size()), records);
}

std::vector<CachedArt> ReadArtCache(const std::string& folder, uint64_t key) {
    const store::FileRead file = store::ReadWholeFile(folder + "/" + kArtCacheFile, kMaxFileBytes);
    if (file.status != store::FileRead::Status::Ok) return {};
    return DecodeArtCache(file.bytes, key);
}

bool WriteArtCache(const std::string& folder, uint64_t key, const std::vector<CachedArt>& pictures) {
    const std::string out = EncodeArtCache(key, pictures);
    if (out.empty()) {
        Log::Error("art cache: a drawn picture cannot be kept (not ARGB8888, or its name too long)");
        return false;
    }
    std::string error;
    if (!store::WriteFileDurably(folder, kArtCacheFile, out, false, error)) {
        Log::ErrorF("art cache: cannot keep the drawn art: ", error);
        return false;
    }
    return true;
}

}  // namespace mi::sdl
