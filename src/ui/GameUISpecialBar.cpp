// The life bar of the gift on the board: the gift registers itself when it appears and
// switches the bar off when it goes; while it shows, the bar is the life left.

#include "events/SpecialElement.h"
#include "ui/GameUI.h"

namespace mi {

namespace {
// The bar is full at a gift's default life, whatever life a gift was given.
constexpr float kFullBarSeconds = 10;
}  // namespace

void GameUI::GetSpecialElement(SpecialElement* element) {
    currentSpecialElement = Ref<SpecialElement>(element);
    OffSpecialElement(true);
}

void GameUI::OffSpecialElement(bool isActive) {
    GameObject* panel = specialElementPanel.Get();
    if (panel == nullptr) return;
    panel->SetActive(isActive);
    isSpecialElement = isActive;
}

void GameUI::UpdateSpecialBar() {
    if (!isSpecialElement) return;
    const SpecialElement* element = currentSpecialElement.Get();
    Image* bar = barSpecialElement.Get();
    if (element == nullptr || bar == nullptr) return;
    bar->SetFillAmount(element->liveTime / kFullBarSeconds);
}

}  // namespace mi
