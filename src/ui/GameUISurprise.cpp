// The gift's two windows: the gift window that opens on the tap, and the contents window
// that shows what the gift holds and claims it.

#include <string>

#include "board/Board.h"
#include "board/Generation.h"
#include "data/localization/LanguageManager.h"
#include "data/localization/TextId.h"
#include "events/SpecialElement.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "progress/CollectionController.h"
#include "progress/TutorialController.h"
#include "services/Sound.h"
#include "ui/GameUI.h"

namespace mi {
namespace {

void Show(const Ref<GameObject>& obj, bool shown) {
    if (GameObject* o = obj.Get()) o->SetActive(shown);
}

}  // namespace

void GameUI::OpenSurpriseWindow(SpecialElement* specialElement) {
    Show(surpriseWindow, true);
    Show(blackBackground, true);
    specialElementForWindow = Ref<SpecialElement>(specialElement);
    if (Image* picture = supriceIcon.Get()) {
        if (const SpriteRenderer* gift = specialElement != nullptr ? specialElement->icon.Get() : nullptr)
            picture->SetSprite(gift->sprite());
    }
    Sound::Play(SoundCue::GetSurprise);
    // The tutorial's gift is free: no word of an advertisement then.
    const Board* game = gameController.Get();
    Show(surpriseWindowAdvertisingText, game == nullptr || !game->flags.isTutorial);
}

void GameUI::CloseSurpriseWindow() {
    Show(surpriseWindow, false);
    Time::timeScale = 1;
    OpenTakeSurpriseWindow();
}

void GameUI::OpenTakeSurpriseWindow() {
    Show(takeSurpriseWindow, true);
    const Board* game = gameController.Get();
    // The tutorial gives its gift away: no video to watch, and nothing to decline.
    const bool free = game != nullptr && game->flags.isTutorial;
    Show(takeSurpriseAdIcon, !free);
    Show(takeSurpriseFreeIcon, free);
    Show(takeSurpriseLeave, !free);
    const Generation* generation = Generation::Instance();
    if (game == nullptr || generation == nullptr) return;
    const int32_t rank = generation->randomRang;
    if (Image* picture = mainIconTakeSurprise.Get()) {
        if (rank >= 0 && static_cast<size_t>(rank) < game->itemSprites.size()) {
            picture->SetSprite(game->itemSprites[static_cast<size_t>(rank)]);
            picture->SetNativeSize();
        } else {
            Log::ErrorF("GameUI: no picture for the gift's rank ", rank);
        }
    }
    WriteTakeSurpriseTitle();
}

void GameUI::WriteTakeSurpriseTitle() {
    const Board* game = gameController.Get();
    TextLabel* title = mainTitleTakeSurprise.Get();
    const Generation* generation = Generation::Instance();
    if (game == nullptr || generation == nullptr || title == nullptr) return;
    // The element's name by its collection entry's id (the rank itself without a collection).
    const int32_t rank = generation->randomRang;
    int32_t id = rank;
    if (const CollectionController* collection = CollectionController::Instance()) {
        if (rank >= 0 && static_cast<size_t>(rank) < collection->mainElements.size())
            id = collection->mainElements[static_cast<size_t>(rank)].id;
    }
    title->SetText(LanguageManager::Format(TextId("GIFT_COUNT"),
                                           LanguageManager::GetString("ELEMENT" + std::to_string(id)),
                                           generation->countGenerate));
}

// After a claim, and the way out of the contents window. A gift left unclaimed is gone
// with the windows: its position is given back, or it would stay taken by nothing.
void GameUI::CloseTakeSurpriseWindow() {
    Show(blackBackground, false);
    Show(takeSurpriseWindow, false);
    Show(surpriseWindow, false);
    if (gameController) {
        if (Generation* generation = Generation::Instance()) generation->isStopGenerate = false;
    }
    if (SpecialElement* gift = specialElementForWindow.Get()) {
        gift->ReleasePosition();
        Destroy(gift->gameObject());
    }
    specialElementForWindow = nullptr;
    // However the windows closed (a claim closes them too), the tutorial's gift has been
    // dealt with and the tutorial goes on.
    if (TutorialController* steps = tutorial.Get()) steps->GiveTutorialCue(TutorialCue::GiftTaken);
}

void GameUI::ActivateSurprise() {
    SpecialElement* gift = specialElementForWindow.Get();
    if (gift == nullptr) {
        Log::Error("GameUI: the contents window has no gift to claim");
        return;
    }
    gift->ActivateElement();
    Sound::Play(SoundCue::OpenSurprise);
    Log::Debug("Prevvv");
    Board* game = gameController.Get();
    if (game != nullptr && game->flags.isTutorial) {
        Log::Debug("Afterr");
        if (TutorialController* steps = tutorial.Get()) steps->GiveTutorialCue(TutorialCue::GiftTaken);
    }
}

}  // namespace mi
