/*
 * Plays a finger's gesture by feeding pointer states to the input, one per game frame. Each
 * gesture first projects its world points to screen pixels, and gives up with a reason before
 * touching the input if there is no main camera. It then holds the scripted mode while it runs its
 * down, move and lift frames, and ends by clearing the lifted finger.
 */
#include "app/driver/Gestures.h"

#include "platform/input/Input.h"
#include "platform/render/Camera.h"

namespace mi::gestures {
namespace {

// Board points lie at z = 0. On failure the output is left unset, so callers must check the
// result.
bool ToScreen(Vec2 world, Vec2& screen) {
    const Camera* cam = Camera::main();
    if (cam == nullptr) return false;
    const Vec3 s = cam->WorldToScreenPoint({world.x, world.y, 0});
    screen = {s.x, s.y};
    return true;
}

// The pointer is set before the callback, so the game sees this frame's finger and not the last
// one's.
void FingerFrame(const std::function<void()>& frame, bool down, Vec2 screen) {
    Input::BeginFrame();
    Input::SetPointer(down, screen);
    frame();
}

// The lift has been seen: the next frames start with no finger at all.
void Clear() { Input::BeginFrame(); }

// For the length of one gesture the fingers are the script's: a window's own frame start
// and its real mouse leave them as put down.
class ScriptedFingers {
public:
    // Tied to scope, so the mode is switched off even when a frame throws. It is switched off
    // rather than restored, so gestures must not be nested.
    ScriptedFingers() { Input::SetScripted(true); }
    ~ScriptedFingers() { Input::SetScripted(false); }
    ScriptedFingers(const ScriptedFingers&) = delete;
    ScriptedFingers& operator=(const ScriptedFingers&) = delete;
};

}  // namespace

// Runs moveFrames + 2 frames: down, the moves, the lift. With the default of 8 that is 10. Both
// ends are projected once, so a camera that moves during the drag doesn't bend the path.
std::string Drag(const std::function<void()>& frame, Vec2 fromWorld, Vec2 toWorld, int moveFrames) {
    Vec2 from, to;
    if (!ToScreen(fromWorld, from) || !ToScreen(toWorld, to))
        return "no camera tagged MainCamera in the scene";
    // Also keeps the division below from dividing by zero.
    if (moveFrames < 1) moveFrames = 1;
    ScriptedFingers scripted;
    FingerFrame(frame, true, from);
    // Starts at 1 because the down frame has already covered the start. From x = 100 to 180 in 8
    // moves, the first lands on 110 and the last on 180.
    for (int k = 1; k <= moveFrames; ++k) {
        const float t = static_cast<float>(k) / static_cast<float>(moveFrames);
        FingerFrame(frame, true, from + (to - from) * t);
    }
    FingerFrame(frame, false, to);
    Clear();
    return {};
}

std::string Tap(const std::function<void()>& frame, Vec2 world) {
    Vec2 screen;
    if (!ToScreen(world, screen)) return "no camera tagged MainCamera in the scene";
    ScriptedFingers scripted;
    FingerFrame(frame, true, screen);
    FingerFrame(frame, false, screen);
    Clear();
    return {};
}

std::string Swipe(const std::function<void()>& frame, const std::vector<Vec2>& worldPoints) {
    // Without this, back() below would be called on an empty vector.
    if (worldPoints.empty()) return {};
    std::vector<Vec2> screens(worldPoints.size());
    for (size_t i = 0; i < worldPoints.size(); ++i) {
        if (!ToScreen(worldPoints[i], screens[i])) return "no camera tagged MainCamera in the scene";
    }
    ScriptedFingers scripted;
    for (const Vec2& screen : screens) FingerFrame(frame, true, screen);
    FingerFrame(frame, false, screens.back());
    Clear();
    return {};
}

}  // namespace mi::gestures
