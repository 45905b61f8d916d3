// New elements: the generation countdown with its spawn bar, the gift drop, the queues of
// ranks waiting for a free position, and raising ranks when the spawn rank is bought.

#include <algorithm>
#include <cmath>

#include "board/Board.h"
#include "board/ElementController.h"
#include "board/ObjectMerge.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/render/ParticleEffect.h"
#include "save/SaveSchedule.h"
#include "upgrades/BonusController.h"

namespace mi {

int32_t Board::CurrentElementsRang() const {
    const BonusController* bonus = BonusController::Instance();
    if (bonus == nullptr) return 0;
    return bonus->Level(BonusController::kSpawnRankUpgrade);
}

void Board::SetCurrentElementsRang(int32_t rank) {
    BonusController* bonus = BonusController::Instance();
    if (bonus == nullptr ||
        bonus->bonusLevels.size() <= static_cast<size_t>(BonusController::kSpawnRankUpgrade)) {
        Log::Error("Board: the spawn rank has no upgrade level to live in");
        return;
    }
    bonus->bonusLevels[BonusController::kSpawnRankUpgrade] = rank;
}

double Board::GenerationPeriod(const Balance& balance, int32_t level) {
    constexpr double e = 2.718281828459045;
    return static_cast<double>(balance.eTimerMax) -
           std::pow(std::pow(static_cast<double>(level), e), static_cast<double>(balance.eTimerLvlCoaf));
}

void Board::GenerationCountdown() {
    if (stackElements.size() > kMaxElementsForGeneration || isStopGenerate) return;
    // The step is a single-precision product, taken off the double countdown.
    especialTimer -= static_cast<double>(Time::deltaTime * (isBonusTimeSpawn ? 2.0f : 1.0f));
    if (Image* bar = elementSpawnBar.Get()) {
        bar->SetFillAmount(static_cast<float>(especialTimer) / static_cast<float>(especialTimerMax));
    }
    // During a boss fight the countdown runs on below zero and fires right after the fight.
    if (especialTimer <= 0 && !flags.isBossFight) {
        especialTimer = especialTimerMax;
        const BonusController* bonus = BonusController::Instance();
        AddElementToStack(bonus != nullptr ? bonus->RankForNextElement(CurrentElementsRang(), maxElementsRang)
                                           : CurrentElementsRang(),
                          1);
    }
}

void Board::SpawnElementTimeReduction() {
    if (stackElements.size() > kMaxElementsForGeneration) return;
    // It may go below zero; the countdown then spawns on its next frame.
    especialTimer -= 0.5;
    if (ParticleEffect* fx = particleSystemSpawnBar.Get()) fx->Play();
}

void Board::GiftDropDelivery() {
    // A boss fight holds the drop where it is. Nothing can be placed during the fight, and a
    // rank queued every step of it would all land at once afterwards, far more elements than
    // the gift held, up to a full board.
    if (!isSurpriseGenerate || flags.isBossFight || stackElements.size() > kMaxElementsForGeneration) return;
    surpriseGenerateTimer += Time::deltaTime;
    // Frame times add up with rounding errors: twelve frames at 60 a second are the 0.2 s.
    if (surpriseGenerateTimer + Time::waitTolerance >= maxSurpriseGenerateTimer) {
        surpriseGenerateTimer = 0;
        AddElementToSurpriseStack(randomRang, 1, false);
    }
}

// The generation only ever asks for one element at a time.
void Board::AddElementToStack(int32_t rank, int32_t /*count*/) {
    elementsInMemory.push_back(rank);
    Generate();
}

void Board::Generate() {
    if (flags.isBossFight) return;
    PlaceQueued(elementsInMemory, false);
}

int Board::PlaceQueued(std::vector<int32_t>& queue, bool triesFromQueueLength, int most) {
    const int positions = static_cast<int>(elementsPositions.size());
    int placed = 0;
    // Each entry gets its tries; a placed entry leaves the queue and the one behind it moves
    // down into the slot just passed, so it waits for the next call, as queued ranks do.
    for (size_t i = 0; i < queue.size() && placed < most; ++i) {
        const int tries = triesFromQueueLength ? static_cast<int>(queue.size()) : positions;
        for (int t = 0; t < tries; ++t) {
            const int p = Random::Range(0, positions);
            ElementProperty& pos = elementsPositions[static_cast<size_t>(p)];
            if (pos.isLock) continue;
            const int32_t rank = queue[i];
            const Vec3 world = pos.WorldPosition();
            ElementController* element = CreateElement(rank, {world.x, world.y, 0}, p);
            if (element == nullptr) break;
            pos.isLock = true;
            pos.typeElement = rank;
            pos.instanceObject = element->gameObject();
            currentElementProperty = &pos;
            stackElements.emplace_back(element);
            queue.erase(queue.begin() + static_cast<std::ptrdiff_t>(i));
            ++placed;
            // A new element and, of a gift, every one of its dozen: each kept as it lands,
            // with what the drop has left to land.
            SaveSchedule::MarkDirty(SavePart::Board);
            SaveSchedule::MarkDirty(SavePart::Game);
            break;
        }
    }
    return placed;
}

void Board::SpecialGenerate1(int32_t rank) {
    randomRang = rank;
    elementsSurpriseInMemory.clear();
    AddElementToSurpriseStack(rank, countGenerate, true);
    isSurpriseGenerate = true;
    isStopGenerate = true;
}

void Board::AddElementToSurpriseStack(int32_t rank, int32_t count, bool isChangeCountValue) {
    if (isChangeCountValue) {
        surpriseElementsCount = count;
    } else {
        count = surpriseElementsCount;
    }
    if (count <= 0) {
        // Everything of the drop is placed, but no step saw a last one: ranks left queued by
        // misses can land two in one step, taking the count from 2 straight to 0. The drop is
        // over all the same, and generation must not stay halted for good.
        if (!isChangeCountValue && isSurpriseGenerate) {
            isSurpriseGenerate = false;
            isStopGenerate = false;
            elementsSurpriseInMemory.clear();
        }
        return;
    }
    // The last delivery lifts the halt the drop set, whether or not its element finds a place.
    if (count == 1) isStopGenerate = false;
    // Every step queues one more rank: each queued rank is a further random try at a free
    // position. The drop goes on until its last element has landed; ended at its last
    // delivery, a miss there (likely on a busy board) lost that element for good. While it
    // waits for room, twice what is still to land is tries enough; the queue grows no more.
    if (elementsSurpriseInMemory.size() < 2 * static_cast<size_t>(count)) elementsSurpriseInMemory.push_back(rank);
    SurpriseGenerate();
    if (!isChangeCountValue && surpriseElementsCount <= 0) {
        isSurpriseGenerate = false;
        isStopGenerate = false;
        // What is left queued were tries, not elements the gift still held.
        elementsSurpriseInMemory.clear();
    }
}

void Board::SurpriseGenerate() {
    if (flags.isBossFight) return;
    // Deliveries that missed leave their ranks queued, so the queue can hold more ranks than
    // the gift has left; the gift never brings more than it held.
    surpriseElementsCount -= PlaceQueued(elementsSurpriseInMemory, true, std::max(surpriseElementsCount, 0));
}

void Board::UpgradeGeneration(int32_t level) {
    // The running countdown keeps its length; the new period starts with the next refill.
    especialTimerMax = GenerationPeriod(level);
    MarkSaveDataDirty();
}

// The booster and a happy time double the spawn speed through this one switch; the end of
// either leaves it on while the other still runs.
void Board::BonusMaxTimeSpawn(bool isActive) { isBonusTimeSpawn = isActive || flags.isHappyTime; }

void Board::BonusCurrentRang(int32_t /*level*/) {
    if (maxElementsRang < CurrentElementsRang()) return;
    ChangeRangElementsInStack();
    ChangeElementsInMemory();
}

void Board::ChangeRangElementsInStack() {
    tempElements.clear();
    std::vector<ElementController*> replaced;
    const int32_t rank = CurrentElementsRang();
    for (const Ref<ElementController>& ref : stackElements) {
        ElementController* element = ref.Get();
        if (element == nullptr || element->gameObject()->IsDestroying()) continue;
        if (element->currentTypeElement >= rank) continue;
        const ObjectMerge* merge = element->gameObject()->GetComponent<ObjectMerge>();
        const int32_t place = merge != nullptr ? merge->placeNumber : 0;
        MergeGenerateNewElement(rank, element->transform()->position(), place, true, true);
        replaced.push_back(element);
        Destroy(element->gameObject());
    }
    for (const Ref<ElementController>& ref : tempElements) stackElements.push_back(ref);
    for (const ElementController* old : replaced) RemoveFromStack(old);
}

void Board::ChangeElementsInMemory() {
    const int32_t rank = CurrentElementsRang();
    for (int32_t& queued : elementsInMemory) queued = rank;
}

void Board::UpgradeGlobalTimer() { maxGlobalTimer /= 2; }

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
