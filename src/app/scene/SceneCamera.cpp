/*
 * Creates a camera object, names, tags and places it, and makes it orthographic, so sprites keep
 * their size on screen whatever their depth.
 */
#include "app/scene/MainSceneParts.h"
#include "platform/engine/Runtime.h"
#include "platform/render/Camera.h"

namespace mi {

void BuildCamera(Runtime& rt, const CameraConfig& config) {
    GameObject* obj = rt.CreateObject("Main Camera");
    obj->tag = "MainCamera";
    obj->transform()->SetPosition(config.position);
    auto* camera = obj->AddComponent<Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(config.orthographicSize);
    camera->SetBackgroundColor(config.backgroundColor);
}

}  // namespace mi
