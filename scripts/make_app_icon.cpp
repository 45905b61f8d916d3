// Draws the game's icon from its own art into PNGs: make_app_icon OUT.png [SIZE] [OUT.png SIZE]...
// (scripts/make_app_icon writes assets/resources/app_icon.png with it; the build draws the
// desktop icons at every installed size in one run, the art being made once).

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <cstdio>
#include <string>

#include "platform/sdl/AppIcon.h"
#include "platform/sdl/ArtLibrary.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_app_icon OUT.png [SIZE] [OUT.png SIZE]...\n");
        return 2;
    }
    if (SDL_Init(0) != 0 || TTF_Init() != 0) {
        std::fprintf(stderr, "SDL does not start: %s\n", SDL_GetError());
        return 1;
    }
    int status = 0;
    {
        mi::sdl::ArtLibrary art(nullptr, mi::sdl::ArtConfig::Load());
        for (int i = 1; i < argc; i += 2) {
            const int size = i + 1 < argc ? std::stoi(argv[i + 1]) : 256;
            SDL_Surface* png = mi::sdl::ToSurface(mi::sdl::DrawAppIcon(art, size));
            if (png == nullptr || IMG_SavePNG(png, argv[i]) != 0) {
                std::fprintf(stderr, "%s cannot be written: %s\n", argv[i], IMG_GetError());
                status = 1;
            }
            SDL_FreeSurface(png);
        }
    }
    TTF_Quit();
    SDL_Quit();
    return status;
}
