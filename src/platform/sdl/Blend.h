#pragma once
// Alpha blending of ARGB8888 pictures onto a 32-bit surface with red, green and blue in
// the usual byte places (ARGB8888 or XRGB8888, as offscreen targets and X11 windows are).
// Written for the board's art: a clear surround is skipped, an opaque middle is copied,
// and only the edges pay for a blend; SDL's own blit of a per-pixel alpha surface is
// several times slower, and its run-length encoding costs more to build than it saves on
// anything drawn for fewer than a few dozen frames.

#include <SDL2/SDL.h>

#include <cstdint>

namespace mi::sdl {

// How many pixels a step of blending takes: the widest the processor has (eight with AVX2,
// found when the program runs), or four. Both give the same pixels; the tests hold them to it.
enum class BlendSteps { Widest, Four };
void SetBlendSteps(BlendSteps steps);

// Whether BlendBlit and BlendFill can draw into this surface (otherwise use SDL's blits).
bool CanBlendInto(const SDL_Surface* target);

// src (part srcRect, ARGB8888) with its top-left at (x, y) on target, inside clip.
// alpha scales the picture's own alpha; opaque copies every pixel as it is.
void BlendBlit(const SDL_Surface* src, const SDL_Rect& srcRect, SDL_Surface* target, int x, int y,
               const SDL_Rect& clip, uint8_t alpha, bool opaque = false);

// Each row of rect filled with the matching row of a narrow pattern (rows of pattern are
// stretched over rect's height), repeated across; opaque, and nothing is read back.
void FillRows(const SDL_Surface* pattern, int patternRows, SDL_Surface* target, const SDL_Rect& rect,
              const SDL_Rect& clip);

// A rectangle of one colour, blended by its alpha, inside clip.
void BlendFill(SDL_Surface* target, const SDL_Rect& rect, const SDL_Rect& clip, SDL_Color color);

}  // namespace mi::sdl
