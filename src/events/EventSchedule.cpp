// The random board events: the four countdowns that roll for a gift, an offer pickup, the
// piggy bank and a thief, the first thief at 1000 money, and the operations that put an
// event object on a free position. What a claimed event does is in EventEffects.cpp.

#include "events/EventSchedule.h"

#include <algorithm>
#include <vector>

#include "board/Board.h"
#include "board/Element.h"
#include "board/Generation.h"
#include "board/SpawnRanks.h"
#include "events/PiggyUI.h"
#include "events/SpecialElement.h"
#include "platform/analytics/Analytics.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/store/SaveStore.h"
#include "save/SaveKeys.h"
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
        Log::ErrorF("EventSchedule: the event object ", t.name, " has no Element; it cannot leave its position");
    }
    return obj;
}

}  // namespace

bool EventSchedule::RollFires(float probability) {
    const int r = Random::Range(0, 100);
    return probability >= static_cast<float>(r);
}

int32_t EventSchedule::SurpriseKindRoll() const {
    for (size_t kind = 0; kind < surpriceProbability.size(); ++kind) {
        if (RollFires(surpriceProbability[kind])) return static_cast<int32_t>(kind);
    }
    return -1;
}

// Only while no tutorial runs and no thief is on the board or fighting (the caller sees to
// that), in the order gift, offer pickup, piggy bank, thief.
void EventSchedule::EventCountdowns() {
    Board* b = board.Get();
    if (b == nullptr) return;
    // No new gift while the last one's elements still land (on a full board they wait for
    // room): the countdown holds its roll until the drop is over.
    const Generation* gen = b->generation.Get();
    if (CountdownDue(timerSurprise, maxTimerSurprise, b->flags.isBossFight || (gen != nullptr && gen->isSurpriseGenerate))) {
        const int32_t kind = SurpriseKindRoll();
        if (kind >= 0) SpecialGenerate(kind);
    }
    // The pickup and the piggy roll even while the double money runs: the chance is spent,
    // only the event is held back.
    if (CountdownDue(happyTimerDelay, happyTimeDelay, b->flags.isBossFight)) {
        if (RollFires(happyTimeProbability) && !b->wallet.isMoneyBonus) SpawnHappyTimeObject();
    }
    if (CountdownDue(piggyTimerDelay, piggyDelay, b->flags.isBossFight)) {
        // A flight already under way goes on; showing it again changes nothing.
        if (RollFires(piggyProbability) && !b->wallet.isMoneyBonus && piggyUI) {
            piggyUI->gameObject()->SetActive(true);
        }
    }
    if (CountdownDue(bossTimerDelay, bossDelay, b->flags.isBossFight)) {
        if (RollFires(bossProbability) && b->flags.thief == 0) SpawnBossOnBoard();
    }
}

void EventSchedule::FillCountdowns() {
    timerSurprise = maxTimerSurprise;
    happyTimerDelay = happyTimeDelay;
    piggyTimerDelay = piggyDelay;
    bossTimerDelay = bossDelay;
}

int32_t EventSchedule::GiftPositionCount() const {
    const Board* b = board.Get();
    if (b == nullptr) return 0;
    const auto count = static_cast<int32_t>(b->elementsPositions.size());
    return b->flags.isTutorial ? std::max(count - kTutorialGiftFreeTail, 0) : count;
}

GameObject* EventSchedule::SpecialGenerate(int32_t specialElementsRang) {
    Board* b = board.Get();
    const int32_t allowed = GiftPositionCount();
    if (b == nullptr || allowed <= 0) return nullptr;
    const auto tries = static_cast<int32_t>(b->elementsPositions.size());
    const Template* gift = nullptr;
    if (b->flags.isTutorial) {
        gift = &tutorialSpecialElement;
    } else if (specialElementsRang >= 0 && static_cast<size_t>(specialElementsRang) < specialElements.size()) {
        gift = &specialElements[static_cast<size_t>(specialElementsRang)];
    }
    if (gift == nullptr || !*gift) {
        Log::ErrorF("EventSchedule: no gift template for kind ", specialElementsRang);
        return nullptr;
    }
    // Random tries, as many as the board has positions: on a nearly full board they may all
    // miss, and then this roll brings no gift.
    for (int32_t t = 0; t < tries; ++t) {
        const int32_t index = Random::Range(0, allowed);
        if (b->elementsPositions[static_cast<size_t>(index)].isLock) continue;
        return PlaceGift(index, *gift);
    }
    return nullptr;
}

GameObject* EventSchedule::PlaceTutorialGift() {
    const Board* b = board.Get();
    const int32_t allowed = GiftPositionCount();
    for (int32_t index = 0; index < allowed; ++index) {
        if (!b->elementsPositions[static_cast<size_t>(index)].isLock) return PlaceGift(index, tutorialSpecialElement);
    }
    return nullptr;
}

GameObject* EventSchedule::PlaceGift(int32_t index, const Template& gift) {
    ElementProperty& p = board->elementsPositions[static_cast<size_t>(index)];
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
        Log::ErrorF("EventSchedule: the gift template ", gift.name, " has no SpecialElement");
    }
    instantiateSpecialElement = obj;
    // A gift on the board comes back after a restart.
    SaveSchedule::MarkDirty(SavePart::Board);
    return obj;
}

// The board has already freed the position for it.
void EventSchedule::PlaceSavedGift(int32_t index) {
    const Board* b = board.Get();
    if (b == nullptr || index < 0 || static_cast<size_t>(index) >= b->elementsPositions.size()) return;
    if (specialElements.empty() || !specialElements[0] || PlaceGift(index, specialElements[0]) == nullptr) {
        Log::ErrorF("EventSchedule: the gift saved at position ", index, " cannot be made again");
    }
}

void EventSchedule::SpawnBossOnBoard() {
    Board* b = board.Get();
    if (b == nullptr) return;
    std::vector<ElementProperty*> free = FreePositions(b->elementsPositions);
    // Nowhere to stand: the thief escapes and the thief countdown may roll again.
    if (free.empty() || !thiefElement) {
        if (!thiefElement) Log::Error("EventSchedule: the scene has no thief template");
        b->flags.thief = 0;
        return;
    }
    ElementProperty& p = *free[static_cast<size_t>(Random::Range(0, static_cast<int>(free.size())))];
    PlaceEventObject(p, thiefElement, kThiefElement);
}

void EventSchedule::SpawnHappyTimeObject() {
    Board* b = board.Get();
    if (b == nullptr) return;
    std::vector<ElementProperty*> free = FreePositions(b->elementsPositions);
    if (free.empty() || happyObject.empty()) return;
    ElementProperty& p = *free[static_cast<size_t>(Random::Range(0, static_cast<int>(free.size())))];
    const Template& pickup = happyObject[static_cast<size_t>(Random::Range(0, static_cast<int>(happyObject.size())))];
    if (PlaceEventObject(p, pickup, kPickupElement) == nullptr) return;
    happyTimerLife = happyObjectTimeLife;
}

// One life runs at a time: a second pickup restarts it, and its end takes away whichever
// pickup stands first on the board.
void EventSchedule::OfferPickupLife() {
    Board* b = board.Get();
    if (b == nullptr || happyTimerLife <= 0 || b->IsBoardCoveredByGameWindow()) return;
    happyTimerLife -= Time::deltaTime;
    if (happyTimerLife > 0) return;
    for (ElementProperty& p : b->elementsPositions) {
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
void EventSchedule::SendFirstThief() {
    const Board* b = board.Get();
    if (b == nullptr || isNotFirstBossFight || b->wallet.moneyScores < EndlessFloat(1000.0f)) return;
    if (b->IsTutorialWindowShown()) return;
    // One thief at a time: money crossing 1000 while another is about or fighting (an
    // offline offer taken then, a fight's win) waits for the next change after it.
    if (b->flags.thief != 0) return;
    SpawnBossOnBoard();
    isNotFirstBossFight = true;
    Analytics::ReportEvent("[Геймплей] Накопил 1k золота");
}

// A function of the level alone, like the generation period: taking 5 s x level off the
// period at every purchase added up past zero after a few levels, and a gift period of zero
// or less would roll for a gift every frame.
float EventSchedule::SurprisePeriod(int32_t level) const {
    return std::max(minTimerSurprise, sceneMaxTimerSurprise - kSurprisePeriodStep * static_cast<float>(level));
}

void EventSchedule::BonusTimerSurprise(int32_t level) {
    const float period = SurprisePeriod(level);
    timerSurprise = std::max(0.0f, timerSurprise - std::max(0.0f, maxTimerSurprise - period));
    maxTimerSurprise = period;
    if (Board* b = board.Get()) b->MarkSaveDataDirty();
}

// Written with the board's own keys, and like them not while the first game's tutorial
// runs (the board sees to that).
void EventSchedule::SaveKeys() const {
    SaveStore::Save(keys::kMaxTimerSurprise, maxTimerSurprise);
    SaveStore::Save(keys::kIsNotFirstBossFight, isNotFirstBossFight);
}

void EventSchedule::LoadKeys() {
    maxTimerSurprise = SaveStore::Load(keys::kMaxTimerSurprise, maxTimerSurprise);
    // Upgrade 3 keeps the gift period between its floor and the scene's period. One outside
    // (a damaged save, or the old running sum that fell below zero and rolled a gift every
    // frame) becomes the period of the upgrade's level.
    if (!(maxTimerSurprise >= minTimerSurprise && maxTimerSurprise <= sceneMaxTimerSurprise)) {
        const Board* b = board.Get();
        const SpawnRanks* ranks = b != nullptr ? b->spawnRanks.Get() : nullptr;
        const float period = SurprisePeriod(ranks != nullptr ? ranks->GiftLevel() : 0);
        Log::ErrorF("EventSchedule: saved gift period ", maxTimerSurprise, " s is outside ", minTimerSurprise,
                    " to ", sceneMaxTimerSurprise, " s; using ", period, " s");
        maxTimerSurprise = period;
    }
    isNotFirstBossFight = SaveStore::Load(keys::kIsNotFirstBossFight, false);
}

}  // namespace mi
