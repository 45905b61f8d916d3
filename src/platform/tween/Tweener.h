#pragma once
// The game's tweening facility: animations of positions, scales, rotations and alphas over
// a duration with easing, sequences, loops, shakes, punches, paths, completion callbacks
// and kill by target. It works through the TweenSystem made next to the Runtime (see
// TweenSystem.h); with none, every call logs an error and returns a handle that does nothing.
//
// A tween starts from the value its target has when it first moves (for a sequence member:
// when the sequence reaches it) and eases with OutQuad unless told otherwise. Durations are
// seconds of scaled frame time unless the tween says SetUpdate(..., true).
//
// Kill, IsTweening and the "target" of a tween mean the scene object it animates: a tween
// of a transform, a renderer or any other component of one object all belong to that
// object. SetTarget names another object instead.

#include <functional>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenPath.h"

namespace mi {

class CanvasGroup;
class Component;
class GameObject;
class Image;
class RectTransform;
class SpriteRenderer;
class TextLabel;
class TextMesh;
class Transform;

class Tweener {
public:
    // World position.
    static Tween Move(Transform* target, Vec3 to, float duration);
    static Tween MoveX(Transform* target, float to, float duration);
    static Tween MoveY(Transform* target, float to, float duration);
    // Position relative to the parent.
    static Tween LocalMove(Transform* target, Vec3 to, float duration);
    static Tween LocalMoveX(Transform* target, float to, float duration);
    static Tween LocalMoveY(Transform* target, float to, float duration);
    // Local scale; the float form scales all three axes alike.
    static Tween Scale(Transform* target, Vec3 to, float duration);
    static Tween Scale(Transform* target, float to, float duration);
    static Tween ScaleX(Transform* target, float to, float duration);
    static Tween ScaleY(Transform* target, float to, float duration);
    // Euler angles in degrees, each axis the short way round (350 to 10 turns by 20); the
    // float forms turn about z, the only axis that shows on the 2D board.
    static Tween Rotate(Transform* target, Vec3 to, float duration);
    static Tween Rotate(Transform* target, float z, float duration);
    static Tween LocalRotate(Transform* target, Vec3 to, float duration);
    static Tween LocalRotate(Transform* target, float z, float duration);

    // Alpha of a renderer, a text, an image or a whole canvas group; the colour stays.
    static Tween Fade(SpriteRenderer* target, float to, float duration);
    static Tween Fade(TextLabel* target, float to, float duration);
    static Tween Fade(TextMesh* target, float to, float duration);
    static Tween Fade(Image* target, float to, float duration);
    static Tween Fade(CanvasGroup* target, float to, float duration);
    // How much of a filled image shows, 0..1.
    static Tween Fill(Image* target, float to, float duration);
    // Anchored position of an interface object, in canvas units.
    static Tween AnchorPos(RectTransform* target, Vec2 to, float duration);
    static Tween AnchorPosX(RectTransform* target, float to, float duration);
    static Tween AnchorPosY(RectTransform* target, float to, float duration);

    // Anything else, through a getter and a setter. Such a tween belongs to no object: give
    // it one with SetTarget, or make sure the setter stays safe to call until it ends.
    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float to, float duration);
    static Tween To(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 to, float duration);

    // Shakes about the local position or local rotation the target has when the shake
    // starts, and ends exactly there. strength bounds the offset on each axis; a float
    // strength shakes x and y for a position and z for a rotation. vibrato is jumps a
    // second, randomness the degrees each jump may turn away from straight back, snapping
    // rounds to whole units, fadeOut shrinks the jumps towards the end. Linear unless eased.
    static Tween ShakePosition(Transform* target, float duration, float strength = 1, int vibrato = 10,
                               float randomness = 90, bool snapping = false, bool fadeOut = true);
    static Tween ShakePosition(Transform* target, float duration, Vec3 strength, int vibrato = 10,
                               float randomness = 90, bool snapping = false, bool fadeOut = true);
    static Tween ShakeRotation(Transform* target, float duration, float strength = 90, int vibrato = 10,
                               float randomness = 90, bool fadeOut = true);
    static Tween ShakeRotation(Transform* target, float duration, Vec3 strength, int vibrato = 10,
                               float randomness = 90, bool fadeOut = true);
    // Knocks the local position out by punch and lets it swing back to where it started:
    // vibrato swings a second, elasticity 0..1 how far each swings past the start.
    static Tween PunchPosition(Transform* target, Vec3 punch, float duration, int vibrato = 10,
                               float elasticity = 1, bool snapping = false);

    // Flies the world position from where it is through the waypoints, at constant speed.
    static Tween Path(Transform* target, std::vector<Vec3> waypoints, float duration,
                      PathType type = PathType::Linear, int resolution = 10);

    // An empty sequence to Append, Join and Insert into (Tween.h).
    static mi::Sequence Sequence();

    // Ends every tween of the target; complete = true first puts each on its end values and
    // runs its completion callbacks. Returns how many ended.
    static int Kill(const GameObject* target, bool complete = false);
    static int Kill(const Component* target, bool complete = false);
    static int Kill(const Transform* target, bool complete = false);
    static int KillAll(bool complete = false);
    static bool IsTweening(const GameObject* target);
    static bool IsTweening(const Component* target);
    static bool IsTweening(const Transform* target);

    // Tweens and sequences playing or waiting (members of sequences not counted).
    static int ActiveCount();
};

}  // namespace mi
