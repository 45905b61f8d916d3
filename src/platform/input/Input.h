#pragma once
// The pointer and touch state game code reads, once per frame. Whoever owns input (the
// automation driver, the window) feeds it before each frame:
//
//   Input::BeginFrame();                 // ages last frame's state
//   Input::SetPointer(down, screenPos);  // the mouse, which is also finger 0
//   Input::SetFinger(id, down, pos);     // any further finger (id >= 1)
//   Input::AddScroll(delta);             // wheel notches this frame
//   Input::PressBack();                  // Escape (a phone's back button) went down
//
// Positions are screen pixels, origin top-left, y down. A finger that goes down and up
// before a frame is seen still gets its Began frame: the lift is held over to the next
// frame, so a quick click is never lost. Likewise a finger that goes down again in the
// frame it was lifted in begins its new press in the next frame.

#include <vector>

#include "platform/engine/Math.h"

namespace mi {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;
    Vec2 deltaPosition;  // since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    // Fingers down this frame plus those lifted this frame (phase Ended), oldest first.
    static int touchCount();
    // Out of range gives a default Touch and logs.
    static Touch GetTouch(int index);
    // The touch of that finger this frame, if it is there.
    static const Touch* FindTouch(int fingerId);

    // Only button 0 (the primary pointer) exists.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // z is always 0, ready for Camera::ScreenToWorldPoint.
    static Vec3 mousePosition();
    static Vec2 mouseScrollDelta();
    // Escape on a keyboard, the back button of a phone: pressed since the last frame.
    static bool GetBackDown();

    // Feeding.
    static void BeginFrame();
    static void SetPointer(bool down, Vec2 screenPosition);
    static void SetFinger(int fingerId, bool down, Vec2 screenPosition);
    static void AddScroll(Vec2 delta);
    static void PressBack();
    // While a script feeds the fingers (the automation driver's drag, tap and swipe), the
    // window leaves the pointer alone: neither its frame start nor the real mouse may undo
    // what the script put down. The keys still come through.
    static bool scripted() { return scripted_; }
    static void SetScripted(bool scripted) { scripted_ = scripted; }

    // The window lost the pointer (focus gone): every finger ends as Canceled.
    static void CancelAll();
    // Forget everything (a new runtime, a test).
    static void Reset();

private:
    struct Finger {
        Touch touch;
        Vec2 lastFramePosition;
        bool pendingUp = false;  // lifted in the frame it went down
        // Down again after its lift in the same frame: the press that begins next frame,
        // where it began, and whether it was lifted again too.
        bool pressAgain = false;
        bool pressAgainLifted = false;
        Vec2 pressAgainAt;
    };
    static Finger* Get(int fingerId);

    static inline std::vector<Finger> fingers_;
    static inline Vec2 pointerPosition_;
    static inline Vec2 scroll_;
    static inline bool back_ = false;
    static inline bool scripted_ = false;
};

}  // namespace mi
