/*
 * Draws the configured emoji and shapes into surfaces, or reads them back from the cache, and
 * hands them out by key. Plan lists the tasks and makes one entry per key; then Beside, on its own
 * thread or the constructor's, and Settled, on the asking thread, claim tasks by marking them
 * taken under lock_, so each picture is drawn once. DrawTask stores settled last, after which the
 * surface and flags no longer change and are read without the lock. Textures are made in Make and
 * Settled, so Find, Has and size belong on the renderer's thread.
 */
#include "platform/sdl/ArtLibrary.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/engine/Log.h"
#include "platform/sdl/ArtCache.h"
#include "platform/sdl/DrawList.h"
#include "platform/sdl/Raster.h"
#include "platform/store/AtomicFile.h"

namespace mi::sdl {
namespace {

// The emoji trimmed to its visible pixels and fitted, centred, into a square; with a
// shadow it sits a little high and smaller so the shadow has room under it.
Bitmap DressEmoji(const Bitmap& glyph, const EmojiArt& e) {
    int bx, by, bw, bh;
    OpaqueBounds(glyph, bx, by, bw, bh);
    Bitmap out(e.size, e.size);
    // A glyph without visible pixels gives a clear square, which DrawTask detects and reports;
    // going on would divide by zero below.
    if (bw == 0) return out;
    Bitmap trimmed(bw, bh);
    for (int y = 0; y < bh; ++y) {
        for (int x = 0; x < bw; ++x) trimmed.at(x, y) = glyph.at(bx + x, by + y);
    }
    const float room = static_cast<float>(e.size) * (e.shadow ? 0.86f : 0.96f);
    // The longer side fills the room: at size 160 with a shadow the room is 137.6, so a 136x128
    // glyph becomes 138x130, placed at x 11 and y 11 (15 less a lift of 4).
    const float k = room / static_cast<float>(std::max(bw, bh));
    const int w = std::max(1, static_cast<int>(std::lround(static_cast<float>(bw) * k)));
    const int h = std::max(1, static_cast<int>(std::lround(static_cast<float>(bh) * k)));
    Bitmap fitted = Resize(trimmed, w, h);
    const int lift = e.shadow ? e.size / 40 : 0;
    const int x0 = (e.size - w) / 2, y0 = (e.size - h) / 2 - lift;
    if (e.shadow) {
        Bitmap placed(e.size, e.size);
        placed.Draw(fitted, x0, y0);
        Bitmap shadow = ShadowOf(placed, static_cast<float>(e.size) / 22, Color{0.1f, 0.05f, 0.2f, 0.38f});
        out.Draw(shadow, 0, e.size / 28);
    }
    out.Draw(fitted, x0, y0);
    return out;
}

// A raised rounded shape: soft shadow, a darker lip at the bottom, the face with its
// gradient and a light rim. Tiles and buttons are this with different colours.
Bitmap RaisedShape(const ShapeArt& s, bool withLip) {
    Bitmap b(s.width, s.height);
    // The pad leaves room for the blur. With a 96-pixel side, blur 8 and offset 4 it is 5.6: the
    // shape starts at y 1.6 and is 84.8 high, and its shadow, 4 lower, ends at 90.4, again 5.6
    // from the edge.
    const float pad = s.shadow > 0 ? std::max(2.0f, s.shadowBlur * 0.7f) : 1.0f;
    const float x = pad, y = std::max(1.0f, pad - s.shadowOffset);
    const float w = static_cast<float>(s.width) - 2 * pad;
    const float h = static_cast<float>(s.height) - y - pad - (s.shadow > 0 ? s.shadowOffset : 0.0f);
    if (s.shadow > 0) {
        Bitmap body(s.width, s.height);
        FillRoundRect(body, x, y + s.shadowOffset, w, h, s.radius, {0, 0, 0, 1}, {0, 0, 0, 1});
        b.Draw(ShadowOf(body, s.shadowBlur, {0.12f, 0.06f, 0.22f, s.shadow}), 0, 0);
    }
    // The lip is the full-height shape showing below a face that is shorter by this much; it takes
    // at most a third of the height, so the face keeps two thirds or more.
    const float lip = withLip ? std::min(s.lipHeight, h / 3) : 0.0f;
    if (lip > 0) FillRoundRect(b, x, y, w, h, s.radius, s.lip, s.lip);
    FillRoundRect(b, x, y, w, h - lip, s.radius, s.top, s.bottom);
    if (s.rimWidth > 0 && s.rim.a > 0) StrokeRoundRect(b, x, y, w, h - lip, s.radius, s.rimWidth, s.rim);
    return b;
}

Bitmap DrawShape(const ShapeArt& s) {
    const Vec2 centre{static_cast<float>(s.width) / 2, static_cast<float>(s.height) / 2};
    const float r = static_cast<float>(std::min(s.width, s.height)) / 2 - 1;
    if (s.kind == "tile" || s.kind == "button") return RaisedShape(s, true);
    if (s.kind == "round") return RaisedShape(s, false);
    Bitmap b(s.width, s.height);
    if (s.kind == "circle") {
        FillCircle(b, centre, r, s.top);
    } else if (s.kind == "ring") {
        const float width = s.rimWidth > 0 ? s.rimWidth : r / 6;
        StrokeRoundRect(b, 1, 1, 2 * r, 2 * r, r, width, s.top);
    } else if (s.kind == "spark") {
        // A soft core crossed by two thin streaks: a twinkle rather than a blob.
        FillGlow(b, centre, r * 0.45f, s.top);
        FillGlow(b, centre, r, r * 0.12f, s.top);
        FillGlow(b, centre, r * 0.12f, r, s.top);
    } else {  // glow
        // An unknown kind ends here too and is drawn as a glow.
        FillGlow(b, centre, r, s.top);
    }
    return b;
}

Bitmap PlaceholderArt() {
    Bitmap b(96, 96);
    FillRoundRect(b, 4, 4, 88, 88, 22, Color::Rgba(236, 236, 242), Color::Rgba(214, 214, 224));
    StrokeRoundRect(b, 4, 4, 88, 88, 22, 3, Color::Rgba(180, 180, 196));
    FillCircle(b, {48, 48}, 10, Color::Rgba(180, 180, 196));
    return b;
}

}  // namespace

ArtLibrary::ArtLibrary(SDL_Renderer* renderer, const ArtConfig& config, const std::string& cacheFolder,
                       bool drawBeside)
    : renderer_(renderer), cacheFolder_(cacheFolder) {
    const auto began = std::chrono::steady_clock::now();
    placeholder_ = Make(ToSurface(PlaceholderArt()), 0);
    // A launch killed while it wrote the kept art left megabytes under a temporary name.
    if (!cacheFolder.empty()) store::RemoveStaleTemporaries(cacheFolder, kArtCacheFile);
    cacheKey_ = cacheFolder.empty() ? 0 : ArtCacheKey(config);
    std::vector<CachedArt> kept = cacheFolder.empty() ? std::vector<CachedArt>{} : ReadArtCache(cacheFolder, cacheKey_);
    if (!kept.empty()) {
        cacheWritten_ = true;
        for (CachedArt& p : kept) Add(p.key, p.surface, p.slice);
        Log::InfoF("art ready: ", size(), " pictures read back in ",
                   std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - began).count(),
                   " ms");
        return;
    }
    Plan(config);
    if (drawBeside && !tasks_.empty()) {
        beside_ = std::thread([this, began] {
            Beside();
            if (!stop_.load()) {
                // The last pictures may still be drawn by the thread that asked for them.
                std::unique_lock<std::mutex> guard(lock_);
                // Beside returns once every task is taken, not finished. The count is compared
                // with the entries, not the tasks, since an overridden task never settles: three
                // tasks with one key listed twice settle two entries.
                settledOne_.wait(guard, [this] { return settledCount_ == art_.size(); });
                // Writing without the lock lets the other thread go on meanwhile; settled entries
                // no longer change except for their texture, which the cache does not use.
                guard.unlock();
                WriteCache();
                Log::InfoF("art ready: ", tasks_.size(), " pictures drawn beside in ",
                           std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                                 began)
                               .count(),
                           " ms");
            }
            besideDone_.store(true, std::memory_order_release);
        });
        return;
    }
    Beside();
    Finish();
    WriteCache();
    Log::InfoF("art ready: ", size(), " pictures drawn in ",
               std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - began).count(),
               " ms");
}

void ArtLibrary::Plan(const ArtConfig& config) {
    emoji_ = config.emoji;
    shapes_ = config.shapes;
    // Emoji first, then shapes, as they are listed; a key listed twice is the later one.
    std::map<std::string, size_t> last;
    auto plan = [&](const std::string& key, bool emoji, size_t index) {
        // A repeated key moves last to the newer task: listed as tasks 0 and 5, task 0 is marked
        // taken below and the entry points to 5.
        last[key] = tasks_.size();
        tasks_.push_back({key, emoji, index});
    };
    for (size_t i = 0; i < emoji_.size(); ++i) plan(emoji_[i].key, true, i);
    for (size_t i = 0; i < shapes_.size(); ++i) plan(shapes_[i].key, false, i);
    for (size_t t = 0; t < tasks_.size(); ++t) {
        if (last[tasks_[t].key] != t) tasks_[t].taken = true;  // overridden: never drawn
    }
    // All entries are inserted before the second thread starts; afterwards neither art_ nor tasks_
    // may grow, because both threads hold references into them without the lock.
    for (const auto& [key, t] : last) art_[key].task = t;
    if (!emoji_.empty()) {
        if (!TTF_WasInit() && TTF_Init() != 0) Log::ErrorF("SDL_ttf does not start: ", TTF_GetError());
        emojiFont_ = TTF_OpenFont(config.emojiFont.c_str(), config.emojiStrike);
        if (!emojiFont_) {
            Log::ErrorF("emoji font ", config.emojiFont, " does not open at size ", config.emojiStrike, ": ",
                        TTF_GetError(), "; the emoji art shows as placeholders");
        }
    }
}

void ArtLibrary::Beside() {
    // Checked between pictures only: a stop lets the current one finish.
    while (!stop_.load()) {
        size_t next = tasks_.size();
        {
            const std::lock_guard<std::mutex> guard(lock_);
            // In the settings' order; a picture asked for sooner is drawn by whoever asked.
            for (size_t t = 0; t < tasks_.size() && next == tasks_.size(); ++t) {
                if (!tasks_[t].taken) next = t;
            }
            if (next == tasks_.size()) break;
            tasks_[next].taken = true;
        }
        DrawTask(tasks_[next]);
    }
    // The emoji font is closed by the thread that opened it (Finish): fonts open and close
    // through one FreeType library, which the interface's texts use meanwhile.
}

// The caller has marked the task taken and must not hold lock_, which is locked here to publish
// the result. A failure settles the entry as well, or those waiting for it would never go on.
void ArtLibrary::DrawTask(const Task& task) {
    SDL_Surface* surface = nullptr;
    float slice = 0;
    if (task.emoji) {
        const EmojiArt& e = emoji_[task.index];
        SDL_Surface* glyph = nullptr;
        if (emojiFont_) {
            // Both threads may draw an emoji; the font is used by one at a time.
            const std::lock_guard<std::mutex> guard(fontLock_);
            glyph = TTF_RenderUTF8_Blended(emojiFont_, e.text.c_str(), SDL_Color{255, 255, 255, 255});
        }
        if (glyph) {
            Bitmap dressed = DressEmoji(FromSurface(glyph), e);
            SDL_FreeSurface(glyph);
            int bx, by, bw, bh;
            OpaqueBounds(dressed, bx, by, bw, bh);
            // A font without the character renders an empty box or nothing at all.
            if (bw == 0) {
                Log::ErrorF("art '", e.key, "': the emoji font has no picture for \"", e.text, "\"");
            } else {
                surface = ToSurface(dressed);
            }
        } else if (emojiFont_) {
            Log::ErrorF("art '", e.key, "': the emoji font cannot draw \"", e.text, "\": ", TTF_GetError());
        }
    } else {
        const ShapeArt& shape = shapes_[task.index];
        surface = ToSurface(DrawShape(shape));
        slice = shape.slice;
    }
    Entry& e = art_.find(task.key)->second;
    {
        const std::lock_guard<std::mutex> guard(lock_);
        if (surface) {
            e.art = Art{};
            e.art.surface = surface;
            e.art.pixelsId = NewPixelsId();
            e.art.width = surface->w;
            e.art.height = surface->h;
            e.art.slice = slice;
            e.drawn = true;
        } else {
            e.failed = true;
        }
        // Stored after the other fields: with release here and acquire in the readers, whoever
        // sees it set also sees the finished art without taking the lock.
        e.settled.store(true, std::memory_order_release);
        ++settledCount_;
    }
    settledOne_.notify_all();
}

void ArtLibrary::WriteCache() {
    if (cacheFolder_.empty() || cacheWritten_) return;
    cacheWritten_ = true;
    std::vector<CachedArt> drawn;
    // Reads the entries without the lock, so all must be settled by now. Failed ones are left out,
    // and the surfaces remain owned by art_.
    for (const auto& [name, e] : art_) {
        if (e.drawn) drawn.push_back({name, e.art.slice, e.art.surface});
    }
    WriteArtCache(cacheFolder_, cacheKey_, drawn);
}

ArtLibrary::Entry& ArtLibrary::Settled(Entry& e) {
    if (!e.settled.load(std::memory_order_acquire)) {
        std::unique_lock<std::mutex> guard(lock_);
        if (!tasks_[e.task].taken) {
            // Nobody draws it yet: drawn here and now, beside whatever the other thread draws.
            tasks_[e.task].taken = true;
            // DrawTask locks lock_ itself, so holding it here would deadlock.
            guard.unlock();
            DrawTask(tasks_[e.task]);
        } else {
            settledOne_.wait(guard, [&] { return e.settled.load(std::memory_order_acquire); });
        }
    }
    // A software target, without a renderer, skips this; a texture that could not be made stays
    // null and is tried again at the next call.
    if (e.drawn && renderer_ && !e.art.texture) {
        // Textures belong to the renderer's thread: made here, on first use.
        e.art.texture = SDL_CreateTextureFromSurface(renderer_, e.art.surface);
        if (!e.art.texture) {
            Log::ErrorF("art texture of ", e.art.width, "x", e.art.height, " cannot be made: ", SDL_GetError());
        } else {
            SDL_SetTextureBlendMode(e.art.texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(e.art.texture, SDL_ScaleModeLinear);
        }
    }
    return e;
}

void ArtLibrary::Finish() {
    // The thread may still be drawing with the font, so it is joined first. Clearing the pointer
    // lets Finish run again, as it does in the destructor.
    if (beside_.joinable()) beside_.join();
    if (emojiFont_) {
        TTF_CloseFont(emojiFont_);
        emojiFont_ = nullptr;
    }
}

ArtLibrary::~ArtLibrary() {
    // Set before the join, so Beside stops after its current picture and a half-drawn set is not
    // written to the cache. The renderer must still exist here, since its textures are destroyed
    // below.
    stop_.store(true);
    Finish();
    auto release = [](Art& a) {
        if (a.texture) SDL_DestroyTexture(a.texture);
        if (a.surface) SDL_FreeSurface(a.surface);
    };
    for (auto& [key, e] : art_) release(e.art);
    release(placeholder_);
}

Art ArtLibrary::Make(SDL_Surface* surface, float slice) {
    Art a;
    if (!surface) return a;
    a.surface = surface;
    a.pixelsId = NewPixelsId();
    a.width = surface->w;
    a.height = surface->h;
    a.slice = slice;
    if (!renderer_) return a;
    a.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    if (!a.texture) {
        Log::ErrorF("art texture of ", a.width, "x", a.height, " cannot be made: ", SDL_GetError());
        return a;
    }
    SDL_SetTextureBlendMode(a.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(a.texture, SDL_ScaleModeLinear);
    return a;
}

void ArtLibrary::Add(const std::string& key, SDL_Surface* surface, float slice) {
    Art a = Make(surface, slice);
    // Add takes over the surface: a picture that cannot be used is freed and its key gets no
    // entry, so it draws as the placeholder.
    if (!a.surface || (renderer_ && !a.texture)) {
        if (a.surface) SDL_FreeSurface(a.surface);
        return;
    }
    Entry& e = art_[key];
    e.art = a;
    e.drawn = true;
    e.settled.store(true, std::memory_order_release);
}

// May draw the picture or wait for it, because only a settled entry tells whether drawing
// succeeded.
bool ArtLibrary::Has(const std::string& key) {
    auto it = art_.find(key);
    return it != art_.end() && Settled(it->second).drawn;
}

size_t ArtLibrary::size() {
    size_t n = 0;
    for (auto& [key, e] : art_) n += Settled(e).drawn ? 1 : 0;
    return n;
}

size_t ArtLibrary::bytes() {
    size_t n = 0;
    for (auto& [key, e] : art_) {
        // Skips unsettled entries instead of drawing them, unlike size(). Only the surfaces count:
        // a pitch of 640 over 160 rows adds 102400 bytes.
        if (e.settled.load(std::memory_order_acquire) && e.drawn) {
            n += static_cast<size_t>(e.art.surface->pitch) * static_cast<size_t>(e.art.surface->h);
        }
    }
    return n;
}

const Art& ArtLibrary::Find(const std::string& key) {
    // The thread has nothing left to do by now, so this join is brief, and the emoji font is
    // closed on the calling thread.
    if (besideDone_.load(std::memory_order_acquire) && beside_.joinable()) Finish();
    auto it = art_.find(key);
    if (it != art_.end()) {
        Entry& e = Settled(it->second);
        if (e.drawn) return e.art;
    }
    // Reached by unknown keys and by failed pictures alike; insert reports true only the first
    // time, which keeps a key used in every frame from filling the log.
    if (reported_.insert(key).second) Log::ErrorF("no art for the key '", key, "'; drawn as a placeholder");
    return placeholder_;
}

}  // namespace mi::sdl
