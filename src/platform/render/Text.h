#pragma once
// Text: TextLabel lives under a Canvas and is laid out by its RectTransform; TextMesh
// stands in the world at its object's position. The backend re-renders a text texture only
// when version() moved.

#include <algorithm>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/render/Versioned.h"

namespace mi {

// Where text sits inside its box (labels) or around its point (text meshes).
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

class TextLabel final : public Component, public Versioned {
public:
    const std::string& text() const { return text_; }
    void SetText(const std::string& t) { Change(text_, t); }
    // Size in canvas units of one line.
    int fontSize() const { return fontSize_; }
    void SetFontSize(int size) { Change(fontSize_, size > 0 ? size : 1); }
    Color color() const { return color_; }
    void SetColor(Color c) { Change(color_, c); }
    void SetAlpha(float a) { Change(color_, Color{color_.r, color_.g, color_.b, a}); }
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor a) { Change(alignment_, a); }
    bool bold() const { return bold_; }
    void SetBold(bool b) { Change(bold_, b); }
    // Fit the text to its box instead of overflowing it: wrapped onto more lines where the
    // box has the height, then shrunk, but never below the floor (a text that does not fit
    // there overflows, which shows the box or the text wants changing).
    bool bestFit() const { return bestFit_; }
    void SetBestFit(bool b) { Change(bestFit_, b); }
    // The floor in canvas units; 0 (the default) is three quarters of the font size, so a
    // label never ends up far below its neighbours of the same style.
    int minFontSize() const { return minFontSize_; }
    void SetMinFontSize(int size) { Change(minFontSize_, size > 0 ? size : 0); }
    int BestFitFloor() const {
        return minFontSize_ > 0 ? std::min(minFontSize_, fontSize_) : std::max(1, (fontSize_ * 3 + 3) / 4);
    }

private:
    std::string text_;
    int fontSize_ = 40;
    Color color_{0, 0, 0, 1};
    TextAnchor alignment_ = TextAnchor::MiddleCenter;
    bool bold_ = false;
    bool bestFit_ = false;
    int minFontSize_ = 0;
};

class TextMesh final : public Component, public Versioned {
public:
    const std::string& text() const { return text_; }
    void SetText(const std::string& t) { Change(text_, t); }
    Color color() const { return color_; }
    void SetColor(Color c) { Change(color_, c); }
    void SetAlpha(float a) { Change(color_, Color{color_.r, color_.g, color_.b, a}); }
    int fontSize() const { return fontSize_; }
    void SetFontSize(int size) { Change(fontSize_, size > 0 ? size : 1); }
    void SetCharacterSize(float s) { Change(characterSize_, s); }
    TextAnchor anchor() const { return anchor_; }
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { Change(sortingOrder_, order); }
    // Height of one line in world units before the object's scale.
    float LineHeight() const { return characterSize_ * static_cast<float>(fontSize_) * 0.1f; }

private:
    std::string text_;
    Color color_;
    int fontSize_ = 10;
    float characterSize_ = 0.1f;
    TextAnchor anchor_ = TextAnchor::MiddleCenter;
    int sortingOrder_ = 0;
};

}  // namespace mi
