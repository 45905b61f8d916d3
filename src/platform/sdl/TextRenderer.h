#pragma once
// Text into textures with SDL_ttf. Text is always rendered white and tinted when drawn,
// so a label that only fades or changes colour keeps its texture. Lines wrap at spaces to a
// given width; a best-fit box first wraps the text onto more lines where it has the height,
// and only then shrinks the size, never below a floor.

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/render/Text.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace mi::sdl {

struct TextStyle {
    int pixelSize = 24;
    bool bold = false;
    int wrapWidth = 0;  // pixels; 0 breaks only at newlines
    TextAnchor alignment = TextAnchor::MiddleCenter;
    int outline = 0;  // pixels of a dark rim around the glyphs, drawn as a second texture
    friend bool operator==(const TextStyle& a, const TextStyle& b) = default;
};

// How a text fits a box: the size it is drawn at, the lines it breaks into there, and
// whether it lies inside the box at all (at the floor it may still not; then it overflows).
struct TextFit {
    int pixelSize = 0;
    std::vector<std::string> lines;
    bool fits = false;
};

struct TextTexture {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    // With an outline: the rim alone, larger by outline pixels on every side.
    SDL_Texture* outline = nullptr;
    int outlineWidth = 0, outlineHeight = 0;
    // The pixels of both, kept for resampled copies on a software target.
    SDL_Surface* surface = nullptr;
    SDL_Surface* outlineSurface = nullptr;
    uint64_t pixelsId = 0, outlinePixelsId = 0;
};

class TextRenderer {
public:
    // Glyphs are rendered between these pixel sizes; text drawn larger or smaller is the
    // nearest of them, scaled.
    static constexpr int kMinPixelSize = 4;
    static constexpr int kMaxPixelSize = 512;

    // Without a renderer the text is kept as surfaces only (a software target).
    TextRenderer(SDL_Renderer* renderer, std::string regularFont, std::string boldFont);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    bool ready() const { return ok_; }
    // The lines the text breaks into at that style, and the size of the whole block.
    std::vector<std::string> Lines(const std::string& text, const TextStyle& style);
    std::pair<int, int> Measure(const std::string& text, const TextStyle& style);
    // The largest size up to style.pixelSize at which the text, wrapped at maxW, fits in
    // maxW x maxH; minPixelSize at the smallest, fitting or not.
    TextFit Fit(const std::string& text, TextStyle style, int maxW, int maxH, int minPixelSize);
    // The size of Fit with no floor above the smallest size glyphs are rendered at.
    int FitPixelSize(const std::string& text, TextStyle style, int maxW, int maxH);
    // New white textures the caller owns (Release); empty text gives none.
    TextTexture Render(const std::string& text, const TextStyle& style);
    // The rim is drawn first and the fill over it, each with the label's alpha: where the
    // rim lay under the fill, a fading label showed the dark rim through its own colour (a
    // gold label faded through brown). So the rim keeps only what the fill does not cover.
    static void CutOutFill(SDL_Surface* rim, const SDL_Surface* fill);
    static void Release(TextTexture& t);

private:
    TTF_Font* Font(bool bold, int pixelSize, int outline = 0);
    SDL_Texture* Upload(SDL_Surface* s);

    SDL_Renderer* renderer_;
    std::string paths_[2];
    std::map<std::tuple<bool, int, int>, TTF_Font*> fonts_;
    bool ok_ = false;
    bool reported_ = false;
};

}  // namespace mi::sdl
