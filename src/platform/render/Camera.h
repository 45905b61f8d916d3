#pragma once
// The 2D camera: orthographic, looking toward +z from its object's x and y.
// orthographicSize is half the view's height in world units. Screen points are pixels of
// the window with the origin at the top-left and y pointing down, as the window reports
// them; the viewport is the part of the window this camera draws into (the whole screen
// unless the window sets one).

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/render/RectTransform.h"
#include "platform/render/Versioned.h"

namespace mi {

class Camera final : public Component, public Versioned {
public:
    bool orthographic() const { return orthographic_; }
    // Only orthographic projection is drawn; the flag is kept for the code that sets it.
    void SetOrthographic(bool v) { Change(orthographic_, v); }
    float orthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float size);
    Color backgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(Color c) { Change(backgroundColor_, c); }

    // In screen pixels, x and y of the top-left corner. Width 0 means the whole screen.
    Rect pixelRect() const;
    void SetPixelRect(const Rect& r) { Change(pixelRect_, r); }
    int pixelHeight() const { return static_cast<int>(pixelRect().height); }
    float aspect() const;
    // World units per screen pixel.
    float UnitsPerPixel() const;

    // screen.z is the distance in front of the camera; the world z is the camera's plus it.
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;

    // The enabled camera on the first active object tagged "MainCamera", or nullptr.
    static Camera* main();

private:
    Rect pixelRect_{};
    Color backgroundColor_{0.19f, 0.3f, 0.47f, 1};
    float orthographicSize_ = 5;
    bool orthographic_ = true;
};

}  // namespace mi
