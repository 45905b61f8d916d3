#include "platform/sdl/SoftwareBlitter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/sdl/Blend.h"
#include "platform/sdl/Resample.h"

namespace mi::sdl {
namespace {

// A pulse repeats every few seconds at the same sizes: its copies are worth keeping that
// long, within a cap on their bytes that drops the least recently used first. The cap is a
// screen's worth of pixels: a frame rarely draws more than a screen of copies, and the board's
// income pulse alone makes twenty sizes of every element's picture, which kept would hold
// several screens (15 MB in a 720 x 1280 window) to spare a few resamplings every five seconds.
constexpr long kKeepFrames = 900;
constexpr size_t kLeastCapBytes = 2u << 20;

uint32_t PackRgb(SDL_Color c) {
    return static_cast<uint32_t>(c.r) << 16 | static_cast<uint32_t>(c.g) << 8 | c.b;
}

// Colour multiplied into every pixel, alpha kept.
void Tint(SDL_Surface* s, SDL_Color c) {
    if (c.r == 255 && c.g == 255 && c.b == 255) return;
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) +
                                                static_cast<ptrdiff_t>(y) * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            const uint32_t p = row[x];
            const uint32_t r = ((p >> 16) & 0xff) * c.r / 255, g = ((p >> 8) & 0xff) * c.g / 255,
                           b = (p & 0xff) * c.b / 255;
            row[x] = (p & 0xff000000u) | r << 16 | g << 8 | b;
        }
    }
    SDL_UnlockSurface(s);
}

// The colour at (sx, sy) in pixel-centre coordinates of px(x, y), bilinear and weighted by
// alpha so clear pixels lend no colour, tinted by the colour's red, green and blue.
template <class Px>
uint32_t Bilinear(const Px& px, double sx, double sy, SDL_Color tint = {255, 255, 255, 255}) {
    const int ix = static_cast<int>(std::floor(sx)), iy = static_cast<int>(std::floor(sy));
    const double fx = sx - ix, fy = sy - iy;
    double acc[4] = {0, 0, 0, 0};
    for (int k = 0; k < 4; ++k) {
        const uint32_t p = px(ix + (k & 1), iy + (k >> 1));
        const double wgt = ((k & 1) ? fx : 1 - fx) * ((k >> 1) ? fy : 1 - fy);
        const double pa = static_cast<double>(p >> 24) * wgt;
        acc[0] += pa;
        acc[1] += ((p >> 16) & 0xff) * pa;
        acc[2] += ((p >> 8) & 0xff) * pa;
        acc[3] += (p & 0xff) * pa;
    }
    if (!(acc[0] > 0.5)) return 0;
    auto channel = [&](double sum, uint8_t by) {
        const double v = sum / acc[0];
        return static_cast<uint32_t>(std::lround(by == 255 ? v : std::min(v * by / 255.0, 255.0)));
    };
    return static_cast<uint32_t>(std::lround(std::min(acc[0], 255.0))) << 24 | channel(acc[1], tint.r) << 16 |
           channel(acc[2], tint.g) << 8 | channel(acc[3], tint.b);
}

// The picture turned clockwise by degrees (and mirrored first), on a canvas just large
// enough for the turned corners; bilinear, alpha-weighted.
SDL_Surface* Turn(SDL_Surface* in, double degrees, bool mirror) {
    const double a = degrees * 3.14159265358979323846 / 180.0;
    const double c = std::cos(a), s = std::sin(a);
    const int w = in->w, h = in->h;
    const int ow = std::max(1, static_cast<int>(std::ceil(std::abs(w * c) + std::abs(h * s) - 1e-6)));
    const int oh = std::max(1, static_cast<int>(std::ceil(std::abs(w * s) + std::abs(h * c) - 1e-6)));
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, ow, oh, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    SDL_LockSurface(in);
    SDL_LockSurface(out);
    auto px = [&](int x, int y) -> uint32_t {
        if (x < 0 || y < 0 || x >= w || y >= h) return 0;
        if (mirror) x = w - 1 - x;
        return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(in->pixels) +
                                                 static_cast<ptrdiff_t>(y) * in->pitch)[x];
    };
    const double icx = w / 2.0, icy = h / 2.0, ocx = ow / 2.0, ocy = oh / 2.0;
    for (int y = 0; y < oh; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out->pixels) +
                                                static_cast<ptrdiff_t>(y) * out->pitch);
        for (int x = 0; x < ow; ++x) {
            // Back from the output pixel centre to the input (screen y points down, so a
            // clockwise turn on screen is the usual rotation matrix here).
            const double dx = x + 0.5 - ocx, dy = y + 0.5 - ocy;
            const double sx = c * dx + s * dy + icx - 0.5, sy = -s * dx + c * dy + icy - 0.5;
            row[x] = Bilinear(px, sx, sy);
        }
    }
    SDL_UnlockSurface(out);
    SDL_UnlockSurface(in);
    return out;
}

// Worth a copy of its own only up to this many pixels (and four screens): a picture blown
// up past that (a scale gone wild, a camera zoomed far in) is sampled where it shows.
constexpr double kMostCopiedPixels = 4.0e6;

bool TooLargeToCopy(const SDL_FRect& dst, const SDL_Rect& viewport) {
    const double pixels = static_cast<double>(dst.w) * static_cast<double>(dst.h);
    return pixels > std::max(kMostCopiedPixels, 4.0 * viewport.w * viewport.h);
}

// The screen pixels a turned rectangle can touch, in doubles (it may lie far outside).
SDL_Rect TurnedBounds(const SDL_FRect& dst, double ox, double oy, double degrees, const SDL_Rect& clip) {
    const double a = degrees * 3.14159265358979323846 / 180.0;
    const double c = std::abs(std::cos(a)), s = std::abs(std::sin(a));
    const double w = dst.w * c + dst.h * s, h = dst.w * s + dst.h * c;
    const double cx = ox + dst.x + dst.w / 2.0, cy = oy + dst.y + dst.h / 2.0;
    const double left = std::max(std::floor(cx - w / 2), static_cast<double>(clip.x));
    const double top = std::max(std::floor(cy - h / 2), static_cast<double>(clip.y));
    const double right = std::min(std::ceil(cx + w / 2), static_cast<double>(clip.x) + clip.w);
    const double bottom = std::min(std::ceil(cy + h / 2), static_cast<double>(clip.y) + clip.h);
    if (!(right > left) || !(bottom > top)) return {0, 0, 0, 0};
    return {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
            static_cast<int>(bottom - top)};
}

// The part of cmd's picture that lands on window (target pixels; the content area starts
// at ox, oy), sampled bilinear from src of the original, turned, mirrored and tinted as
// the command says. Each pixel depends only on where it is, so a frame drawn in parts
// equals one drawn whole.
SDL_Surface* SampleWindow(const DrawCmd& cmd, const SDL_Rect& src, double ox, double oy, const SDL_Rect& window) {
    SDL_Surface* in = cmd.surface;
    if (in->format->format != SDL_PIXELFORMAT_ARGB8888) {
        in = SDL_ConvertSurfaceFormat(cmd.surface, SDL_PIXELFORMAT_ARGB8888, 0);
        if (!in) return nullptr;
    }
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, window.w, window.h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) {
        if (in != cmd.surface) SDL_FreeSurface(in);
        return nullptr;
    }
    const double a = cmd.angle * 3.14159265358979323846 / 180.0;
    const double c = std::cos(a), s = std::sin(a);
    const double cx = ox + cmd.dst.x + cmd.dst.w / 2.0, cy = oy + cmd.dst.y + cmd.dst.h / 2.0;
    const double kx = src.w / static_cast<double>(cmd.dst.w), ky = src.h / static_cast<double>(cmd.dst.h);
    SDL_LockSurface(in);
    SDL_LockSurface(out);
    auto px = [&](int x, int y) {
        x = std::clamp(x, 0, src.w - 1);
        y = std::clamp(y, 0, src.h - 1);
        return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(in->pixels) +
                                                 static_cast<ptrdiff_t>(src.y + y) * in->pitch)[src.x + x];
    };
    for (int y = 0; y < window.h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out->pixels) +
                                                static_cast<ptrdiff_t>(y) * out->pitch);
        for (int x = 0; x < window.w; ++x) {
            // Back from the screen pixel's centre into the unturned rectangle, then into
            // the source's pixels.
            const double dx = window.x + x + 0.5 - cx, dy = window.y + y + 0.5 - cy;
            double u = c * dx + s * dy;
            const double v = -s * dx + c * dy;
            if (cmd.flipX) u = -u;
            const double sx = (u + cmd.dst.w / 2.0) * kx, sy = (v + cmd.dst.h / 2.0) * ky;
            if (!(sx >= 0 && sy >= 0 && sx < src.w && sy < src.h)) {
                row[x] = 0;
                continue;
            }
            row[x] = Bilinear(px, sx - 0.5, sy - 0.5, cmd.color);
        }
    }
    SDL_UnlockSurface(out);
    SDL_UnlockSurface(in);
    if (in != cmd.surface) SDL_FreeSurface(in);
    return out;
}

}  // namespace

SDL_Rect SnapRect(const SDL_FRect& r) {
    // Edges far off the screen are held at a distance that still fits an int; what shows
    // of such a rectangle is the same.
    auto edge = [](double v) {
        constexpr double kFar = 1 << 22;
        return static_cast<int>(std::clamp(std::round(v), -kFar, kFar));
    };
    const int left = edge(r.x), top = edge(r.y);
    const int right = edge(static_cast<double>(r.x) + r.w), bottom = edge(static_cast<double>(r.y) + r.h);
    return {left, top, right - left, bottom - top};
}

SoftwareBlitter::~SoftwareBlitter() {
    for (auto& [key, p] : prepared_) SDL_FreeSurface(p.surface);
}

void SoftwareBlitter::Keep(const Key& key, SDL_Surface* s) {
    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
    const size_t bytes = static_cast<size_t>(s->pitch) * static_cast<size_t>(s->h);
    prepared_[key] = {s, frame_, bytes};
    bytes_ += bytes;
    ++made_;
}

SDL_Surface* SoftwareBlitter::Prepare(const DrawCmd& cmd, const SDL_Rect& src, int w, int h) {
    const int turn = static_cast<int>(std::lround(cmd.angle * 100)) % 36000;
    const Key key{cmd.pixelsId, src.x, src.y, src.w, src.h, w, h, PackRgb(cmd.color), turn, cmd.flipX};
    auto it = prepared_.find(key);
    if (it != prepared_.end()) {
        it->second.lastFrame = frame_;
        return it->second.surface;
    }
    SDL_Surface* s = nullptr;
    if (src.w == w && src.h == h) {
        s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (s) {
            SDL_Surface* from = cmd.surface;
            SDL_BlendMode mode;
            SDL_GetSurfaceBlendMode(from, &mode);
            SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_NONE);
            SDL_Rect r = src;
            SDL_BlitSurface(from, &r, s, nullptr);
            SDL_SetSurfaceBlendMode(from, mode);
        }
    } else {
        s = Resample(cmd.surface, src, w, h);
    }
    if (!s) return nullptr;
    Tint(s, cmd.color);
    if (turn != 0 || cmd.flipX) {
        SDL_Surface* turned = Turn(s, turn / 100.0, cmd.flipX);
        SDL_FreeSurface(s);
        if (!turned) return nullptr;
        s = turned;
    }
    Keep(key, s);
    return s;
}

SDL_Surface* SoftwareBlitter::Solid(SDL_Color color, int w, int h) {
    const Key key{0, 0, 0, 0, 0, w, h, PackRgb(color), 0, false};
    auto it = prepared_.find(key);
    if (it != prepared_.end()) {
        it->second.lastFrame = frame_;
        return it->second.surface;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    SDL_FillRect(s, nullptr, 0xff000000u | PackRgb(color));
    Keep(key, s);
    return s;
}

SDL_Rect SoftwareBlitter::InteriorOf(const DrawCmd& cmd) {
    auto [it, fresh] = interiors_.try_emplace(cmd.pixelsId);
    it->second.lastFrame = frame_;
    if (!fresh) return it->second.rect;
    SDL_Surface* s = cmd.surface;
    if (s->format->format != SDL_PIXELFORMAT_ARGB8888 || s->w < 3 || s->h < 3) return it->second.rect;
    auto opaque = [s](int x, int y) {
        return (reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                                  static_cast<ptrdiff_t>(y) * s->pitch)[x] >> 24) == 255;
    };
    SDL_LockSurface(s);
    const int cx = s->w / 2, cy = s->h / 2;
    if (opaque(cx, cy)) {
        // The opaque run through the middle row, narrowed by a few steps (rounded corners
        // cut the rows near the top and bottom short), each with as many rows above and below
        // as are opaque all along it; the largest of them.
        int left = cx, right = cx + 1;
        while (left > 0 && opaque(left - 1, cy)) --left;
        while (right < s->w && opaque(right, cy)) ++right;
        SDL_Rect best{0, 0, 0, 0};
        for (const int eighths : {0, 1, 2, 3}) {
            const int inset = (right - left) * eighths / 8 / 2;
            const int x0 = left + inset, x1 = right - inset;
            auto rowOpaque = [&](int y) {
                for (int x = x0; x < x1; ++x) {
                    if (!opaque(x, y)) return false;
                }
                return true;
            };
            int y0 = cy, y1 = cy + 1;
            while (y0 > 0 && rowOpaque(y0 - 1)) --y0;
            while (y1 < s->h && rowOpaque(y1)) ++y1;
            if ((x1 - x0) * (y1 - y0) > best.w * best.h) best = {x0, y0, x1 - x0, y1 - y0};
        }
        it->second.rect = best;
    }
    SDL_UnlockSurface(s);
    return it->second.rect;
}

void SoftwareBlitter::FillBackground(const DrawList& list, size_t index, const SDL_Rect& at, const SDL_Rect& clip,
                                     const PixelRect& vp, SDL_Surface* target) {
    const DrawCmd& bg = list[index];
    SDL_Rect area;
    if (!SDL_IntersectRect(&at, &clip, &area)) return;
    // What later commands cover for certain: drawn at their own size, straight, unfaded and
    // untinted, without a clip of their own, so their opaque pixels are copied as they are.
    constexpr int kLeastHole = 32;
    holes_.clear();
    for (size_t k = index + 1; k < list.size(); ++k) {
        const DrawCmd& c = list[k];
        if (c.fill || !c.surface || c.repeatX || c.angle != 0 || c.flipX || c.color.a != 255 || c.clip.w > 0 ||
            !(c.opaque || (c.color.r == 255 && c.color.g == 255 && c.color.b == 255))) {
            continue;
        }
        const SDL_Rect d = SnapRect(c.dst);
        const SDL_Rect src = c.src.w > 0 ? c.src : SDL_Rect{0, 0, c.surface->w, c.surface->h};
        if (d.w != src.w || d.h != src.h || d.w < kLeastHole || d.h < kLeastHole) continue;
        const SDL_Rect inner = InteriorOf(c);
        SDL_Rect part;
        if (inner.w < kLeastHole || inner.h < kLeastHole || !SDL_IntersectRect(&inner, &src, &part)) continue;
        const SDL_Rect onTarget{d.x + vp.x + part.x - src.x, d.y + vp.y + part.y - src.y, part.w, part.h};
        SDL_Rect hole;
        if (SDL_IntersectRect(&onTarget, &area, &hole)) holes_.push_back(hole);
    }
    if (holes_.empty()) {
        FillRows(bg.surface, at.h, target, at, area);
        return;
    }
    // Bands of rows in which the same holes are open; in each, the rows are filled between them.
    bands_.assign({area.y, area.y + area.h});
    for (const SDL_Rect& h : holes_) {
        bands_.push_back(h.y);
        bands_.push_back(h.y + h.h);
    }
    std::sort(bands_.begin(), bands_.end());
    bands_.erase(std::unique(bands_.begin(), bands_.end()), bands_.end());
    for (size_t b = 0; b + 1 < bands_.size(); ++b) {
        const int top = bands_[b], bottom = bands_[b + 1];
        spans_.clear();
        for (const SDL_Rect& h : holes_) {
            if (h.y <= top && h.y + h.h >= bottom) spans_.emplace_back(h.x, h.x + h.w);
        }
        std::sort(spans_.begin(), spans_.end());
        int x = area.x;
        for (const auto& [from, to] : spans_) {
            if (from > x) FillRows(bg.surface, at.h, target, at, SDL_Rect{x, top, from - x, bottom - top});
            x = std::max(x, to);
        }
        if (x < area.x + area.w) FillRows(bg.surface, at.h, target, at, SDL_Rect{x, top, area.x + area.w - x, bottom - top});
    }
}

void SoftwareBlitter::EndFrame() {
    ++frame_;
    for (auto it = interiors_.begin(); it != interiors_.end();) {
        it = frame_ - it->second.lastFrame > kKeepFrames ? interiors_.erase(it) : std::next(it);
    }
    while (true) {
        auto oldest = prepared_.end();
        for (auto it = prepared_.begin(); it != prepared_.end();) {
            if (frame_ - it->second.lastFrame > kKeepFrames) {
                bytes_ -= it->second.bytes;
                SDL_FreeSurface(it->second.surface);
                it = prepared_.erase(it);
                continue;
            }
            if (oldest == prepared_.end() || it->second.lastFrame < oldest->second.lastFrame) oldest = it;
            ++it;
        }
        if (bytes_ <= std::max(kLeastCapBytes, screenBytes_) || oldest == prepared_.end()) break;
        bytes_ -= oldest->second.bytes;
        SDL_FreeSurface(oldest->second.surface);
        prepared_.erase(oldest);
    }
}

void SoftwareBlitter::Run(const DrawList& list, SDL_Surface* target, const PixelRect& vp,
                          const SDL_Rect* damage) {
    if (!target) return;
    const SDL_Rect viewport{vp.x, vp.y, vp.w, vp.h};
    screenBytes_ = static_cast<size_t>(std::max(vp.w, 0)) * static_cast<size_t>(std::max(vp.h, 0)) * 4;
    SDL_Rect area = viewport;
    if (damage) {
        const SDL_Rect moved{damage->x + vp.x, damage->y + vp.y, damage->w, damage->h};
        if (!SDL_IntersectRect(&moved, &viewport, &area)) return;
    }
    const bool ours = CanBlendInto(target);
    const bool lock = SDL_MUSTLOCK(target);
    if (ours && lock) SDL_LockSurface(target);
    for (const DrawCmd& cmd : list) {
        if (!cmd.fill && !cmd.surface) continue;
        const SDL_Rect d = SnapRect(cmd.dst);
        if (d.w <= 0 || d.h <= 0) continue;
        SDL_Rect clip = area;
        if (cmd.clip.w > 0) {
            const SDL_Rect own{cmd.clip.x + vp.x, cmd.clip.y + vp.y, cmd.clip.w, cmd.clip.h};
            if (!SDL_IntersectRect(&own, &area, &clip)) continue;
        }
        if (cmd.fill) {
            SDL_Rect at{d.x + vp.x, d.y + vp.y, d.w, d.h}, cut;
            if (!SDL_IntersectRect(&at, &clip, &cut)) continue;
            if (ours) {
                BlendFill(target, at, clip, cmd.color);
            } else if (cmd.color.a == 255) {
                SDL_FillRect(target, &cut, SDL_MapRGB(target->format, cmd.color.r, cmd.color.g, cmd.color.b));
            } else if (SDL_Surface* s = Solid(cmd.color, cut.w, cut.h)) {
                // Only the part that shows: the rectangle itself may reach far off screen.
                SDL_SetSurfaceAlphaMod(s, cmd.color.a);
                SDL_SetClipRect(target, &clip);
                SDL_BlitSurface(s, nullptr, target, &cut);
            }
            continue;
        }
        if (cmd.repeatX) {
            SDL_Rect at{d.x + vp.x, d.y + vp.y, d.w, d.h};
            if (ours) {
                FillBackground(list, static_cast<size_t>(&cmd - list.data()), at, clip, vp, target);
            } else {
                SDL_SetClipRect(target, &clip);
                SDL_BlitScaled(cmd.surface, nullptr, target, &at);
            }
            continue;
        }
        SDL_Rect src = cmd.src.w > 0 ? cmd.src : SDL_Rect{0, 0, cmd.surface->w, cmd.surface->h};
        SDL_Surface* s = cmd.surface;
        const bool asIs = src.w == d.w && src.h == d.h && cmd.angle == 0 && !cmd.flipX &&
                          (cmd.opaque || (cmd.color.r == 255 && cmd.color.g == 255 && cmd.color.b == 255));
        if (!asIs && TooLargeToCopy(cmd.dst, viewport)) {
            const SDL_Rect window = TurnedBounds(cmd.dst, vp.x, vp.y, cmd.angle, clip);
            if (window.w <= 0 || window.h <= 0) continue;
            SDL_Surface* part = SampleWindow(cmd, src, vp.x, vp.y, window);
            if (!part) continue;
            if (ours) {
                BlendBlit(part, {0, 0, part->w, part->h}, target, window.x, window.y, clip, cmd.color.a);
            } else {
                SDL_SetSurfaceBlendMode(part, SDL_BLENDMODE_BLEND);
                SDL_SetSurfaceAlphaMod(part, cmd.color.a);
                SDL_SetClipRect(target, &clip);
                SDL_Rect at = window;
                SDL_BlitSurface(part, nullptr, target, &at);
            }
            SDL_FreeSurface(part);
            continue;
        }
        if (!asIs) {
            // Drawn at another size, tint or turn: a copy made once and kept while in use.
            s = Prepare(cmd, src, d.w, d.h);
            if (!s) continue;
            src = {0, 0, s->w, s->h};
        }
        // A turned picture is larger than its rectangle; it stays centred on it.
        SDL_Rect at{d.x + vp.x + (d.w - src.w) / 2, d.y + vp.y + (d.h - src.h) / 2, src.w, src.h}, cut;
        if (!SDL_IntersectRect(&at, &clip, &cut)) continue;
        if (ours) {
            BlendBlit(s, src, target, at.x, at.y, clip, cmd.color.a, cmd.opaque);
            continue;
        }
        SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
        SDL_GetSurfaceBlendMode(s, &mode);
        SDL_SetSurfaceBlendMode(s, cmd.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetSurfaceAlphaMod(s, cmd.color.a);
        SDL_SetClipRect(target, &clip);
        SDL_BlitSurface(s, &src, target, &at);
        SDL_SetSurfaceAlphaMod(s, 255);
        SDL_SetSurfaceBlendMode(s, mode);
    }
    if (ours && lock) SDL_UnlockSurface(target);
    SDL_SetClipRect(target, nullptr);
}

}  // namespace mi::sdl
