#include <algorithm>
#include <string>

#include "app/scene/GameController.h"
#include "app/scene/InterfaceParts.h"
#include "progress/PointingFinger.h"
#include "progress/TutorialController.h"
#include "ui/GameUI.h"
#include "upgrades/BonusController.h"

namespace mi {
namespace {

using Side = PointingFinger::Side;

// A window without a finger node is skipped. A null target is still stored on the new component.
void PointAt(const BuiltWindow& w, int window, GameObject* target, Side side) {
    GameObject* finger = w.Find("windowTutorialStep" + std::to_string(window) + "/finger");
    if (finger == nullptr) return;
    auto* pointing = finger->AddComponent<PointingFinger>();
    pointing->target = Ref<GameObject>(target);
    pointing->side = side;
}

// Passes a missing control on as a null target, so callers need no check of their own.
GameObject* ObjectOf(Component* c) { return c != nullptr ? c->gameObject() : nullptr; }

// The child of `canvas` that holds `obj`, or nullptr.
Transform* WindowOn(Transform* canvas, GameObject* obj) {
    for (Transform* t = obj != nullptr ? obj->transform() : nullptr; t != nullptr; t = t->parent()) {
        if (t->parent() == canvas) return t;
    }
    return nullptr;
}

}  // namespace

void WireTutorialWindows(Runtime& rt, Transform* canvas, const UiStyle& style, const UiOperations& ops,
                         const InterfaceTargets& t) {
    const BuiltWindow w = BuildWindow(rt, "tutorial_windows.json", canvas, style, ops);
    if (TutorialController* tutorial = t.game.tutorial.Get()) {
        Ref<GameObject>* cards[] = {
            &tutorial->windowTutorialStep1,  &tutorial->windowTutorialStep2,  &tutorial->windowTutorialStep3,
            &tutorial->windowTutorialStep4,  &tutorial->windowTutorialStep5,  &tutorial->windowTutorialStep6,
            &tutorial->windowTutorialStep7,  &tutorial->windowTutorialStep8,  &tutorial->windowTutorialStep9,
            &tutorial->windowTutorialStep10, &tutorial->windowTutorialStep11, &tutorial->windowTutorialStep12,
            &tutorial->windowTutorialStep13, &tutorial->windowTutorialStep14,
        };
        for (size_t i = 0; i < std::size(cards); ++i) {
            *cards[i] = w.Object("windowTutorialStep" + std::to_string(i + 1));
        }
        // The bottom bar it brings in is the window manager's.
        tutorial->windows = InterfaceRef<TutorialWindows>(&t.gameUI);
    }
    // The cards lie over the shop and the booster window, which they point into, and under
    // every window built after those: what a fight, a booster's note, the money offers or a
    // new element ask the player to press is never under a card.
    const Transform* boosters = WindowOn(canvas, t.gameUI.bonusTimeWindow.Get());
    const Transform* shop = WindowOn(canvas, t.gameUI.bonusWindow.Get());
    if (GameObject* root = w.root(); root != nullptr && boosters != nullptr && shop != nullptr) {
        root->transform()->SetSiblingIndex(std::max(boosters->GetSiblingIndex(), shop->GetSiblingIndex()) + 1);
    }

    // The fingers point at the controls the windows name: the bottom bar's first two
    // buttons, the spawn-rank buy button and the double-money button.
    PointAt(w, 10, t.gameUI.buttonUpgrade.Get(), Side::Above);
    PointAt(w, 12, t.gameUI.buttonBonus.Get(), Side::Above);
    if (BonusController* bonus = t.bonus) {
        const auto spawnRank = static_cast<size_t>(BonusController::kSpawnRankUpgrade);
        if (spawnRank < bonus->bonusBtns.size()) {
            PointAt(w, 11, ObjectOf(bonus->bonusBtns[spawnRank].Get()), Side::Below);
        }
        PointAt(w, 13, ObjectOf(bonus->btnMoneyBonus.Get()), Side::Below);
    }
}

}  // namespace mi
