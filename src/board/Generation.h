#pragma once
// New elements: the generation countdown that places one of the spawn rank when it runs
// out, the gift drop that lands a gift's dozen one by one, the queues of ranks waiting for a
// free position, and raising the ranks on the board when the spawn rank is bought. Like the
// board it sits beside it has no Start or Update of its own: the scene's GameController runs
// its blocks in the main loop's order. It says how full the spawn bar is and when a tap
// shortened the countdown; the interface shows both.

#include <climits>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/engine/Broadcast.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Singleton.h"

namespace mi {

class Board;
struct Balance;

class Generation : public SceneSingleton<Generation> {
public:
    // Generation and gift drops pause while more elements than this stand on the board.
    static constexpr size_t kMaxElementsForGeneration = 15;
    // More than any gift holds: a saved drop of more is a damaged save.
    static constexpr int32_t kMostGiftDropElements = 1000;

    // The board the elements are placed on, set by the scene builder.
    Ref<Board> board;

    // ---- Fields, in the order the game declares them ----
    double especialTimer = 0;
    double especialTimerMax = 3;
    bool isBonusTimeSpawn = false;
    std::vector<int32_t> elementsInMemory;
    std::vector<int32_t> elementsSurpriseInMemory;
    double tempEspecialTimer = 0;
    bool isStopGenerate = false;
    int32_t surpriseElementsCount = 0;
    bool isSurpriseGenerate = false;
    float surpriseGenerateTimer = 0;
    float maxSurpriseGenerateTimer = 0.2f;
    int32_t countGenerate = 0;
    int32_t randomRang = 0;

    // ---- What it tells the interface ----
    // The spawn bar's fill (the countdown's share left), every frame the countdown runs and
    // when the tutorial holds it full.
    Broadcast<float> spawnBarFilled;
    // A tap on the tap button took time off the countdown.
    Broadcast<> spawnShortened;

    // ---- Blocks of the main loop ----
    void GenerationCountdown();
    void GiftDropDelivery();

    void AddElementToStack(int32_t rank, int32_t count);
    void Generate();
    void SpecialGenerate1(int32_t rank);
    void AddElementToSurpriseStack(int32_t rank, int32_t count, bool isChangeCountValue);
    void SurpriseGenerate();
    void UpgradeGeneration(int32_t level);
    void BonusMaxTimeSpawn(bool isActive);
    void BonusCurrentRang(int32_t level);
    void ChangeRangElementsInStack();
    void ChangeElementsInMemory();
    // A tap on the tap button: half a second off the generation countdown, unless the board
    // is too full for generation to run.
    void SpawnElementTimeReduction();
    // The generation period for a spawn-time upgrade level.
    double GenerationPeriod(int32_t level) const;
    static double GenerationPeriod(const Balance& balance, int32_t level);
    // Generation stands still with its bar full until the tutorial lets it go.
    void FreezeForTutorial();
    // A gift drop the game went away in the middle of lands the rest of its elements.
    void ResumeGiftDrop();

private:
    // Places queued ranks on random free positions, each entry trying as many random
    // positions as the board has, or as the queue is long, and no more than `most` of them.
    // Returns how many were placed.
    int PlaceQueued(std::vector<int32_t>& queue, bool triesFromQueueLength, int most = INT_MAX);
};

}  // namespace mi
