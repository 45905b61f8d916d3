#pragma once
// Resampled copies of ARGB8888 pixels for a software target. Shrinking to less than two
// thirds averages each output pixel's whole footprint (no shimmer on rounded edges at
// half size), with colour weighted by alpha so clear pixels never darken an edge; nearer
// the own size it is SDL's bilinear stretch, fast enough to redo every frame of a pulse.

#include <SDL2/SDL.h>

namespace mi::sdl {

// A new w x h ARGB8888 surface from the part src of surface (any 32-bit format is
// converted first); nullptr when the sizes are not positive.
SDL_Surface* Resample(SDL_Surface* surface, const SDL_Rect& src, int w, int h);

}  // namespace mi::sdl
