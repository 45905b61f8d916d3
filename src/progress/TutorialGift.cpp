// The tutorial's gift: step 7 places it (not yet to be taken) and step 8 lets the player take
// it, with its finger pointing. On a board with no free position for it the tutorial waits
// at step 7 and places it on the first free allowed position as soon as there is one.

#include "board/Board.h"
#include "board/TouchSelectable.h"
#include "events/EventSchedule.h"
#include "events/SpecialElement.h"
#include "platform/engine/Log.h"
#include "progress/TutorialController.h"

namespace mi {
namespace {

void SelectableOn(GameObject* gift, bool on) {
    if (gift == nullptr) return;
    if (auto* selectable = gift->GetComponent<TouchSelectable>()) selectable->SetEnabled(on);
}

}  // namespace

bool TutorialController::PlaceTutorialGiftForStep() {
    if (!waitingTutorialGift_) Log::Debug("SpawnSURPTISEEE");
    // The random tries first, as every gift is placed; then the first free allowed position.
    EventSchedule* schedule = EventSchedule::Instance();
    GameObject* gift = schedule != nullptr ? schedule->SpecialGenerate(0) : nullptr;
    if (gift == nullptr && schedule != nullptr) gift = schedule->PlaceTutorialGift();
    if (gift == nullptr) {
        if (!waitingTutorialGift_) Log::Info("TutorialController: no free position for the tutorial's gift yet; waiting");
        waitingTutorialGift_ = true;
        return false;
    }
    waitingTutorialGift_ = false;
    schedule->instantiateSpecialElement = gift;
    SelectableOn(gift, false);
    return true;
}

void TutorialController::PointAtTutorialGift() {
    const EventSchedule* schedule = EventSchedule::Instance();
    GameObject* gift = schedule != nullptr ? schedule->instantiateSpecialElement.Get() : nullptr;
    SelectableOn(gift, true);
    if (gift == nullptr) return;
    if (auto* special = gift->GetComponent<SpecialElement>()) special->ActivateTutorialFinger();
}

void TutorialController::GiftLeftForWindows() {
    const Board* b = board.Get();
    if (b == nullptr || !b->flags.isTutorial) return;
    if (GameObject* card = windowTutorialStep7.Get()) card->SetActive(false);
}

}  // namespace mi
