#include "platform/sdl/Damage.h"

#include <algorithm>
#include <cstring>

namespace mi::sdl {
namespace {

// The result depends on the order of the calls, so swapping two different values, such as x and y,
// normally changes the hash.
uint64_t Mix(uint64_t h, uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
}

// Takes the float's exact bit pattern, so even the smallest change in a position alters what is
// hashed.
uint64_t Bits(float f) {
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

// Only narrows the search: FindDamage confirms each candidate with ==, so a collision cannot hide
// a change.
uint64_t Hash(const DrawCmd& c) {
    uint64_t h =
        Mix(reinterpret_cast<uintptr_t>(c.texture) ^ reinterpret_cast<uintptr_t>(c.surface), c.pixelsId);
    h = Mix(h, c.fill);
    h = Mix(h, static_cast<uint64_t>(c.src.x) << 32 ^ static_cast<uint32_t>(c.src.y));
    h = Mix(h, static_cast<uint64_t>(c.src.w) << 32 ^ static_cast<uint32_t>(c.src.h));
    h = Mix(h, Bits(c.dst.x) << 32 ^ Bits(c.dst.y));
    h = Mix(h, Bits(c.dst.w) << 32 ^ Bits(c.dst.h));
    uint64_t angle;
    std::memcpy(&angle, &c.angle, sizeof angle);
    h = Mix(h, angle);
    h = Mix(h, static_cast<uint64_t>(c.color.r) | static_cast<uint64_t>(c.color.g) << 8 |
                   static_cast<uint64_t>(c.color.b) << 16 | static_cast<uint64_t>(c.color.a) << 24 |
                   static_cast<uint64_t>(c.flipX) << 32 | static_cast<uint64_t>(c.opaque) << 33 |
                   static_cast<uint64_t>(c.repeatX) << 34);
    h = Mix(h, static_cast<uint64_t>(c.clip.x) << 32 ^ static_cast<uint32_t>(c.clip.y));
    h = Mix(h, static_cast<uint64_t>(c.clip.w) << 32 ^ static_cast<uint32_t>(c.clip.h));
    return h;
}

long Area(const SDL_Rect& r) { return static_cast<long>(r.w) * static_cast<long>(r.h); }

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect u;
    SDL_UnionRect(&a, &b, &u);
    return u;
}

}  // namespace

void DamageFinder::Mark(const DrawCmd& c, const SDL_Rect& screen) {
    SDL_Rect b = CmdBounds(c), cut;
    // A pixel of slack: float edges round the same way in both frames, but filtered
    // copies may touch one more pixel.
    b = {b.x - 1, b.y - 1, b.w + 2, b.h + 2};
    if (SDL_IntersectRect(&b, &screen, &cut)) marks_.push_back(cut);
}

const std::vector<SDL_Rect>& DamageFinder::Find(const DrawList& before, const DrawList& after, int width,
                                                int height, size_t maxRects) {
    const SDL_Rect screen{0, 0, width, height};
    marks_.clear();
    // Most frames repeat most of the last one in the same order: that common start matches
    // command for command (each is the first unused equal one) and costs no search.
    size_t same = 0;
    while (same < before.size() && same < after.size() && before[same] == after[same]) ++same;
    if (same == before.size() && same == after.size()) return marks_;

    old_.clear();
    for (size_t i = same; i < before.size(); ++i) old_.emplace_back(Hash(before[i]), static_cast<uint32_t>(i));
    // By hash, and among equal hashes by index, so the first unused equal command is the
    // first one found.
    std::sort(old_.begin(), old_.end());
    used_.assign(before.size(), 0);
    std::fill(used_.begin(), used_.begin() + static_cast<long>(same), 1);
    size_t lastOld = same > 0 ? same - 1 : 0;
    bool anyMatched = same > 0;
    for (size_t k = same; k < after.size(); ++k) {
        const DrawCmd& c = after[k];
        const uint64_t h = Hash(c);
        auto it = std::lower_bound(old_.begin(), old_.end(), std::pair<uint64_t, uint32_t>{h, 0});
        size_t match = before.size();
        for (; it != old_.end() && it->first == h; ++it) {
            if (!used_[it->second] && before[it->second] == c) {
                match = it->second;
                break;
            }
        }
        if (match == before.size()) {
            Mark(c, screen);
            continue;
        }
        used_[match] = 1;
        // Drawn earlier than something it used to follow: whatever it overlaps changed.
        if (anyMatched && match < lastOld) Mark(c, screen);
        lastOld = std::max(lastOld, match);
        anyMatched = true;
    }
    for (size_t i = same; i < before.size(); ++i) {
        if (!used_[i]) Mark(before[i], screen);
    }
    Merge(maxRects);
    return marks_;
}

void DamageFinder::Merge(size_t maxRects) {
    if (marks_.empty()) return;
    auto allInOne = [this] {
        SDL_Rect all = marks_[0];
        for (const SDL_Rect& r : marks_) all = Union(all, r);
        marks_.assign(1, all);
    };
    if (marks_.size() > 64) {
        // A storm of small changes (particles everywhere): one rectangle round them all.
        allInOne();
        return;
    }
    // Merge marks that overlap or sit so close that one rectangle costs little more.
    bool merged = true;
    while (merged) {
        merged = false;
        for (size_t i = 0; i < marks_.size() && !merged; ++i) {
            for (size_t j = i + 1; j < marks_.size(); ++j) {
                const SDL_Rect u = Union(marks_[i], marks_[j]);
                if (SDL_HasIntersection(&marks_[i], &marks_[j]) ||
                    Area(u) <= (Area(marks_[i]) + Area(marks_[j])) * 13 / 10) {
                    marks_[i] = u;
                    marks_.erase(marks_.begin() + static_cast<long>(j));
                    merged = true;
                    break;
                }
            }
        }
    }
    if (marks_.size() > maxRects) allInOne();
}

std::vector<SDL_Rect> FindDamage(const DrawList& before, const DrawList& after, int width, int height,
                                 size_t maxRects) {
    DamageFinder finder;
    return finder.Find(before, after, width, height, maxRects);
}

}  // namespace mi::sdl
