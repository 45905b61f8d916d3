/*
 * Maps between window pixels and world units for an orthographic view and looks up the main
 * camera. Both point conversions take the viewport from pixelRect and the scale from
 * UnitsPerPixel, so they undo each other while viewport, size and position stay the same.
 */
#include "platform/render/Camera.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/render/Screen.h"

namespace mi {

void Camera::SetOrthographicSize(float size) {
    // The negated test also refuses not a number, for which size > 0 is false.
    if (!(size > 0) || std::isinf(size)) {
        Log::ErrorF("camera orthographic size ", size, " is not a positive number; kept ", orthographicSize_);
        return;
    }
    Change(orthographicSize_, size);
}

Rect Camera::pixelRect() const {
    if (pixelRect_.width > 0 && pixelRect_.height > 0) return pixelRect_;
    return {0, 0, static_cast<float>(Screen::width), static_cast<float>(Screen::height)};
}

float Camera::aspect() const {
    Rect r = pixelRect();
    return r.height > 0 ? r.width / r.height : 1.0f;
}

float Camera::UnitsPerPixel() const {
    Rect r = pixelRect();
    return r.height > 0 ? 2 * orthographicSize_ / r.height : 0.0f;
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    Rect r = pixelRect();
    float k = UnitsPerPixel();
    Vec3 cam = transform()->position();
    // Screen y points down and world y up, hence the minus. With size 5, a 540x960 viewport and
    // the camera at the origin, pixel (270, 0) gives y = 480 * 10 / 960 = 5.
    return {cam.x + (screen.x - r.x - r.width / 2) * k, cam.y - (screen.y - r.y - r.height / 2) * k,
            cam.z + screen.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    Rect r = pixelRect();
    float k = UnitsPerPixel();
    Vec3 cam = transform()->position();
    // A viewport without height has no scale to divide by, so its corner stands in.
    if (k <= 0) return {r.x, r.y, world.z - cam.z};
    return {r.x + r.width / 2 + (world.x - cam.x) / k, r.y + r.height / 2 - (world.y - cam.y) / k,
            world.z - cam.z};
}

Camera* Camera::main() {
    // Cached: the driver asks on every touch. The cache is dropped once it stops qualifying.
    static Ref<Camera> cached;
    if (Camera* c = cached.Get()) {
        if (c->isActiveAndEnabled() && c->gameObject()->tag == "MainCamera" &&
            !c->gameObject()->IsDestroying()) {
            return c;
        }
    }
    cached = nullptr;
    for (Camera* c : FindObjectsOfType<Camera>()) {
        if (c->enabled() && c->gameObject()->tag == "MainCamera") {
            cached = c;
            return c;
        }
    }
    return nullptr;
}

}  // namespace mi
