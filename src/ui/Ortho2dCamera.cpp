/*
 * Finds the camera in Awake and derives its orthographic size from the view's pixel height,
 * repeating this in LateUpdate when both flags are set.
 */
#include "ui/Ortho2dCamera.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace mi {

void Ortho2dCamera::Awake() {
    camera2D = Ref<Camera>(gameObject()->GetComponent<Camera>());
    Camera* camera = camera2D.Get();
    if (camera == nullptr) {
        Log::ErrorF("Ortho2dCamera on '", gameObject()->name, "': the object has no camera");
        return;
    }
    camera->SetOrthographic(true);
    if (uniform) SetUniform();
}

void Ortho2dCamera::SetUniform() {
    Camera* camera = camera2D.Get();
    if (camera == nullptr) return;
    // Whole-number division drops an odd pixel: a height of 1081 gives 540, and a height of 1
    // gives 0, which the next test stops.
    const int target = camera->pixelHeight() / 2;
    // A view under two pixels high has no size to match (the camera refuses 0).
    if (target < 1) return;
    if (camera->orthographicSize() != static_cast<float>(target))
        camera->SetOrthographicSize(static_cast<float>(target));
}

void Ortho2dCamera::LateUpdate() {
    if (autoSetUniform && uniform) SetUniform();
}

}  // namespace mi
