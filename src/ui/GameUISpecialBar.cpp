// The life bar of the gift on the board: it shows the gift that appeared last and goes off
// when that gift goes; while it shows, the bar is the life left.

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

// With two gifts on the board the bar shows the newer one; the older one leaving must not
// switch it off.
void GameUI::LoseSpecialElement(const SpecialElement* element) {
    if (currentSpecialElement.Is(element) || !currentSpecialElement) OffSpecialElement(false);
}

void GameUI::UpdateSpecialBar() {
    if (!isSpecialElement) return;
    const SpecialElement* element = currentSpecialElement.Get();
    Image* bar = barSpecialElement.Get();
    if (element == nullptr || bar == nullptr) return;
    bar->SetFillAmount(element->liveTime / kFullBarSeconds);
}

}  // namespace mi
