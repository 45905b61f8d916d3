#pragma once
// The textures behind the art keys: every emoji and shape of art.json made once when the
// renderer opens. A key nobody defined logs once and draws as a neutral placeholder, so a
// typo shows up on screen and in the log but never breaks a frame.

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/sdl/ArtConfig.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace mi::sdl {

struct Art {
    SDL_Texture* texture = nullptr;
    SDL_Surface* surface = nullptr;  // the same pixels, for resampling without the renderer
    uint64_t pixelsId = 0;
    int width = 0, height = 0;
    float slice = 0;  // nine-slice border in texture pixels; 0 = stretched whole
};

class ArtLibrary {
public:
    // Without a renderer the art is kept as surfaces only (a software target). With a cache
    // folder the drawn pictures are kept there and read back by the next launch with the
    // same settings, fonts and build (ArtCache.h).
    ArtLibrary(SDL_Renderer* renderer, const ArtConfig& config, const std::string& cacheFolder = {});
    ~ArtLibrary();
    ArtLibrary(const ArtLibrary&) = delete;
    ArtLibrary& operator=(const ArtLibrary&) = delete;

    // The art of that key, or the placeholder (logged once per unknown key).
    const Art& Find(const std::string& key);
    bool Has(const std::string& key) const { return art_.count(key) != 0; }
    const Art& Placeholder() const { return placeholder_; }
    size_t size() const { return art_.size(); }

private:
    void Draw(const ArtConfig& config);
    Art Make(SDL_Surface* surface, float slice);
    void Add(const std::string& key, SDL_Surface* surface, float slice);

    SDL_Renderer* renderer_;
    std::map<std::string, Art> art_;
    Art placeholder_;
    std::set<std::string> reported_;
};

}  // namespace mi::sdl
