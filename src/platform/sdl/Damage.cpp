/*
 * Finds which parts of the screen differ between two frames by comparing their draw lists.
 * Commands of the new list are paired with equal ones of the old; whatever finds no partner, or is
 * drawn in a different order, marks its bounds as damaged. The marks are then merged into a few
 * rectangles, trading some extra area for fewer pieces. An empty result means that nothing has to
 * be redrawn.
 */
#include "platform/sdl/Damage.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <unordered_map>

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

std::vector<SDL_Rect> FindDamage(const DrawList& before, const DrawList& after, int width, int height,
                                 size_t maxRects) {
    const SDL_Rect screen{0, 0, width, height};
    std::vector<SDL_Rect> marks;
    auto mark = [&](const DrawCmd& c) {
        SDL_Rect b = CmdBounds(c), cut;
        // A pixel of slack: float edges round the same way in both frames, but filtered
        // copies may touch one more pixel.
        b = {b.x - 1, b.y - 1, b.w + 2, b.h + 2};
        if (SDL_IntersectRect(&b, &screen, &cut)) marks.push_back(cut);
    };

    // A multimap, because a frame may hold several equal commands; used lets each old one be
    // paired only once.
    std::unordered_multimap<uint64_t, size_t> old;
    old.reserve(before.size());
    for (size_t i = 0; i < before.size(); ++i) old.emplace(Hash(before[i]), i);
    std::vector<bool> used(before.size(), false);
    size_t lastOld = 0;
    bool anyMatched = false;
    for (const DrawCmd& c : after) {
        auto [lo, hi] = old.equal_range(Hash(c));
        size_t match = before.size();
        for (auto it = lo; it != hi; ++it) {
            if (!used[it->second] && before[it->second] == c) {
                // Of equal commands, the first unused one keeps the order test honest.
                if (match == before.size() || it->second < match) match = it->second;
            }
        }
        if (match == before.size()) {
            mark(c);
            continue;
        }
        used[match] = true;
        // Drawn earlier than something it used to follow: whatever it overlaps changed.
        if (anyMatched && match < lastOld) mark(c);
        // Holds the highest old index paired so far. With A, B, C before and B, A, C after, B
        // pairs with 1, A with 0 and is marked, and C with 2 is in order again.
        lastOld = std::max(lastOld, match);
        anyMatched = true;
    }
    for (size_t i = 0; i < before.size(); ++i) {
        // Old commands without a partner have vanished or changed, so the place they covered needs
        // repainting. A moved picture is thus marked at both its old and its new place.
        if (!used[i]) mark(before[i]);
    }
    if (marks.empty()) return marks;
    if (marks.size() > 64) {
        // A storm of small changes (particles everywhere): one rectangle round them all.
        SDL_Rect all = marks[0];
        // Returning here also avoids the pairwise merging below, whose cost climbs steeply with
        // the number of marks.
        for (const SDL_Rect& r : marks) all = Union(all, r);
        return {all};
    }

    // Merge marks that overlap or sit so close that one rectangle costs little more.
    bool merged = true;
    // Each merge restarts the search, since the grown rectangle may now reach others. It ends
    // because every merge removes one mark, and the rectangles left do not overlap.
    while (merged) {
        merged = false;
        for (size_t i = 0; i < marks.size() && !merged; ++i) {
            for (size_t j = i + 1; j < marks.size(); ++j) {
                const SDL_Rect u = Union(marks[i], marks[j]);
                if (SDL_HasIntersection(&marks[i], &marks[j]) ||
                    Area(u) <= (Area(marks[i]) + Area(marks[j])) * 13 / 10) {
                    marks[i] = u;
                    marks.erase(marks.begin() + static_cast<long>(j));
                    merged = true;
                    break;
                }
            }
        }
    }
    // Still too many pieces for the caller's limit, so one rectangle covers them all.
    if (marks.size() > maxRects) {
        SDL_Rect all = marks[0];
        for (const SDL_Rect& r : marks) all = Union(all, r);
        return {all};
    }
    return marks;
}

}  // namespace mi::sdl
