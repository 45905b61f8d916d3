/*
 * Walks a list once in drawing order and keeps the current clip as running state, so the renderer
 * hears only about changes. Fills and ordinary textured commands go to SDL's rectangle calls. A
 * textured command is first offered to DrawHuge, which, when the area dwarfs the viewport, makes a
 * polygon of the rectangle, trims it with four calls to CutBy and submits what is left as
 * triangles.
 */
#include "platform/sdl/DrawExecutor.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace mi::sdl {
namespace {

struct Corner {
    double x, y, u, v;
};

// The convex polygon cut to the side of one edge (x or y against a bound), with the
// texture place carried along the cut edges.
std::vector<Corner> CutBy(const std::vector<Corner>& in, bool alongX, double bound, bool keepBelow) {
    std::vector<Corner> out;
    // A corner exactly on the bound counts as inside. Empty input skips the loop and gives empty
    // output, so cuts can be chained without checks between them.
    auto inside = [&](const Corner& c) {
        const double v = alongX ? c.x : c.y;
        return keepBelow ? v <= bound : v >= bound;
    };
    for (size_t i = 0; i < in.size(); ++i) {
        const Corner& a = in[i];
        const Corner& b = in[(i + 1) % in.size()];
        if (inside(a)) out.push_back(a);
        if (inside(a) != inside(b)) {
            const double ta = alongX ? a.x : a.y, tb = alongX ? b.x : b.y;
            // The two ends lie on opposite sides here, so tb - ta is not zero. With a.x = -100,
            // b.x = 300 and bound 0, t is 0.25, and a u running from 0 to 1 becomes 0.25 at the
            // cut.
            const double t = (bound - ta) / (tb - ta);
            out.push_back({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.u + (b.u - a.u) * t,
                           a.v + (b.v - a.v) * t});
        }
    }
    return out;
}

}  // namespace

bool DrawExecutor::DrawHuge(const DrawCmd& cmd) {
    SDL_Rect view;
    SDL_RenderGetViewport(renderer_, &view);
    const double pixels = static_cast<double>(cmd.dst.w) * static_cast<double>(cmd.dst.h);
    // The floor of 4 million pixels rules for small views: 720x1280 times four is only 3,686,400.
    // At 1080x1920 the limit is 8,294,400. The negated test also sends a NaN size down the
    // ordinary path.
    if (!(pixels > std::max(4.0e6, 4.0 * view.w * view.h))) return false;
    int tw = 0, th = 0;
    // True means the command is dealt with, so one whose texture cannot be queried is dropped, not
    // retried by Run.
    if (SDL_QueryTexture(cmd.texture, nullptr, nullptr, &tw, &th) != 0 || tw <= 0 || th <= 0) return true;
    const SDL_Rect src = cmd.src.w > 0 ? cmd.src : SDL_Rect{0, 0, tw, th};
    double u0 = static_cast<double>(src.x) / tw, u1 = static_cast<double>(src.x + src.w) / tw;
    const double v0 = static_cast<double>(src.y) / th, v1 = static_cast<double>(src.y + src.h) / th;
    if (cmd.flipX) std::swap(u0, u1);
    // The corners turned clockwise about the centre, as the renderer would turn them.
    const double a = cmd.angle * 3.14159265358979323846 / 180.0, c = std::cos(a), s = std::sin(a);
    const double cx = cmd.dst.x + cmd.dst.w / 2.0, cy = cmd.dst.y + cmd.dst.h / 2.0;
    const double hw = cmd.dst.w / 2.0, hh = cmd.dst.h / 2.0;
    auto corner = [&](double x, double y, double u, double v) {
        return Corner{cx + x * c - y * s, cy + x * s + y * c, u, v};
    };
    std::vector<Corner> poly = {corner(-hw, -hh, u0, v0), corner(hw, -hh, u1, v0), corner(hw, hh, u1, v1),
                                corner(-hw, hh, u0, v1)};
    // Cut to what can show: the viewport (its own coordinates) and the command's clip.
    double left = 0, top = 0, right = view.w, bottom = view.h;
    if (cmd.clip.w > 0) {
        left = std::max(left, static_cast<double>(cmd.clip.x));
        top = std::max(top, static_cast<double>(cmd.clip.y));
        right = std::min(right, static_cast<double>(cmd.clip.x) + cmd.clip.w);
        bottom = std::min(bottom, static_cast<double>(cmd.clip.y) + cmd.clip.h);
    }
    // The polygon stays convex, and a cut adds at most one corner to it, so four corners can grow
    // to eight at most.
    poly = CutBy(poly, true, left, false);
    poly = CutBy(poly, true, right, true);
    poly = CutBy(poly, false, top, false);
    poly = CutBy(poly, false, bottom, true);
    // Nothing is visible. Returning false here would make Run draw the whole picture after all.
    if (poly.size() < 3) return true;
    std::vector<SDL_Vertex> vertices;
    // A fan around the first corner, which is valid because the polygon is convex: five corners
    // give three triangles and nine vertices.
    for (size_t i = 1; i + 1 < poly.size(); ++i) {
        for (const Corner* k : {&poly[0], &poly[i], &poly[i + 1]}) {
            vertices.push_back({{static_cast<float>(k->x), static_cast<float>(k->y)},
                                cmd.color,
                                {static_cast<float>(k->u), static_cast<float>(k->v)}});
        }
    }
    // The tint travels with the corners.
    SDL_SetTextureColorMod(cmd.texture, 255, 255, 255);
    // The colour is already in the vertices, so the texture's own tint is neutral here. Run sets
    // both values again before an ordinary copy.
    SDL_SetTextureAlphaMod(cmd.texture, 255);
    SDL_RenderGeometry(renderer_, cmd.texture, vertices.data(), static_cast<int>(vertices.size()), nullptr, 0);
    return true;
}

void DrawExecutor::Run(const DrawList& list) {
    // Width 0 stands for no clip, matching the reset on the next line. The two must agree, or the
    // first command's clip could be taken as already set.
    SDL_Rect clip{0, 0, 0, 0};
    SDL_RenderSetClipRect(renderer_, nullptr);
    for (const DrawCmd& cmd : list) {
        if (cmd.clip.x != clip.x || cmd.clip.y != clip.y || cmd.clip.w != clip.w || cmd.clip.h != clip.h) {
            clip = cmd.clip;
            SDL_RenderSetClipRect(renderer_, clip.w > 0 ? &clip : nullptr);
        }
        if (cmd.fill) {
            // Blend mode and draw colour belong to the renderer and outlast a call, so they are
            // set for each fill.
            SDL_SetRenderDrawBlendMode(renderer_, cmd.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer_, cmd.color.r, cmd.color.g, cmd.color.b, cmd.color.a);
            SDL_RenderFillRectF(renderer_, &cmd.dst);
            continue;
        }
        if (!cmd.texture) continue;
        // A picture far larger than the screen goes as the triangles of its visible part:
        // renderers that draw in software would otherwise scale or turn it whole.
        if (DrawHuge(cmd)) continue;
        SDL_SetTextureColorMod(cmd.texture, cmd.color.r, cmd.color.g, cmd.color.b);
        SDL_SetTextureAlphaMod(cmd.texture, cmd.color.a);
        const SDL_Rect* src = cmd.src.w > 0 ? &cmd.src : nullptr;
        // The plain copy serves only when there is neither turn nor mirror. Otherwise the null
        // centre makes SDL turn about the middle of dst.
        if (cmd.angle == 0 && !cmd.flipX) {
            SDL_RenderCopyF(renderer_, cmd.texture, src, &cmd.dst);
        } else {
            SDL_RenderCopyExF(renderer_, cmd.texture, src, &cmd.dst, cmd.angle, nullptr,
                              cmd.flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
        }
    }
    // Leaves no clip behind for whoever draws on this renderer next.
    SDL_RenderSetClipRect(renderer_, nullptr);
}

}  // namespace mi::sdl
