#include "ui/BackKey.h"

#include "platform/engine/GameObject.h"
#include "platform/input/Input.h"
#include "platform/render/Button.h"
#include "platform/render/Screen.h"
#include "platform/render/UiLayout.h"

namespace mi {

void BackKey::Update() {
    if (!Input::GetBackDown()) return;
    Runtime& rt = *gameObject()->runtime();
    if (Button* way = ui::TopCancelButton(rt)) {
        way->Click();
        return;
    }
    // Every window lays a backdrop over the board; where none is, the board is in view.
    const Vec2 screen = Screen::size();
    if (ui::RaycastAt(rt, {screen.x / 2, screen.y / 2}, screen) != nullptr) return;
    // Through the bottom bar's own button, so the tutorial's lock on the bar holds here too.
    if (Button* menu = Button::FindClickable("GameUI.OpenMenu")) menu->Click();
}

}  // namespace mi
