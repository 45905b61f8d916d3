// The bottom bar as the first game's tutorial brings it in: dimmed and deaf to taps while
// it runs, the buttons it has shown standing out of the dimming, and the two windows of the
// bar whose steps wait for a press inside them.

#include "platform/engine/GameObject.h"
#include "ui/GameUI.h"

namespace mi {
namespace {

// The bottom bar fades to this while the tutorial runs, and takes no taps.
constexpr float kDimmedBottomPanelAlpha = 0.3f;

void StandOut(GameObject& button, bool standOut) {
    CanvasGroup* group = button.GetComponent<CanvasGroup>();
    if (group == nullptr) {
        if (!standOut) return;
        group = button.AddComponent<CanvasGroup>();
    }
    group->SetIgnoreParentGroups(standOut);
}

}  // namespace

void GameUI::SetBottomPanelDimmed(bool dimmed) {
    if (CanvasGroup* panel = bottomPanel.Get()) {
        panel->SetAlpha(dimmed ? kDimmedBottomPanelAlpha : 1.0f);
        panel->SetInteractable(!dimmed);
    }
    if (!dimmed) {
        for (const Ref<GameObject>* button : {&buttonUpgrade, &buttonBonus}) {
            if (GameObject* b = button->Get()) StandOut(*b, false);
        }
    }
}

void GameUI::StandOutOfBottomPanel(BarButton button, bool standOut) {
    const Ref<GameObject>& which = button == BarButton::Upgrade ? buttonUpgrade : buttonBonus;
    if (GameObject* b = which.Get()) StandOut(*b, standOut);
}

void GameUI::HideBonusWindow() {
    if (GameObject* shop = bonusWindow.Get()) shop->SetActive(false);
}

bool GameUI::IsBarWindowOpen(BarWindow window) const {
    const GameObject* w = (window == BarWindow::Shop ? bonusWindow : bonusTimeWindow).Get();
    return w != nullptr && w->activeSelf();
}

bool GameUI::IsBarWindowShown(BarWindow window) const {
    const GameObject* w = (window == BarWindow::Shop ? bonusWindow : bonusTimeWindow).Get();
    return w != nullptr && w->activeInHierarchy();
}

}  // namespace mi
