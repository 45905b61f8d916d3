/*
 * Turns raw finger reports into one phase per finger per frame. SetFinger changes the shared
 * finger list between frames, and BeginFrame then ages it: finished fingers are dropped, held-over
 * lifts and presses take effect, and scroll and back are cleared. The mouse queries read finger 0
 * from that same list, so mouse and touch readers agree within a frame.
 */
#include "platform/input/Input.h"

#include <algorithm>

#include "platform/engine/Log.h"

namespace mi {

int Input::touchCount() { return static_cast<int>(fingers_.size()); }

Touch Input::GetTouch(int index) {
    if (index < 0 || index >= touchCount()) {
        Log::ErrorF("Input::GetTouch(", index, ") with ", touchCount(), " touches");
        return {};
    }
    return fingers_[static_cast<size_t>(index)].touch;
}

// The pointer leads into the finger list, so it holds only until a finger is added or removed.
const Touch* Input::FindTouch(int fingerId) {
    Finger* f = Get(fingerId);
    return f ? &f->touch : nullptr;
}

Input::Finger* Input::Get(int fingerId) {
    for (Finger& f : fingers_) {
        if (f.touch.fingerId == fingerId) return &f;
    }
    return nullptr;
}

bool Input::GetMouseButton(int button) {
    if (button != 0) return false;
    const Finger* f = Get(0);
    return f && f->touch.phase != TouchPhase::Ended && f->touch.phase != TouchPhase::Canceled;
}

bool Input::GetMouseButtonDown(int button) {
    const Finger* f = button == 0 ? Get(0) : nullptr;
    return f && f->touch.phase == TouchPhase::Began;
}

bool Input::GetMouseButtonUp(int button) {
    const Finger* f = button == 0 ? Get(0) : nullptr;
    return f && (f->touch.phase == TouchPhase::Ended || f->touch.phase == TouchPhase::Canceled);
}

Vec3 Input::mousePosition() { return {pointerPosition_.x, pointerPosition_.y, 0}; }

Vec2 Input::mouseScrollDelta() { return scroll_; }
bool Input::GetBackDown() { return back_; }
void Input::PressBack() { back_ = true; }

namespace {
bool Over(const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; }
}  // namespace

void Input::BeginFrame() {
    // Lifted fingers stay for one frame so readers see the end. After this, a finger still over in
    // the loop below must have a press waiting.
    std::erase_if(fingers_, [](const Finger& f) { return Over(f.touch) && !f.pressAgain; });
    for (Finger& f : fingers_) {
        if (Over(f.touch)) {
            // The press that came right after the lift begins now.
            f.touch.phase = TouchPhase::Began;
            f.touch.position = f.pressAgainAt;
            f.touch.deltaPosition = {};
            f.lastFramePosition = f.pressAgainAt;
            // A second tap already lifted gets the same treatment as a first: Began this frame,
            // Ended the next.
            f.pendingUp = f.pressAgainLifted;
            f.pressAgain = f.pressAgainLifted = false;
            continue;
        }
        f.lastFramePosition = f.touch.position;
        f.touch.deltaPosition = {};
        if (f.pendingUp) {
            f.pendingUp = false;
            f.touch.phase = TouchPhase::Ended;
        } else {
            f.touch.phase = TouchPhase::Stationary;
        }
    }
    scroll_ = {};
    back_ = false;
}

void Input::SetFinger(int fingerId, bool down, Vec2 pos) {
    // Recorded even with no button down, so the hover position stays current.
    if (fingerId == 0) pointerPosition_ = pos;
    Finger* f = Get(fingerId);
    if (!f) {
        if (!down) return;
        Finger nf;
        nf.touch = {fingerId, pos, {}, TouchPhase::Began};
        nf.lastFramePosition = pos;
        fingers_.push_back(nf);
        return;
    }
    if (Over(f->touch)) {
        // Down again in the frame it was lifted: the new press starts next frame.
        if (down && !f->pressAgain) {
            f->pressAgain = true;
            f->pressAgainAt = pos;
            f->pressAgainLifted = false;
        } else if (f->pressAgain) {
            f->pressAgainLifted = !down;
        }
        return;
    }
    f->touch.position = pos;
    // Measured from the frame's start, not the last report: from x 10, reports at 14 and 17 give
    // 7, not 3.
    f->touch.deltaPosition = pos - f->lastFramePosition;
    if (!down) {
        if (f->touch.phase == TouchPhase::Began) {
            f->pendingUp = true;
        } else {
            f->touch.phase = TouchPhase::Ended;
        }
        return;
    }
    // Down, up and down again within the Began frame merge into one press, so the held-over lift
    // is dropped.
    f->pendingUp = false;
    if (f->touch.phase != TouchPhase::Began) {
        f->touch.phase = f->touch.deltaPosition == Vec2{} ? TouchPhase::Stationary : TouchPhase::Moved;
    }
}

void Input::SetPointer(bool down, Vec2 pos) { SetFinger(0, down, pos); }

void Input::AddScroll(Vec2 delta) { scroll_ = scroll_ + delta; }

// Fingers stay listed as Canceled until the next BeginFrame removes them. Clearing the waiting
// press is what lets that removal happen.
void Input::CancelAll() {
    for (Finger& f : fingers_) {
        f.touch.phase = TouchPhase::Canceled;
        f.pendingUp = false;
        f.pressAgain = f.pressAgainLifted = false;
    }
}

// Unlike CancelAll, fingers vanish without a final phase, so a reader holding one must notice its
// absence.
void Input::Reset() {
    fingers_.clear();
    pointerPosition_ = {};
    scroll_ = {};
    back_ = false;
}

}  // namespace mi
