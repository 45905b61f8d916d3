#pragma once
// The game's icon (the notification's big icon, the "app_icon" resource) drawn from its own
// art: a picture centred on a backing shape, both art keys of art.json. Made once by
// scripts/make_app_icon and shipped as assets/resources/app_icon.png; nothing draws it at
// run time.

#include <string>

#include "platform/sdl/Raster.h"

namespace mi::sdl {

class ArtLibrary;

struct AppIconLook {
    std::string back = "tile:usual";    // the board's own purple position
    std::string picture = "element:0";  // the first rank: a coin
    float pictureShare = 0.72f;         // of the icon's side
};

// A size x size bitmap; an art key the library lacks draws as its placeholder (logged).
Bitmap DrawAppIcon(ArtLibrary& art, int size, const AppIconLook& look = {});

}  // namespace mi::sdl
