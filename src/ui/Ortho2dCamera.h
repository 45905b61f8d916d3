#pragma once
// Makes the camera on its object orthographic and, with `uniform`, sizes it so that one
// world unit is one screen pixel (half the view's pixel height, whole pixels). With
// `autoSetUniform` as well it keeps doing so as the view's height changes; without it the
// size stays what it was made with.

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/render/Camera.h"

namespace mi {

class Ortho2dCamera : public Component {
public:
    bool uniform = true;
    bool autoSetUniform = false;
    Ref<Camera> camera2D;

    void Awake() override;
    void LateUpdate() override;
    void SetUniform();
};

}  // namespace mi
