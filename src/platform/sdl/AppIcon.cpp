#include "platform/sdl/AppIcon.h"

#include <algorithm>
#include <cmath>

#include "platform/sdl/ArtLibrary.h"

namespace mi::sdl {

Bitmap DrawAppIcon(ArtLibrary& art, int size, const AppIconLook& look) {
    Bitmap icon(size, size);
    const Art& back = art.Find(look.back);
    if (back.surface != nullptr) icon.Draw(Resize(FromSurface(back.surface), size, size), 0, 0);
    const Art& picture = art.Find(look.picture);
    if (picture.surface != nullptr) {
        const int side =
            std::max(1, static_cast<int>(std::lround(static_cast<float>(size) * look.pictureShare)));
        // The tile's lip makes its face sit a little high: so does the picture.
        const int x = (size - side) / 2, y = (size - side) / 2 - size / 40;
        icon.Draw(Resize(FromSurface(picture.surface), side, side), x, y);
    }
    return icon;
}

}  // namespace mi::sdl
