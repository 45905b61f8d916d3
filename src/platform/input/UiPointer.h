#pragma once
// Presses, drags and wheel turns of the primary pointer on interface controls, for play
// in a window: a button clicks when the pointer lifts over the button it went down on; a
// slider follows the pointer while held; a scroll view scrolls with a drag or the wheel.
// Place one in a scene with canvases. The automation driver does not go through it: it
// presses buttons by their binding (Button::FindClickable).

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"

namespace mi {

class Button;
class ScrollView;
class Slider;

class UiPointer : public Component {
public:
    // Screen pixels a press may travel and still count as a click rather than a scroll.
    float dragThreshold = 10;

    void Update() override;
    void OnDisable() override;

private:
    void Down(Vec2 at);
    void Held(Vec2 at, Vec2 delta);
    void Up(Vec2 at);
    void SlideTo(Slider* slider, Vec2 at) const;
    void Release();

    Ref<Button> pressed_;
    Ref<Slider> slider_;
    Ref<ScrollView> scroll_;
    Vec2 downAt_;
    bool dragging_ = false;
};

}  // namespace mi
