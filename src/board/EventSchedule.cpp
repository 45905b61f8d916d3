// The random board events: the four countdowns that roll for a gift, an offer pickup, the
// piggy bank and a thief, the first thief at 1000 money, and the operations that put an
// event object on a free position. What a claimed event does is in EventEffects.cpp.

#include <algorithm>
#include <vector>

#include "board/Element.h"
#include "board/Board.h"
#include "board/Generation.h"
#include "events/PiggyUI.h"
#include "events/SpecialElement.h"
#include "platform/analytics/Analytics.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "save/SaveSchedule.h"

namespace mi {
namespace {

// The tutorial keeps its gift off the board's last row and a half, where its own windows
// and pointing finger sit.
constexpr int32_t kTutorialGiftFreeTail = 8;

// Every countdown works alike: it falls with the frame time and, once at 0 or below (and no
// boss fight holds it due), is refilled to its period with the overshoot dropped. True in
// the frame it was refilled, when the event rolls.
bool CountdownDue(float& countdown, float period, bool isBossFight) {
    countdown -= Time::deltaTime;
    if (countdown > 0 || isBossFight) return false;
    countdown = period;
    return true;
}

std::vector<ElementProperty*> FreePositions(std::vector<ElementProperty>& board) {
    std::vector<ElementProperty*> free;
    for (ElementProperty& p : board) {
        if (!p.isLock) free.push_back(&p);
    }
    return free;
}

// The event object stands on `p` and knows its position through its Element.
GameObject* PlaceEventObject(ElementProperty& p, const Template& t, int32_t marker) {
    GameObject* obj = Instantiate(t, p.WorldPosition());
    if (obj == nullptr) return nullptr;
    p.isLock = true;
    p.typeElement = marker;
    p.instanceObject = obj;
    if (auto* element = obj->GetComponent<Element>()) {
        element->pos = &p;
    } else {
        Log::ErrorF("Board: the event object ", t.name, " has no Element; it cannot leave its position");
    }
    return obj;
}

}  // namespace

bool Board::RollFires(float probability) {
    const int r = Random::Range(0, 100);
    return probability >= static_cast<float>(r);
}

int32_t Board::SurpriseKindRoll() const {
    for (size_t kind = 0; kind < surpriceProbability.size(); ++kind) {
        if (RollFires(surpriceProbability[kind])) return static_cast<int32_t>(kind);
    }
    return -1;
}

// Only while no tutorial runs and no thief is on the board or fighting (the caller sees to
// that), in the order gift, offer pickup, piggy bank, thief.
void Board::EventCountdowns() {
    // No new gift while the last one's elements still land (on a full board they wait for
    // room): the countdown holds its roll until the drop is over.
    if (CountdownDue(timerSurprise, maxTimerSurprise, flags.isBossFight || (generation && generation->isSurpriseGenerate))) {
        const int32_t kind = SurpriseKindRoll();
        if (kind >= 0) SpecialGenerate(kind);
    }
    // The pickup and the piggy roll even while the double money runs: the chance is spent,
    // only the event is held back.
    if (CountdownDue(happyTimerDelay, happyTimeDelay, flags.isBossFight)) {
        if (RollFires(happyTimeProbability) && !isMoneyBonus) SpawnHappyTimeObject();
    }
    if (CountdownDue(piggyTimerDelay, piggyDelay, flags.isBossFight)) {
        // A flight already under way goes on; showing it again changes nothing.
        if (RollFires(piggyProbability) && !isMoneyBonus && piggyUI) piggyUI->gameObject()->SetActive(true);
    }
    if (CountdownDue(bossTimerDelay, bossDelay, flags.isBossFight)) {
        if (RollFires(bossProbability) && flags.thief == 0) SpawnBossOnBoard();
    }
}

int32_t Board::GiftPositionCount() const {
    const auto count = static_cast<int32_t>(elementsPositions.size());
    return flags.isTutorial ? std::max(count - kTutorialGiftFreeTail, 0) : count;
}

GameObject* Board::SpecialGenerate(int32_t specialElementsRang) {
    const int32_t allowed = GiftPositionCount();
    const auto tries = static_cast<int32_t>(elementsPositions.size());
    if (allowed <= 0) return nullptr;
    const Template* gift = nullptr;
    if (flags.isTutorial) {
        gift = &tutorialSpecialElement;
    } else if (specialElementsRang >= 0 && static_cast<size_t>(specialElementsRang) < specialElements.size()) {
        gift = &specialElements[static_cast<size_t>(specialElementsRang)];
    }
    if (gift == nullptr || !*gift) {
        Log::ErrorF("Board: no gift template for kind ", specialElementsRang);
        return nullptr;
    }
    // Random tries, as many as the board has positions: on a nearly full board they may all
    // miss, and then this roll brings no gift.
    for (int32_t t = 0; t < tries; ++t) {
        const int32_t index = Random::Range(0, allowed);
        if (elementsPositions[static_cast<size_t>(index)].isLock) continue;
        return PlaceGift(index, *gift);
    }
    return nullptr;
}

GameObject* Board::PlaceTutorialGift() {
    const int32_t allowed = GiftPositionCount();
    for (int32_t index = 0; index < allowed; ++index) {
        if (!elementsPositions[static_cast<size_t>(index)].isLock) return PlaceGift(index, tutorialSpecialElement);
    }
    return nullptr;
}

GameObject* Board::PlaceGift(int32_t index, const Template& gift) {
    ElementProperty& p = elementsPositions[static_cast<size_t>(index)];
    isSpecialGenerate = true;
    GameObject* obj = Instantiate(gift, p.WorldPosition());
    isSpecialGenerate = false;
    if (obj == nullptr) return nullptr;
    // A locked position marked -1 holds a gift. The mark is written, not left as it was: a
    // position an element was merged away from still carries that element's rank, and the
    // gift would be saved, and come back after a restart, as an element of that rank.
    p.isLock = true;
    p.typeElement = kNoElement;
    p.instanceObject = obj;
    if (auto* special = obj->GetComponent<SpecialElement>()) {
        special->placeNumber = index;
    } else {
        Log::ErrorF("Board: the gift template ", gift.name, " has no SpecialElement");
    }
    instantiateSpecialElement = obj;
    // A gift on the board comes back after a restart.
    SaveSchedule::MarkDirty(SavePart::Board);
    return obj;
}

void Board::SpawnBossOnBoard() {
    std::vector<ElementProperty*> free = FreePositions(elementsPositions);
    // Nowhere to stand: the thief escapes and the thief countdown may roll again.
    if (free.empty() || !thiefElement) {
        if (!thiefElement) Log::Error("Board: the scene has no thief template");
        flags.thief = 0;
        return;
    }
    ElementProperty& p = *free[static_cast<size_t>(Random::Range(0, static_cast<int>(free.size())))];
    PlaceEventObject(p, thiefElement, kThiefElement);
}

void Board::SpawnHappyTimeObject() {
    std::vector<ElementProperty*> free = FreePositions(elementsPositions);
    if (free.empty() || happyObject.empty()) return;
    ElementProperty& p = *free[static_cast<size_t>(Random::Range(0, static_cast<int>(free.size())))];
    const Template& pickup = happyObject[static_cast<size_t>(Random::Range(0, static_cast<int>(happyObject.size())))];
    if (PlaceEventObject(p, pickup, kPickupElement) == nullptr) return;
    happyTimerLife = happyObjectTimeLife;
}

// One life runs at a time: a second pickup restarts it, and its end takes away whichever
// pickup stands first on the board.
void Board::OfferPickupLife() {
    if (happyTimerLife <= 0 || IsBoardCoveredByGameWindow()) return;
    happyTimerLife -= Time::deltaTime;
    if (happyTimerLife > 0) return;
    for (ElementProperty& p : elementsPositions) {
        if (p.typeElement != kPickupElement) continue;
        p.isLock = false;
        p.typeElement = kNoElement;
        if (GameObject* obj = p.instanceObject.Get()) Destroy(obj);
        p.instanceObject = nullptr;
        break;
    }
}

// Runs in every state, the tutorial included: the first thief may come during it, but not
// while one of its windows shows, where it would cut into the step the window asks for,
// nor while another thief is about. It comes with the next change of the money after.
void Board::SendFirstThief() {
    if (isNotFirstBossFight || moneyScores < EndlessFloat(1000.0f)) return;
    if (IsTutorialWindowShown()) return;
    // One thief at a time: money crossing 1000 while another is about or fighting (an
    // offline offer taken then, a fight's win) waits for the next change after it.
    if (flags.thief != 0) return;
    SpawnBossOnBoard();
    isNotFirstBossFight = true;
    Analytics::ReportEvent("[Геймплей] Накопил 1k золота");
}

// A function of the level alone, like the generation period: taking 5 s x level off the
// period at every purchase added up past zero after a few levels, and a gift period of zero
// or less would roll for a gift every frame.
float Board::SurprisePeriod(int32_t level) const {
    return std::max(minTimerSurprise, sceneMaxTimerSurprise - kSurprisePeriodStep * static_cast<float>(level));
}

void Board::BonusTimerSurprise(int32_t level) {
    const float period = SurprisePeriod(level);
    timerSurprise = std::max(0.0f, timerSurprise - std::max(0.0f, maxTimerSurprise - period));
    maxTimerSurprise = period;
    MarkSaveDataDirty();
}

}  // namespace mi
