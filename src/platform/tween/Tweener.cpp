/*
 * Turns requests for animations into tween nodes and hands them to the current TweenSystem, which
 * does the moving. A request checks its target, fills a node with the property, axes, owning
 * object and end value or keys, and passes it through Start, which returns the handle. Start
 * values aren't read here; the system captures them when the tween first moves. A request that
 * can't be met logs an error and returns an empty handle. Killing and querying reduce the target
 * to its object's id and ask the same system, answering 0 or false when there is none.
 */
#include "platform/tween/Tweener.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/render/Canvas.h"
#include "platform/render/Image.h"
#include "platform/render/RectTransform.h"
#include "platform/render/Sprite.h"
#include "platform/render/Text.h"
#include "platform/tween/Keyframes.h"
#include "platform/tween/TweenSystem.h"

namespace mi {
namespace {

using tween::Node;
using tween::NodeKind;
using tween::Property;

float CheckedDuration(float duration, const char* what) {
    // Written as a pass test so that NaN, which fails every comparison, ends up in the error
    // branch along with negative values. A duration of 0 is accepted without a log.
    if (duration >= 0.0f) return duration;
    Log::ErrorF(what, " got a duration of ", duration, " s; it jumps to its end instead");
    return 0.0f;
}

// Nodes built here enter the system through this function, so the check for a current system sits
// in one place. The node is moved in, and the caller keeps only the handle.
Tween Start(Node node, const char* what) {
    TweenSystem* system = TweenSystem::Current();
    if (!system) {
        Log::ErrorF(what, " asked for with no tween system running; nothing moves");
        return {};
    }
    return Tween(system->Create(std::move(node)));
}

// Has to come before anything reads the target's game object. The text in what is the public
// call's name, so the log tells which request was refused.
bool CheckTarget(const void* target, const char* what) {
    if (target) return true;
    Log::ErrorF(what, " of a missing target; nothing moves");
    return false;
}

Node OnTransform(Transform* t, Property property, uint8_t axes, float duration, const char* what) {
    Node n;
    n.property = property;
    // The id is stored next to the raw pointer because the pointer alone can't tell whether the
    // object still exists. t must not be null here; callers run CheckTarget first.
    n.object = t->gameObject()->Id();
    n.target = t;
    n.axes = axes;
    n.duration = CheckedDuration(duration, what);
    return n;
}

Tween ValueTween(Transform* t, Property property, uint8_t axes, Vec3 to, float duration, const char* what) {
    if (!CheckTarget(t, what)) return {};
    Node n = OnTransform(t, property, axes, duration, what);
    n.to = to;
    // Makes Capture replace the end angle by the nearest equivalent: from 10 to 350 it runs down
    // to -10. A request from 0 to 360 comes out as no turn at all, since whole turns drop out.
    n.shortestRotation = property == Property::EulerAngles || property == Property::LocalEulerAngles;
    return Start(std::move(n), what);
}

// The node keeps the component's own address: the property code casts it back to T.
template <class T>
Tween ComponentTween(T* c, Property property, uint8_t axes, Vec3 to, float duration, const char* what) {
    if (!CheckTarget(c, what)) return {};
    Node n;
    n.property = property;
    // The component must already sit on a game object, as that object's id is what Kill and
    // IsTweening later compare with.
    n.object = c->gameObject()->Id();
    n.target = static_cast<void*>(c);
    n.axes = axes;
    n.to = to;
    n.duration = CheckedDuration(duration, what);
    return Start(std::move(n), what);
}

Tween KeyframeTween(Transform* t, Property property, uint8_t axes, std::vector<Vec3> keys, float duration,
                    bool snapping, const char* what) {
    Node n = OnTransform(t, property, axes, duration, what);
    n.kind = NodeKind::Keyframes;
    // The keys are offsets, not positions: Render adds the sampled one to the value captured at
    // the start.
    n.keys = std::move(keys);
    n.snapping = snapping;
    // Keeps the keys at their own timing; a curved ease would bunch the jumps towards one end of
    // the duration.
    n.ease = Ease::Linear;
    return Start(std::move(n), what);
}

// A null target, or a component without a game object, gives an empty id instead of being
// dereferenced. Components of one object share its id, so killing by any of them reaches the
// tweens of all.
ObjectId KeyOf(const GameObject* target) { return target ? target->Id() : ObjectId{}; }
ObjectId KeyOf(const Component* target) {
    return target && target->gameObject() ? target->gameObject()->Id() : ObjectId{};
}
ObjectId KeyOf(const Transform* target) {
    return target && target->gameObject() ? target->gameObject()->Id() : ObjectId{};
}

// Having no system isn't an error here, unlike in Start: nothing can be running, so the count is 0
// and nothing is logged.
int KillKey(ObjectId key, bool complete) {
    TweenSystem* system = TweenSystem::Current();
    return system ? system->KillByKey(key, complete) : 0;
}

bool TweeningKey(ObjectId key) {
    TweenSystem* system = TweenSystem::Current();
    return system && system->IsTweening(key);
}

constexpr uint8_t kX = tween::kAxisX, kY = tween::kAxisY, kZ = tween::kAxisZ, kAll = tween::kAxesAll;

}  // namespace

Tween Tweener::Move(Transform* t, Vec3 to, float d) { return ValueTween(t, Property::Position, kAll, to, d, "Move"); }
Tween Tweener::MoveX(Transform* t, float to, float d) {
    // The zeros only fill the Vec3; the axis mask tells which component the request is about. The
    // other single-axis calls work the same way.
    return ValueTween(t, Property::Position, kX, {to, 0, 0}, d, "MoveX");
}
Tween Tweener::MoveY(Transform* t, float to, float d) {
    return ValueTween(t, Property::Position, kY, {0, to, 0}, d, "MoveY");
}
Tween Tweener::LocalMove(Transform* t, Vec3 to, float d) {
    return ValueTween(t, Property::LocalPosition, kAll, to, d, "LocalMove");
}
Tween Tweener::LocalMoveX(Transform* t, float to, float d) {
    return ValueTween(t, Property::LocalPosition, kX, {to, 0, 0}, d, "LocalMoveX");
}
Tween Tweener::LocalMoveY(Transform* t, float to, float d) {
    return ValueTween(t, Property::LocalPosition, kY, {0, to, 0}, d, "LocalMoveY");
}
Tween Tweener::Scale(Transform* t, Vec3 to, float d) {
    return ValueTween(t, Property::LocalScale, kAll, to, d, "Scale");
}
Tween Tweener::Scale(Transform* t, float to, float d) {
    // One number becomes the end value of each axis, so an object with uneven scale ends up even:
    // {1, 2, 1} scaled to 3 ends at {3, 3, 3}.
    return ValueTween(t, Property::LocalScale, kAll, {to, to, to}, d, "Scale");
}
Tween Tweener::ScaleX(Transform* t, float to, float d) {
    return ValueTween(t, Property::LocalScale, kX, {to, 0, 0}, d, "ScaleX");
}
Tween Tweener::ScaleY(Transform* t, float to, float d) {
    return ValueTween(t, Property::LocalScale, kY, {0, to, 0}, d, "ScaleY");
}
Tween Tweener::Rotate(Transform* t, Vec3 to, float d) {
    return ValueTween(t, Property::EulerAngles, kAll, to, d, "Rotate");
}
Tween Tweener::Rotate(Transform* t, float z, float d) {
    return ValueTween(t, Property::EulerAngles, kZ, {0, 0, z}, d, "Rotate");
}
Tween Tweener::LocalRotate(Transform* t, Vec3 to, float d) {
    return ValueTween(t, Property::LocalEulerAngles, kAll, to, d, "LocalRotate");
}
Tween Tweener::LocalRotate(Transform* t, float z, float d) {
    return ValueTween(t, Property::LocalEulerAngles, kZ, {0, 0, z}, d, "LocalRotate");
}

Tween Tweener::Fade(SpriteRenderer* c, float to, float d) {
    // A single number travels in the x component with the x mask, as nodes carry their values as
    // Vec3. Here x means the alpha, not a direction.
    return ComponentTween(c, Property::SpriteAlpha, kX, {to, 0, 0}, d, "Fade");
}
Tween Tweener::Fade(TextLabel* c, float to, float d) {
    return ComponentTween(c, Property::TextLabelAlpha, kX, {to, 0, 0}, d, "Fade");
}
Tween Tweener::Fade(TextMesh* c, float to, float d) {
    return ComponentTween(c, Property::TextMeshAlpha, kX, {to, 0, 0}, d, "Fade");
}
Tween Tweener::Fade(Image* c, float to, float d) {
    return ComponentTween(c, Property::ImageAlpha, kX, {to, 0, 0}, d, "Fade");
}
Tween Tweener::Fade(CanvasGroup* c, float to, float d) {
    return ComponentTween(c, Property::CanvasGroupAlpha, kX, {to, 0, 0}, d, "Fade");
}
Tween Tweener::Fill(Image* c, float to, float d) {
    return ComponentTween(c, Property::ImageFill, kX, {to, 0, 0}, d, "Fill");
}
Tween Tweener::AnchorPos(RectTransform* c, Vec2 to, float d) {
    return ComponentTween(c, Property::AnchoredPosition, kX | kY, {to.x, to.y, 0}, d, "AnchorPos");
}
Tween Tweener::AnchorPosX(RectTransform* c, float to, float d) {
    return ComponentTween(c, Property::AnchoredPosition, kX, {to, 0, 0}, d, "AnchorPosX");
}
Tween Tweener::AnchorPosY(RectTransform* c, float to, float d) {
    return ComponentTween(c, Property::AnchoredPosition, kY, {0, to, 0}, d, "AnchorPosY");
}

Tween Tweener::To(std::function<float()> getter, std::function<void(float)> setter, float to, float duration) {
    // Calling an empty std::function throws, and the first call would come only from a later
    // frame, so both are checked up front.
    if (!getter || !setter) {
        Log::Error("To without a getter and a setter; nothing moves");
        return {};
    }
    Node n;
    // The wrappers own the moved functions, but anything those hold by reference must outlive the
    // tween, as the getter runs at its start and the setter at every step.
    n.get = [g = std::move(getter)] { return Vec3{g(), 0, 0}; };
    n.set = [s = std::move(setter)](Vec3 v) { s(v.x); };
    n.to = {to, 0, 0};
    n.duration = CheckedDuration(duration, "To");
    return Start(std::move(n), "To");
}

Tween Tweener::To(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 to, float duration) {
    if (!getter || !setter) {
        Log::Error("To without a getter and a setter; nothing moves");
        return {};
    }
    Node n;
    n.get = std::move(getter);
    n.set = std::move(setter);
    n.to = to;
    n.duration = CheckedDuration(duration, "To");
    return Start(std::move(n), "To");
}

Tween Tweener::ShakePosition(Transform* t, float duration, float strength, int vibrato, float randomness,
                             bool snapping, bool fadeOut) {
    return ShakePosition(t, duration, Vec3{strength, strength, 0}, vibrato, randomness, snapping, fadeOut);
}

Tween Tweener::ShakePosition(Transform* t, float duration, Vec3 strength, int vibrato, float randomness,
                             bool snapping, bool fadeOut) {
    if (!CheckTarget(t, "ShakePosition")) return {};
    // Cleaned before the keys are made, as they depend on it too. OnTransform checks it again but
    // finds 0 or more, so a bad duration is logged once.
    duration = CheckedDuration(duration, "ShakePosition");
    // The offsets are worked out now, while the position they are added to is read when the shake
    // starts, so an object moved during a delay shakes about its new place.
    return KeyframeTween(t, Property::LocalPosition, kAll,
                         ShakeKeyframes(duration, strength, vibrato, randomness, fadeOut), duration, snapping,
                         "ShakePosition");
}

Tween Tweener::ShakeRotation(Transform* t, float duration, float strength, int vibrato, float randomness,
                             bool fadeOut) {
    return ShakeRotation(t, duration, Vec3{0, 0, strength}, vibrato, randomness, fadeOut);
}

Tween Tweener::ShakeRotation(Transform* t, float duration, Vec3 strength, int vibrato, float randomness,
                             bool fadeOut) {
    if (!CheckTarget(t, "ShakeRotation")) return {};
    duration = CheckedDuration(duration, "ShakeRotation");
    // These offsets are added to the start angles as they are, without the shortest-turn step that
    // ValueTween asks for.
    return KeyframeTween(t, Property::LocalEulerAngles, kAll,
                         ShakeKeyframes(duration, strength, vibrato, randomness, fadeOut), duration, false,
                         "ShakeRotation");
}

Tween Tweener::PunchPosition(Transform* t, Vec3 punch, float duration, int vibrato, float elasticity,
                             bool snapping) {
    if (!CheckTarget(t, "PunchPosition")) return {};
    duration = CheckedDuration(duration, "PunchPosition");
    return KeyframeTween(t, Property::LocalPosition, kAll, PunchKeyframes(punch, duration, vibrato, elasticity),
                         duration, snapping, "PunchPosition");
}

Tween Tweener::Path(Transform* t, std::vector<Vec3> waypoints, float duration, PathType type, int resolution) {
    if (!CheckTarget(t, "Path")) return {};
    // The waypoints leave out the starting point, which Capture supplies through Build, so a
    // single waypoint is enough for a path.
    if (waypoints.empty()) {
        Log::Error("Path without waypoints; nothing moves");
        return {};
    }
    Node n = OnTransform(t, Property::Position, kAll, duration, "Path");
    n.kind = NodeKind::Path;
    n.path = TweenPath(std::move(waypoints), type, resolution);
    return Start(std::move(n), "Path");
}

mi::Sequence Tweener::Sequence() {
    Node n;
    n.kind = NodeKind::Sequence;
    // No duration is set because Lock works it out from the items when the sequence first plays.
    // The mi:: is needed since Sequence alone names this method here.
    return mi::Sequence(Start(std::move(n), "Sequence").id());
}

// A sequence with any member on the target ends as a whole and counts as one, including members
// that animate other objects, unless SetTarget gave it a key of its own.
int Tweener::Kill(const GameObject* target, bool complete) { return KillKey(KeyOf(target), complete); }
int Tweener::Kill(const Component* target, bool complete) { return KillKey(KeyOf(target), complete); }
int Tweener::Kill(const Transform* target, bool complete) { return KillKey(KeyOf(target), complete); }

int Tweener::KillAll(bool complete) {
    TweenSystem* system = TweenSystem::Current();
    return system ? system->KillAll(complete) : 0;
}

// Also true while a tween is still waiting out its delay, and for a sequence whose member on this
// target hasn't been reached yet.
bool Tweener::IsTweening(const GameObject* target) { return TweeningKey(KeyOf(target)); }
bool Tweener::IsTweening(const Component* target) { return TweeningKey(KeyOf(target)); }
bool Tweener::IsTweening(const Transform* target) { return TweeningKey(KeyOf(target)); }

int Tweener::ActiveCount() {
    TweenSystem* system = TweenSystem::Current();
    return system ? system->ActiveCount() : 0;
}

}  // namespace mi
