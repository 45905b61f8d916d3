// Draws the game's icon from its own art into a PNG: make_app_icon OUT.png [SIZE]
// (scripts/make_app_icon writes assets/resources/app_icon.png with it).

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <cstdio>
#include <string>

#include "platform/sdl/AppIcon.h"
#include "platform/sdl/ArtLibrary.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_app_icon OUT.png [SIZE]\n");
        return 2;
    }
    const int size = argc > 2 ? std::stoi(argv[2]) : 256;
    if (SDL_Init(0) != 0 || TTF_Init() != 0) {
        std::fprintf(stderr, "SDL does not start: %s\n", SDL_GetError());
        return 1;
    }
    int status = 0;
    {
        mi::sdl::ArtLibrary art(nullptr, mi::sdl::ArtConfig::Load());
        SDL_Surface* png = mi::sdl::ToSurface(mi::sdl::DrawAppIcon(art, size));
        if (png == nullptr || IMG_SavePNG(png, argv[1]) != 0) {
            std::fprintf(stderr, "%s cannot be written: %s\n", argv[1], IMG_GetError());
            status = 1;
        }
        SDL_FreeSurface(png);
    }
    TTF_Quit();
    SDL_Quit();
    return status;
}
