// New elements: the generation countdown with its spawn bar, the gift drop, the queues of
// ranks waiting for a free position, and raising ranks when the spawn rank is bought.

#include "board/Generation.h"

#include <algorithm>
#include <cmath>

#include "board/Board.h"
#include "board/ElementController.h"
#include "board/ObjectMerge.h"
#include "board/SpawnRanks.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/store/SaveStore.h"
#include "save/SaveKeys.h"
#include "save/SaveSchedule.h"

namespace mi {

double Generation::GenerationPeriod(const Balance& balance, int32_t level) {
    constexpr double e = 2.718281828459045;
    return static_cast<double>(balance.eTimerMax) -
           std::pow(std::pow(static_cast<double>(level), e), static_cast<double>(balance.eTimerLvlCoaf));
}

double Generation::GenerationPeriod(int32_t level) const {
    const Board* b = board.Get();
    return GenerationPeriod(b != nullptr ? b->balance : Balance{}, level);
}

void Generation::GenerationCountdown() {
    Board* b = board.Get();
    if (b == nullptr || b->stackElements.size() > kMaxElementsForGeneration || isStopGenerate) return;
    // The step is a single-precision product, taken off the double countdown.
    especialTimer -= static_cast<double>(Time::deltaTime * (isBonusTimeSpawn ? 2.0f : 1.0f));
    spawnBarFilled.Emit(static_cast<float>(especialTimer) / static_cast<float>(especialTimerMax));
    // During a boss fight the countdown runs on below zero and fires right after the fight.
    if (especialTimer <= 0 && !b->flags.isBossFight) {
        especialTimer = especialTimerMax;
        const SpawnRanks* ranks = b->spawnRanks.Get();
        const int32_t spawnRank = b->CurrentElementsRang();
        AddElementToStack(ranks != nullptr ? ranks->RankForNextElement(spawnRank, b->maxElementsRang) : spawnRank, 1);
    }
}

void Generation::SpawnElementTimeReduction() {
    const Board* b = board.Get();
    if (b == nullptr || b->stackElements.size() > kMaxElementsForGeneration) return;
    // It may go below zero; the countdown then spawns on its next frame.
    especialTimer -= 0.5;
    spawnShortened.Emit();
}

void Generation::GiftDropDelivery() {
    const Board* b = board.Get();
    // A boss fight holds the drop where it is. Nothing can be placed during the fight, and a
    // rank queued every step of it would all land at once afterwards, far more elements than
    // the gift held, up to a full board.
    if (b == nullptr || !isSurpriseGenerate || b->flags.isBossFight ||
        b->stackElements.size() > kMaxElementsForGeneration)
        return;
    surpriseGenerateTimer += Time::deltaTime;
    // Frame times add up with rounding errors: twelve frames at 60 a second are the 0.2 s.
    if (surpriseGenerateTimer + Time::waitTolerance >= maxSurpriseGenerateTimer) {
        surpriseGenerateTimer = 0;
        AddElementToSurpriseStack(randomRang, 1, false);
    }
}

// The generation only ever asks for one element at a time.
void Generation::AddElementToStack(int32_t rank, int32_t /*count*/) {
    elementsInMemory.push_back(rank);
    Generate();
}

void Generation::Generate() {
    const Board* b = board.Get();
    if (b == nullptr || b->flags.isBossFight) return;
    PlaceQueued(elementsInMemory, false);
}

int Generation::PlaceQueued(std::vector<int32_t>& queue, bool triesFromQueueLength, int most) {
    Board& b = *board;
    const int positions = static_cast<int>(b.elementsPositions.size());
    int placed = 0;
    // Each entry gets its tries; a placed entry leaves the queue and the one behind it moves
    // down into the slot just passed, so it waits for the next call, as queued ranks do.
    for (size_t i = 0; i < queue.size() && placed < most; ++i) {
        const int tries = triesFromQueueLength ? static_cast<int>(queue.size()) : positions;
        for (int t = 0; t < tries; ++t) {
            const int p = Random::Range(0, positions);
            ElementProperty& pos = b.elementsPositions[static_cast<size_t>(p)];
            if (pos.isLock) continue;
            const int32_t rank = queue[i];
            const Vec3 world = pos.WorldPosition();
            ElementController* element = b.CreateElement(rank, {world.x, world.y, 0}, p);
            if (element == nullptr) break;
            pos.isLock = true;
            pos.typeElement = rank;
            pos.instanceObject = element->gameObject();
            b.currentElementProperty = &pos;
            b.stackElements.emplace_back(element);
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

void Generation::SpecialGenerate1(int32_t rank) {
    randomRang = rank;
    elementsSurpriseInMemory.clear();
    AddElementToSurpriseStack(rank, countGenerate, true);
    isSurpriseGenerate = true;
    isStopGenerate = true;
}

void Generation::AddElementToSurpriseStack(int32_t rank, int32_t count, bool isChangeCountValue) {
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

void Generation::SurpriseGenerate() {
    const Board* b = board.Get();
    if (b == nullptr || b->flags.isBossFight) return;
    // Deliveries that missed leave their ranks queued, so the queue can hold more ranks than
    // the gift has left; the gift never brings more than it held.
    surpriseElementsCount -= PlaceQueued(elementsSurpriseInMemory, true, std::max(surpriseElementsCount, 0));
}

void Generation::UpgradeGeneration(int32_t level) {
    // The running countdown keeps its length; the new period starts with the next refill.
    especialTimerMax = GenerationPeriod(level);
    if (Board* b = board.Get()) b->MarkSaveDataDirty();
}

// The booster and a happy time double the spawn speed through this one switch; the end of
// either leaves it on while the other still runs.
void Generation::BonusMaxTimeSpawn(bool isActive) {
    const Board* b = board.Get();
    isBonusTimeSpawn = isActive || (b != nullptr && b->flags.isHappyTime);
}

void Generation::BonusCurrentRang(int32_t /*level*/) {
    const Board* b = board.Get();
    if (b == nullptr || b->maxElementsRang < b->CurrentElementsRang()) return;
    ChangeRangElementsInStack();
    ChangeElementsInMemory();
}

void Generation::ChangeRangElementsInStack() {
    if (!board) return;
    Board& b = *board;
    b.tempElements.clear();
    std::vector<ElementController*> replaced;
    const int32_t rank = b.CurrentElementsRang();
    for (const Ref<ElementController>& ref : b.stackElements) {
        ElementController* element = ref.Get();
        if (element == nullptr || element->gameObject()->IsDestroying()) continue;
        if (element->currentTypeElement >= rank) continue;
        const ObjectMerge* merge = element->gameObject()->GetComponent<ObjectMerge>();
        const int32_t place = merge != nullptr ? merge->placeNumber : 0;
        b.MergeGenerateNewElement(rank, element->transform()->position(), place, true, true);
        replaced.push_back(element);
        Destroy(element->gameObject());
    }
    for (const Ref<ElementController>& ref : b.tempElements) b.stackElements.push_back(ref);
    for (const ElementController* old : replaced) b.RemoveFromStack(old);
}

void Generation::ChangeElementsInMemory() {
    const Board* b = board.Get();
    const int32_t rank = b != nullptr ? b->CurrentElementsRang() : 0;
    for (int32_t& queued : elementsInMemory) queued = rank;
}

void Generation::FreezeForTutorial() {
    isStopGenerate = true;
    especialTimer = especialTimerMax;
    spawnBarFilled.Emit(static_cast<float>(especialTimerMax) / static_cast<float>(especialTimerMax));
}

void Generation::ResumeGiftDrop() {
    const int32_t left = SaveStore::Load(keys::kSurpriseElementsCount, int32_t{0});
    if (left <= 0) return;
    const int32_t rank = SaveStore::Load(keys::kRandomRang, int32_t{0});
    const Board* b = board.Get();
    const int32_t rankCount = b != nullptr ? b->maxElementsRang : 0;
    if (left > kMostGiftDropElements || rank < 0 || rank >= rankCount) {
        Log::ErrorF("Board: the saved gift drop of ", left, " elements of rank ", rank,
                    " cannot be; it is dropped");
        return;
    }
    Log::InfoF("Board: a gift drop goes on with ", left, " elements of rank ", rank);
    // As the drop had it when the game went: one more element every 0.2 s, generation halted.
    randomRang = rank;
    elementsSurpriseInMemory.clear();
    surpriseElementsCount = left;
    surpriseGenerateTimer = 0;
    isSurpriseGenerate = true;
    isStopGenerate = true;
}

}  // namespace mi
