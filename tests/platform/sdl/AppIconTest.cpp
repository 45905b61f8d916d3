// The notification icon: drawn from the game's art (the coin on the board's purple
// position), and shipped as the packaged resource the notifications name.
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/sdl/AppIcon.h"
#include "platform/sdl/ArtLibrary.h"

namespace mi::sdl {
namespace {

TEST(AppIconTest, TheCoinSitsOnThePurpleTileWithRoundedCornersShowingThrough) {
    Log::SetQuiet(true);
    Log::ClearErrors();
    ArtLibrary art(nullptr, ArtConfig::Load());
    const Bitmap icon = DrawAppIcon(art, 128);
    ASSERT_EQ(icon.w, 128);
    ASSERT_EQ(icon.h, 128);
    EXPECT_LT(icon.at(1, 1).a, 0.1f) << "a rounded corner is see-through";
    const Color edge = icon.at(10, 64);  // the tile's face, left of the coin
    EXPECT_GT(edge.a, 0.9f);
    EXPECT_GT(edge.b, edge.g) << "purple";
    EXPECT_GT(edge.r, edge.g) << "purple";
    const Color centre = icon.at(64, 40);  // the coin's upper face
    EXPECT_GT(centre.r, centre.b + 0.3f) << "gold";
    EXPECT_GT(centre.g, centre.b + 0.2f) << "gold";
    EXPECT_TRUE(Log::Errors().empty()) << "both pictures are in the art";
    Log::SetQuiet(false);
}

TEST(AppIconTest, ThePackagedIconIsASquarePicture) {
    const auto path = Resources::Path("app_icon");
    ASSERT_TRUE(path.has_value()) << "scripts/make_app_icon writes it";
    EXPECT_EQ(path->extension(), ".png");
    SDL_Surface* png = IMG_Load(path->c_str());
    ASSERT_NE(png, nullptr) << IMG_GetError();
    EXPECT_EQ(png->w, png->h);
    EXPECT_GE(png->w, 128);
    SDL_FreeSurface(png);
}

}  // namespace
}  // namespace mi::sdl
