#include "platform/input/UiPointer.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/input/Input.h"
#include "platform/render/Button.h"
#include "platform/render/Canvas.h"
#include "platform/render/Screen.h"
#include "platform/render/ScrollView.h"
#include "platform/render/Slider.h"
#include "platform/render/UiLayout.h"

namespace mi {
namespace {

// The nearest enabled T on the object or above it.
template <class T>
T* Above(GameObject* obj) {
    for (Transform* t = obj ? obj->transform() : nullptr; t; t = t->parent()) {
        if (T* c = t->gameObject()->GetComponent<T>(); c && c->isActiveAndEnabled()) return c;
    }
    return nullptr;
}

// Screen pixels to canvas units of the canvas the object is on, y turned to point up.
Vec2 ToCanvasDelta(GameObject* obj, Vec2 screenDelta) {
    Canvas* canvas = ui::RootCanvas(obj);
    float k = canvas ? canvas->ScaleFactor(Screen::size()) : 1.0f;
    return {screenDelta.x / k, -screenDelta.y / k};
}

}  // namespace

void UiPointer::Update() {
    const Touch* t = Input::FindTouch(0);
    if (t) {
        switch (t->phase) {
            case TouchPhase::Began:
                Down(t->position);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                Held(t->position, t->deltaPosition);
                break;
            case TouchPhase::Ended:
                Up(t->position);
                break;
            case TouchPhase::Canceled:
                Release();
                break;
        }
    }
    Vec2 wheel = Input::mouseScrollDelta();
    if (wheel.y != 0 && !t) {
        GameObject* hit =
            ui::RaycastAt(*gameObject()->runtime(), Input::mousePosition().xy(), Screen::size());
        if (ScrollView* view = Above<ScrollView>(hit))
            view->ScrollBy({0, -wheel.y * view->scrollSensitivity});
    }
}

void UiPointer::Down(Vec2 at) {
    Release();
    GameObject* hit = ui::RaycastAt(*gameObject()->runtime(), at, Screen::size());
    if (!hit) return;
    downAt_ = at;
    dragging_ = false;
    if (Slider* s = Above<Slider>(hit);
        s && s->interactable() && CanvasGroup::EffectiveInteractable(s->gameObject())) {
        slider_ = s;
        SlideTo(s, at);
        return;
    }
    scroll_ = Above<ScrollView>(hit);
    if (Button* b = ui::ButtonFor(hit); b && b->IsClickable()) {
        pressed_ = b;
        b->SetPressed(true);
    }
}

void UiPointer::Held(Vec2 at, Vec2 delta) {
    if (Slider* s = slider_.Get()) {
        SlideTo(s, at);
        return;
    }
    if (!dragging_ && (at - downAt_).Length() > dragThreshold && scroll_) {
        // The press became a scroll: the button under it no longer clicks.
        dragging_ = true;
        if (Button* b = pressed_.Get()) b->SetPressed(false);
        pressed_ = nullptr;
    }
    if (ScrollView* view = scroll_.Get(); view && dragging_)
        view->ScrollBy(ToCanvasDelta(view->gameObject(), delta));
    // Pressed looks only while the pointer is on it: slid off, a lift would not click.
    if (Button* b = pressed_.Get()) {
        b->SetPressed(ui::ButtonFor(ui::RaycastAt(*gameObject()->runtime(), at, Screen::size())) == b);
    }
}

void UiPointer::Up(Vec2 at) {
    Button* b = pressed_.Get();
    Release();
    if (!b) return;
    // A click needs the lift over the same button the press began on.
    GameObject* hit = ui::RaycastAt(*gameObject()->runtime(), at, Screen::size());
    if (ui::ButtonFor(hit) == b) b->Click();
}

void UiPointer::SlideTo(Slider* s, Vec2 at) const {
    Rect r = ui::ScreenRect(s->gameObject(), Screen::size());
    if (r.width <= 0) return;
    // Along the track the knob is drawn on, so the knob stays under the finger.
    const ui::SliderParts parts = ui::SliderLayout(r);
    s->SetNormalizedValue(std::clamp((at.x - parts.trackX) / parts.trackWidth, 0.0f, 1.0f));
}

void UiPointer::Release() {
    if (Button* b = pressed_.Get()) b->SetPressed(false);
    pressed_ = nullptr;
    slider_ = nullptr;
    scroll_ = nullptr;
    dragging_ = false;
}

void UiPointer::OnDisable() { Release(); }

}  // namespace mi
