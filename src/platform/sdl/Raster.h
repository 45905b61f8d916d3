#pragma once
// A small software canvas for the art we draw ourselves (tiles, panels, buttons, particle
// dots) and for dressing the emoji (trim, fit, drop shadow). Straight RGBA floats, shapes
// edged by their signed distance so every curve is antialiased, then converted once into
// an SDL surface. None of this runs per frame: art is made when the window opens.

#include <cstdint>
#include <vector>

#include "platform/engine/Math.h"

struct SDL_Surface;

namespace mi::sdl {

struct Bitmap {
    int w = 0, h = 0;
    std::vector<Color> px;  // row-major, top row first; straight (not premultiplied) alpha

    Bitmap() = default;
    Bitmap(int width, int height);
    Color& at(int x, int y) {
        return px[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
    }
    const Color& at(int x, int y) const {
        return px[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
    }
    // Source-over of one pixel.
    void Blend(int x, int y, Color c);
    // Source-over of a whole bitmap placed with its top-left at (dx, dy).
    void Draw(const Bitmap& src, int dx, int dy);
};

// Signed distance from p to a rounded rectangle given by centre, half size and corner
// radius (negative inside).
float RoundRectDistance(Vec2 p, Vec2 centre, Vec2 half, float radius);

// A rounded rectangle filled with a vertical gradient from top to bottom colour.
void FillRoundRect(Bitmap& b, float x, float y, float w, float h, float radius, Color top, Color bottom);
// A band of the given width just inside a rounded rectangle's edge.
void StrokeRoundRect(Bitmap& b, float x, float y, float w, float h, float radius, float width, Color c);
void FillCircle(Bitmap& b, Vec2 centre, float radius, Color c);
// A round dot whose alpha falls off smoothly from the centre to the rim; with two radii an
// upright ellipse (a streak of light).
void FillGlow(Bitmap& b, Vec2 centre, float radius, Color c);
void FillGlow(Bitmap& b, Vec2 centre, float radiusX, float radiusY, Color c);

// The alpha of the bitmap blurred (three box passes, close to a Gaussian) and tinted,
// for drop shadows.
Bitmap ShadowOf(const Bitmap& b, float blurRadius, Color tint);
// The smallest rectangle holding every pixel with some alpha; empty bitmap gives 0x0.
void OpaqueBounds(const Bitmap& b, int& x, int& y, int& w, int& h);
// Resampled (bilinear on premultiplied colour, so edges do not darken) to w x h.
Bitmap Resize(const Bitmap& b, int w, int h);

Bitmap FromSurface(SDL_Surface* s);
// An ARGB8888 surface; transparent pixels take the colour of their nearest visible
// neighbour so a filtered, scaled copy has no dark fringe.
SDL_Surface* ToSurface(const Bitmap& b);

}  // namespace mi::sdl
