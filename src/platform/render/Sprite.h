#pragma once
// Sprites and the world-space renderer that shows them. A sprite is only a name for a
// piece of art ("element:5", "tile:usual") and its size; the backend turns the key into a
// texture. An empty key means no sprite: the renderer draws nothing.

#include <string>
#include <utility>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/render/Versioned.h"

namespace mi {

struct Sprite {
    std::string key;
    Vec2 pixelSize{100, 100};   // native size of the art
    float pixelsPerUnit = 100;  // native pixels per world unit

    Sprite() = default;
    explicit Sprite(std::string artKey, Vec2 nativePixels = {100, 100}, float perUnit = 100)
        : key(std::move(artKey)), pixelSize(nativePixels), pixelsPerUnit(perUnit) {}

    bool empty() const { return key.empty(); }
    // Size in world units at scale 1.
    Vec2 size() const {
        float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
        return {pixelSize.x / ppu, pixelSize.y / ppu};
    }
    friend bool operator==(const Sprite& a, const Sprite& b) {
        return a.key == b.key && a.pixelSize == b.pixelSize && a.pixelsPerUnit == b.pixelsPerUnit;
    }
};

// Draws a sprite at its object's world position, scaled by the object's world scale and
// turned by its z angle. Higher sortingOrder draws on top.
class SpriteRenderer final : public Component, public Versioned {
public:
    const Sprite& sprite() const { return sprite_; }
    void SetSprite(const Sprite& s) { Change(sprite_, s); }
    Color color() const { return color_; }
    void SetColor(Color c) { Change(color_, c); }
    void SetAlpha(float a) { Change(color_, Color{color_.r, color_.g, color_.b, a}); }
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { Change(sortingOrder_, order); }
    bool flipX() const { return flipX_; }
    void SetFlipX(bool flip) { Change(flipX_, flip); }

private:
    Sprite sprite_;
    Color color_;
    int sortingOrder_ = 0;
    bool flipX_ = false;
};

}  // namespace mi
