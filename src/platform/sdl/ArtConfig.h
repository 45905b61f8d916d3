#pragma once
// What the art of the game is made of, read from assets/config/art.json: which emoji shows
// which art key, the shapes we draw ourselves (tiles, panels, buttons, particle dots) and
// the fonts. A designer changes the look there without a compiler. Errors name the key's
// path and keep the default.

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/json/HexColor.h"

namespace mi::sdl {

struct EmojiArt {
    std::string key;     // "element:3", "gift", "icon:coin"
    std::string text;    // the emoji, UTF-8
    int size = 160;      // square texture side in pixels
    bool shadow = true;  // a soft drop shadow under the picture
};

// Shapes drawn by us. Nine-sliced shapes keep their corners at any size.
struct ShapeArt {
    std::string key;
    std::string kind = "round";  // tile, round, button, circle, glow, ring, spark
    int width = 96, height = 96;
    float radius = 32;
    Color top{1, 1, 1, 1};  // fill gradient, top to bottom
    Color bottom{1, 1, 1, 1};
    Color rim{0, 0, 0, 0};  // inner edge band
    float rimWidth = 0;
    Color lip{0, 0, 0, 0};  // the darker base of a raised button
    float lipHeight = 0;
    float shadow = 0;  // opacity of the soft shadow below
    float shadowBlur = 8;
    float shadowOffset = 4;
    float slice = 0;  // nine-slice border in texture pixels; 0 = stretch whole
};

struct ArtConfig {
    std::string regularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::string boldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    std::string emojiFont = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
    int emojiStrike = 109;  // the colour font's only bitmap size
    // The world background runs from top to bottom colour; without them it is made from
    // the camera's background colour.
    std::optional<Color> backgroundTop, backgroundBottom;
    std::vector<EmojiArt> emoji;
    std::vector<ShapeArt> shapes;
    // A digest of the settings document: the drawn pictures kept between launches are only
    // used under the same one (ArtCache.h).
    uint64_t digest = 0;

    // Never fails: a broken document logs and gives what could be read.
    static ArtConfig FromJson(const nlohmann::json& doc);
    // assets/config/art.json under the resource root (or the given file).
    static ArtConfig Load(const std::string& path = {});
};

// What a picture must be to be drawn: a size the art can have, and a nine-slice border that
// is a number and leaves a middle on both axes (0 draws it stretched). Whatever gives a
// picture its border, art.json or the kept art of an earlier launch, checks this.
inline constexpr int kMaxArtSide = 4096;
bool ArtFits(int width, int height, float slice);

}  // namespace mi::sdl
