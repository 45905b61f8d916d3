#include "events/SpecialElement.h"

#include <algorithm>

#include "board/Board.h"
#include "board/Generation.h"
#include "events/EventSchedule.h"
#include "events/Wobble.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/tween/Tweener.h"
#include "save/SaveSchedule.h"

namespace mi {
namespace {

// The highest rank discovered, never below the spawn rank.
int32_t HighestDiscoveredRank(const Board& game) {
    const EventSchedule* schedule = EventSchedule::Instance();
    const int32_t highest =
        schedule != nullptr && schedule->highestDiscoveredRank ? schedule->highestDiscoveredRank() : -1;
    return std::max(highest, game.CurrentElementsRang());
}

// An earlier gift's elements are still landing.
bool GiftDropLands() {
    const Generation* generation = Generation::Instance();
    return generation != nullptr && generation->isSurpriseGenerate;
}

}  // namespace

void SpecialElement::Start() {
    Board* game = Board::Instance();
    if (game == nullptr) return;
    if (elementRank == -1) {
        elementRank = HighestDiscoveredRank(*game);
    } else if (elementRank == 0) {
        elementRank = game->CurrentElementsRang();
    }
    // A gift of a rank with no picture would deliver elements nobody can see or merge.
    elementRank = std::clamp(elementRank, int32_t{0}, std::max(game->maxElementsRang - 1, int32_t{0}));
    liveTime = specialTimer;
    count = Random::Range(kMinCount, kMaxCount + 1);
    // While an earlier gift's elements still land, the game's gift rank and count are that
    // drop's: a gift coming then (or put there by QA) must not turn the rest into its own.
    // The gift's windows take its rank and count when they open.
    Generation* generation = Generation::Instance();
    if (generation != nullptr && !generation->isSurpriseGenerate) {
        generation->countGenerate = count;
        generation->randomRang = elementRank;
    }
    Anim();
}

void SpecialElement::Anim() {
    SpriteRenderer* r = icon.Get();
    if (r == nullptr) return;
    Wobble(r->transform(), rot, rotTime, yScaleUp, yScaleBase, gameObject());
}

// A tutorial gift waits for the player however long it takes; any gift waits while a
// window the game opened by itself covers it, and while an earlier gift's elements land.
void SpecialElement::Update() {
    const Board* game = Board::Instance();
    if (game == nullptr || game->flags.isTutorial || game->IsBoardCoveredByGameWindow() || GiftDropLands())
        return;
    liveTime -= Time::deltaTime;
    if (liveTime > 0) return;
    ReleasePosition();
    Destroy(gameObject());
}

void SpecialElement::OnEnable() {
    if (EventSchedule* schedule = EventSchedule::Instance()) schedule->giftShown.Emit(this);
}

void SpecialElement::OnDisable() {
    Tweener::Kill(gameObject());
    if (SpriteRenderer* r = icon.Get()) Tweener::Kill(r->transform());
    if (EventSchedule* schedule = EventSchedule::Instance()) schedule->giftHidden.Emit(this);
}

bool SpecialElement::ShownAsGift() const {
    const Board* game = Board::Instance();
    if (game == nullptr || placeNumber < 0 || static_cast<size_t>(placeNumber) >= game->elementsPositions.size())
        return false;
    const ElementProperty& p = game->elementsPositions[static_cast<size_t>(placeNumber)];
    return p.isLock && p.instanceObject.Get() == gameObject();
}

void SpecialElement::ReleasePosition() {
    if (!ShownAsGift()) return;
    Board* game = Board::Instance();
    ElementProperty& p = game->elementsPositions[static_cast<size_t>(placeNumber)];
    p.isLock = false;
    p.instanceObject = nullptr;
    elementProperty = p;
    // Taken or given up, it does not come back.
    SaveSchedule::MarkDirty(SavePart::Board);
}

// The gift leaves the board while its windows show: hidden, so its life and its bar stop,
// but kept, since the windows claim through it. Closing the windows ends it for good.
// Not while an earlier gift's elements still land: a claim then would start its own drop
// over the one left, and the elements paid for before were gone. The gift waits meanwhile.
void SpecialElement::OpenSurpriseWindow() {
    if (GiftDropLands()) return;
    Board* game = Board::Instance();
    if (Generation* generation = Generation::Instance()) {
        generation->randomRang = elementRank;
        generation->countGenerate = count;
    }
    EventSchedule* schedule = EventSchedule::Instance();
    if (schedule != nullptr) schedule->giftOpened.Emit(this);
    gameObject()->SetActive(false);
    if (schedule != nullptr) schedule->giftLeftForWindows.Emit();
}

void SpecialElement::ActivateElement() {
    Board* game = Board::Instance();
    if (game == nullptr) return;
    if (game->flags.isTutorial) {
        ReleasePosition();
        if (Generation* generation = Generation::Instance()) generation->SpecialGenerate1(elementRank);
        if (EventSchedule* schedule = EventSchedule::Instance()) schedule->giftClaimed.Emit();
        return;
    }
    // With no advertisement to show the position is given back; the windows stay, and the
    // player may try again or leave.
    if (!AdService::IsReady(kRewardedPlacement)) {
        ReleasePosition();
        return;
    }
    const Ref<SpecialElement> self(this);
    AdService::Show(kRewardedPlacement, [self](ShowResult result) {
        if (SpecialElement* gift = self.Get()) gift->HandleShowResult(result);
    });
}

void SpecialElement::HandleShowResult(ShowResult result) {
    ReleasePosition();
    Board* game = Board::Instance();
    EventSchedule* schedule = EventSchedule::Instance();
    if (game == nullptr) return;
    if (result == ShowResult::Finished) {
        if (Generation* generation = Generation::Instance()) generation->SpecialGenerate1(elementRank);
        if (schedule != nullptr) schedule->giftClaimed.Emit();
        game->wallet.AddMoney(game->wallet.moneyScores * 0.01f, 1);
        return;
    }
    // Not watched to the end: the contents window again, to try once more.
    if (schedule != nullptr) schedule->giftViewNotFinished.Emit();
}

void SpecialElement::ActivateTutorialFinger() {
    if (GameObject* finger = tutorialFinger.Get()) finger->SetActive(true);
}

}  // namespace mi
