/*
 * Turns styled text into white pixel surfaces, plus textures when there is a renderer, and
 * measures text or shrinks it to fit a box. Font keeps a cache of open fonts that the measuring
 * and drawing paths share. Lines breaks text at newlines and spaces; Measure, Fit and Render all
 * build on it, so the breaks measured are the breaks drawn. Render hands its surfaces and textures
 * to the caller, who gives them back through Release.
 */
#include "platform/sdl/TextRenderer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>

#include "platform/engine/Log.h"
#include "platform/sdl/DrawList.h"

namespace mi::sdl {
namespace {

// Sizes are kept apart per font object; past this many the least recent size is not worth
// keeping open.
constexpr size_t kMaxOpenFonts = 48;

// Starts with one empty line, so the result is never empty: "" gives one empty line, "a\r\nb"
// gives "a" and "b", and a final newline adds an empty last line.
std::vector<std::string> SplitNewlines(const std::string& text) {
    std::vector<std::string> out(1);
    for (char c : text) {
        if (c == '\n') {
            out.emplace_back();
        } else if (c != '\r') {
            out.back() += c;
        }
    }
    return out;
}

// Only the horizontal part of the anchor counts here; anchors not listed are centred.
int WrappedAlign(TextAnchor a) {
    switch (a) {
        case TextAnchor::UpperLeft:
        case TextAnchor::MiddleLeft:
        case TextAnchor::LowerLeft:
            return TTF_WRAPPED_ALIGN_LEFT;
        case TextAnchor::UpperRight:
        case TextAnchor::MiddleRight:
        case TextAnchor::LowerRight:
            return TTF_WRAPPED_ALIGN_RIGHT;
        default:
            return TTF_WRAPPED_ALIGN_CENTER;
    }
}

}  // namespace

TextRenderer::TextRenderer(SDL_Renderer* renderer, std::string regularFont, std::string boldFont)
    : renderer_(renderer), paths_{std::move(regularFont), std::move(boldFont)} {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        Log::ErrorF("SDL_ttf does not start: ", TTF_GetError(), "; no text is drawn");
        return;
    }
    // Opening the regular font once shows whether text can be drawn, and that font stays in the
    // cache.
    ok_ = Font(false, 24) != nullptr;
}

TextRenderer::~TextRenderer() {
    for (auto& [key, font] : fonts_) TTF_CloseFont(font);
}

// The returned font belongs to the cache. A call that adds a new size, weight or outline may close
// every open font, so a pointer from an earlier call must not be used after it.
TTF_Font* TextRenderer::Font(bool bold, int pixelSize, int outline) {
    pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
    // Both values are clamped before the lookup, so out-of-range requests share one entry. At 20
    // pixels the outline stops at 10.
    outline = std::clamp(outline, 0, pixelSize / 2);
    auto it = fonts_.find({bold, pixelSize, outline});
    if (it != fonts_.end()) return it->second;
    if (fonts_.size() >= kMaxOpenFonts) {
        // The sizes a scene uses are few; a flood of new ones (a zoom) just starts afresh.
        for (auto& [key, font] : fonts_) TTF_CloseFont(font);
        fonts_.clear();
    }
    TTF_Font* font = TTF_OpenFont(paths_[bold ? 1 : 0].c_str(), pixelSize);
    // A missing bold face falls back to the regular one and is stored under the bold key, so the
    // failed open is not repeated while the entry lives.
    if (!font && bold) font = TTF_OpenFont(paths_[0].c_str(), pixelSize);
    if (!font) {
        if (!reported_) Log::ErrorF("UI font ", paths_[bold ? 1 : 0], " does not open: ", TTF_GetError());
        // Failures are not cached, so each later call tries the file again; this flag keeps the
        // log to one message.
        reported_ = true;
        return nullptr;
    }
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    // An outline changes every glyph, so it is a font object of its own.
    if (outline > 0) TTF_SetFontOutline(font, outline);
    fonts_[{bold, pixelSize, outline}] = font;
    return font;
}

// Greedy wrapping: words join the line until the next one would pass wrapWidth. Without a font or
// a positive width, only the newlines break the text.
std::vector<std::string> TextRenderer::Lines(const std::string& text, const TextStyle& style) {
    std::vector<std::string> paragraphs = SplitNewlines(text);
    TTF_Font* font = Font(style.bold, style.pixelSize);
    if (!font || style.wrapWidth <= 0) return paragraphs;
    std::vector<std::string> lines;
    for (const std::string& para : paragraphs) {
        std::string line;
        size_t i = 0;
        // The <= lets an empty paragraph through once, so blank lines survive as empty lines.
        while (i <= para.size()) {
            size_t space = para.find(' ', i);
            if (space == std::string::npos) space = para.size();
            const std::string word = para.substr(i, space - i);
            const std::string candidate = line.empty() ? word : line + " " + word;
            int w = 0, h = 0;
            TTF_SizeUTF8(font, candidate.c_str(), &w, &h);
            // A single word wider than the limit is not split; it takes a line of its own and
            // sticks out.
            if (w > style.wrapWidth && !line.empty()) {
                lines.push_back(line);
                line = word;
            } else {
                line = candidate;
            }
            i = space + 1;
        }
        lines.push_back(line);
    }
    return lines;
}

std::pair<int, int> TextRenderer::Measure(const std::string& text, const TextStyle& style) {
    TTF_Font* font = Font(style.bold, style.pixelSize);
    if (!font) return {0, 0};
    std::vector<std::string> lines = Lines(text, style);
    int width = 0;
    for (const std::string& l : lines) {
        int w = 0, h = 0;
        // An empty line is measured as one space.
        TTF_SizeUTF8(font, l.empty() ? " " : l.c_str(), &w, &h);
        width = std::max(width, w);
    }
    // The last line counts its full height and each line before it one line skip: with height 30
    // and skip 32, three lines take 94. Lines returns at least one line, so the subtraction cannot
    // wrap round.
    const int height = TTF_FontHeight(font) + TTF_FontLineSkip(font) * static_cast<int>(lines.size() - 1);
    return {width, height};
}

// If even the smallest size is too big, that size is returned with fits false, so callers must
// check it.
TextFit TextRenderer::Fit(const std::string& text, TextStyle style, int maxW, int maxH, int minPixelSize) {
    const int top = std::clamp(style.pixelSize, kMinPixelSize, kMaxPixelSize);
    const int floor = std::clamp(minPixelSize, kMinPixelSize, top);
    style.wrapWidth = maxW;
    TextFit fit;
    // Lines wrap at the width at every size tried, so a text that has the height for a
    // second line keeps its size on two lines before any shrinking. Steps of about 4 %
    // keep neighbours of one style close in size when one of them must give way.
    for (int size = top;; size = std::max(floor, std::min(size - 1, size * 24 / 25))) {
        style.pixelSize = size;
        fit.pixelSize = size;
        fit.lines = Lines(text, style);
        const auto [w, h] = Measure(text, style);
        fit.fits = w <= maxW && h <= maxH;
        if (fit.fits || size == floor) return fit;
    }
}

int TextRenderer::FitPixelSize(const std::string& text, TextStyle style, int maxW, int maxH) {
    return Fit(text, style, maxW, maxH, kMinPixelSize).pixelSize;
}

TextTexture TextRenderer::Render(const std::string& text, const TextStyle& style) {
    TTF_Font* font = Font(style.bold, style.pixelSize);
    if (!font || text.empty()) return {};
    std::string joined;
    for (const std::string& l : Lines(text, style)) {
        if (!joined.empty()) joined += '\n';
        joined += l;
    }
    // The alignment is stored in the shared font object, so it is set before each rendering rather
    // than relied on from the last.
    TTF_SetFontWrappedAlign(font, WrappedAlign(style.alignment));
    // The lines are already broken, so wrap width 0 leaves SDL_ttf to break at newlines only.
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(font, joined.c_str(), SDL_Color{255, 255, 255, 255}, 0);
    if (!s) {
        // Text made only of spaces and newlines renders nothing; that is not an error.
        if (joined.find_first_not_of(" \n") != std::string::npos) {
            Log::ErrorF("text \"", text, "\" does not render: ", TTF_GetError());
        }
        return {};
    }
    TextTexture t;
    t.width = s->w;
    t.height = s->h;
    t.texture = Upload(s);
    t.surface = s;
    t.pixelsId = NewPixelsId();
    if (style.outline > 0) {
        // This call may empty the font cache, so the fill font must not be used from here on.
        if (TTF_Font* rim = Font(style.bold, style.pixelSize, style.outline)) {
            TTF_SetFontWrappedAlign(rim, WrappedAlign(style.alignment));
            if (SDL_Surface* o =
                    TTF_RenderUTF8_Blended_Wrapped(rim, joined.c_str(), SDL_Color{255, 255, 255, 255}, 0)) {
                // Has to come before Upload, since the texture takes a copy of the pixels.
                CutOutFill(o, s);
                t.outlineWidth = o->w;
                t.outlineHeight = o->h;
                t.outline = Upload(o);
                t.outlineSurface = o;
                t.outlinePixelsId = NewPixelsId();
            }
        }
    }
    return t;
}

// Takes the fill's shape out of the rim, so translucent text does not show the rim through its
// letters. Surfaces not in ARGB8888 are left alone, because the loop reads alpha from the top byte
// of 32-bit pixels.
void TextRenderer::CutOutFill(SDL_Surface* rim, const SDL_Surface* fill) {
    if (rim->format->format != SDL_PIXELFORMAT_ARGB8888 || fill->format->format != SDL_PIXELFORMAT_ARGB8888) return;
    // The drawer centres the rim on the fill; the same offset lines the two up here.
    const int dx = (rim->w - fill->w) / 2;
    const int dy = (rim->h - fill->h) / 2;
    for (int y = 0; y < fill->h; ++y) {
        const int ry = y + dy;
        if (ry < 0 || ry >= rim->h) continue;
        const auto* f = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(fill->pixels) + y * fill->pitch);
        auto* r = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(rim->pixels) + ry * rim->pitch);
        for (int x = 0; x < fill->w; ++x) {
            const int rx = x + dx;
            if (rx < 0 || rx >= rim->w) continue;
            const uint32_t fillAlpha = f[x] >> 24;
            const uint32_t rimAlpha = r[rx] >> 24;
            // Scales the rim's alpha by what the fill leaves open, rounded: rim 200 under fill 100
            // keeps 122, under fill 255 nothing, and under fill 0 all 200.
            const uint32_t kept = (rimAlpha * (255 - fillAlpha) + 127) / 255;
            r[rx] = (r[rx] & 0x00FFFFFFu) | (kept << 24);
        }
    }
}

// A null result is no failure of the text: the surface still holds the pixels for drawing without
// a renderer.
SDL_Texture* TextRenderer::Upload(SDL_Surface* s) {
    if (!renderer_) return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
    if (t) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    }
    return t;
}

// Frees whatever is set and clears the struct, so a second call does nothing.
void TextRenderer::Release(TextTexture& t) {
    if (t.texture) SDL_DestroyTexture(t.texture);
    if (t.outline) SDL_DestroyTexture(t.outline);
    if (t.surface) SDL_FreeSurface(t.surface);
    if (t.outlineSurface) SDL_FreeSurface(t.outlineSurface);
    t = {};
}

}  // namespace mi::sdl
