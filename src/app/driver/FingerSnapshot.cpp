// The state's "fingers": what every pointing finger on screen shows the player to touch, so
// a script can follow the first game's tutorial as a player would, by its fingers, instead
// of knowing its steps. A finger in a window points at a button: {"op", "arg"} of the
// binding a press would run. A finger on the board marks a thing there (the tutorial's gift,
// the tutorial's thief): {"x", "y"}, the world point a tap on it goes to.

#include "app/driver/Snapshot.h"
#include "events/SpecialElement.h"
#include "events/ThiefElement.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/render/Button.h"
#include "progress/PointingFinger.h"

namespace mi::driver {
namespace {

bool Showing(const GameObject* obj) { return obj != nullptr && obj->activeInHierarchy(); }

// The thing a board finger stands on is the object it is a child of.
json PointOf(const Transform* marked) {
    const Vec3 at = marked->position();
    return {{"x", at.x}, {"y", at.y}};
}

}  // namespace

std::optional<json> SnapFingers(Session&) {
    json fingers = json::array();
    for (PointingFinger* finger : FindObjectsOfType<PointingFinger>()) {
        GameObject* target = finger->target.Get();
        const Button* button = target != nullptr ? target->GetComponentInChildren<Button>(true) : nullptr;
        if (button == nullptr) continue;
        json entry = {{"op", button->binding().operation}};
        if (button->binding().arg) entry["arg"] = *button->binding().arg;
        fingers.push_back(std::move(entry));
    }
    for (SpecialElement* gift : FindObjectsOfType<SpecialElement>()) {
        if (Showing(gift->tutorialFinger.Get())) fingers.push_back(PointOf(gift->transform()));
    }
    for (ThiefElement* thief : FindObjectsOfType<ThiefElement>()) {
        const Transform* finger = thief->finger.Get();
        if (finger != nullptr && Showing(finger->gameObject()) && !thief->isLeaving()) {
            fingers.push_back(PointOf(thief->transform()));
        }
    }
    return fingers;
}

}  // namespace mi::driver
