#pragma once
// The textures behind the art keys: every emoji and shape of art.json made once when the
// renderer opens. A key nobody defined logs once and draws as a neutral placeholder, so a
// typo shows up on screen and in the log but never breaks a frame.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <SDL2/SDL_ttf.h>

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
    //
    // Drawn beside, the pictures that were not kept are drawn on a thread of their own while
    // the window opens and the first frames show (drawing all of them is most of a first
    // launch's wait); a picture asked for before that thread came to it is drawn at once by
    // the one asking, one it is drawing is waited for.
    ArtLibrary(SDL_Renderer* renderer, const ArtConfig& config, const std::string& cacheFolder = {},
               bool drawBeside = false);
    // Waits for a drawing still going on beside (the pictures it has left are not drawn).
    ~ArtLibrary();
    ArtLibrary(const ArtLibrary&) = delete;
    ArtLibrary& operator=(const ArtLibrary&) = delete;

    // The art of that key, or the placeholder (logged once per unknown key).
    const Art& Find(const std::string& key);
    bool Has(const std::string& key);
    const Art& Placeholder() const { return placeholder_; }
    // The pictures there are (all drawn first).
    size_t size();
    // The bytes of the pictures drawn so far (benchmarks).
    size_t bytes();
    // Every picture drawn and kept in the cache folder (at once unless drawn beside).
    void Finish();

private:
    // A picture of art.json: drawn (or read back), drawn without a result, or still to draw.
    struct Entry {
        Art art;
        bool drawn = false;   // art holds the picture
        bool failed = false;  // drawing gave nothing (logged); the key draws as a placeholder
        std::atomic<bool> settled{false};
        size_t task = 0;  // its place in tasks_
    };
    // What to draw for a key: an emoji or a shape of the settings.
    struct Task {
        std::string key;
        bool emoji = false;
        size_t index = 0;
        bool taken = false;  // being drawn or drawn (under lock_)
    };

    void Plan(const ArtConfig& config);
    void DrawTask(const Task& task);
    void Beside();
    // The entry once it is settled (drawn here, or waited for, when it is not yet).
    Entry& Settled(Entry& e);
    void WriteCache();
    Art Make(SDL_Surface* surface, float slice);
    void Add(const std::string& key, SDL_Surface* surface, float slice);

    SDL_Renderer* renderer_;
    // Every key of the settings has its entry from the start; the map itself never changes
    // after the constructor, so both threads read it freely.
    std::map<std::string, Entry> art_;
    Art placeholder_;
    std::set<std::string> reported_;

    std::vector<EmojiArt> emoji_;
    std::vector<ShapeArt> shapes_;
    std::vector<Task> tasks_;
    std::string cacheFolder_;
    uint64_t cacheKey_ = 0;
    TTF_Font* emojiFont_ = nullptr;
    std::mutex fontLock_;  // the emoji font draws for one thread at a time
    std::mutex lock_;      // taken marks, settling, the wait
    std::condition_variable settledOne_;
    size_t settledCount_ = 0;  // entries drawn or failed (under lock_)
    std::thread beside_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> besideDone_{false};
    bool cacheWritten_ = false;
};

}  // namespace mi::sdl
