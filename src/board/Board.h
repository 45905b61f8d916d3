#pragma once
// The main scene's state and its rules: the board and the tutorial's handle; new elements
// come from the Generation beside it, the board events from the EventSchedule, and the
// money is the Wallet's (Wallet.h). It has no Start or Update of its own: the scene's
// GameController (app/scene) runs its start-up steps and the blocks of its main loop in the
// game's order. The rules live in the files named after them (Merge.cpp, GameSave.cpp).

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "board/BoardTypes.h"
#include "board/SharedFlags.h"
#include "board/TutorialState.h"
#include "board/Wallet.h"
#include "numbers/EndlessFloat.h"
#include "platform/engine/Broadcast.h"
#include "platform/engine/Handle.h"
#include "platform/engine/InterfaceRef.h"
#include "platform/engine/Math.h"
#include "platform/engine/Singleton.h"
#include "platform/engine/Template.h"
#include "platform/render/Image.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/Sprite.h"
#include "platform/render/Text.h"
#include "save/SavedRecords.h"

namespace mi {

class ElementController;
class Generation;
class SpawnRanks;
class ObjectMerge;

class Board : public SceneSingleton<Board> {
public:
    static constexpr int START_ELEMENTS_COUNT = 2;

    // ---- Fields, in the order the game declares them ----
    Sprite activePosSprite, usualPosSprite;
    Balance balance;
    std::vector<Sprite> itemSprites;
    Ref<ParticleEffect> touchEffect;
    Template itemTemplate;
    // Sized once by the scene builder and never resized, so pointers to its records (an
    // event object's position, currentElementProperty) stay valid for the scene's life.
    std::vector<ElementProperty> elementsPositions;
    std::vector<Ref<ElementController>> stackElements;
    Template mergeEffect;
    float timerTick = 3, maxTimerTick = 3;
    ElementProperty* currentElementProperty = nullptr;
    double globalTimer = 0;
    double maxGlobalTimer = 5;
    int32_t maxElementsRang = 0;
    std::vector<SaveElementProperty> saveElementsList;
    std::vector<SaveElementProperty> testSaveElementsList;
    std::vector<Ref<ElementController>> tempElements;
    // The facts of the game's state that parts all over it read (the tutorial, a thief, the
    // fight, a happy time), each with the one part that writes it.
    SharedFlags flags;
    // The player's money, its tick and the boosts it pays with.
    Wallet wallet{*this};

    // New elements: the generation countdown, the gift drop and their queues.
    Ref<Generation> generation;
    // The spawn rank: entry 2 of the upgrade levels, never a copy of its own. The upgrade
    // shop answers for it, set when the scene is wired.
    InterfaceRef<SpawnRanks> spawnRanks;
    int32_t CurrentElementsRang() const;
    void SetCurrentElementsRang(int32_t rank);

    // ---- Windows the game opened by itself ----
    // While one of these says yes (the new-element window shows, the money earned while
    // away is offered), a window the player did not ask for covers the board: the lives of
    // the events on it (a gift's 10 s, an offer's 12 s) wait. The scene adds one per window.
    std::vector<std::function<bool()>> boardCoveredBy;
    bool IsBoardCoveredByGameWindow() const;

    // ---- Lifecycle ----
    // Start has run: the save is loaded and the board is the player's.
    bool HasStarted() const { return hasStarted_; }
    // The last step of the scene's start: the board is the player's, and from now on the
    // frame's end writes the board's own keys and its positions when they change.
    void MarkStarted();
    void OnDestroy() override;

    // ---- Saving (GameSave.cpp) ----
    // Everything of the board's in the save: its own keys, then the positions. The frame's
    // end writes the two as separate parts (SaveSchedule.h), each when something marked it.
    void SaveData();
    void SaveOwnKeys();
    // What SaveData writes is written at the end of this frame (the money's every change,
    // a period bought).
    void MarkSaveDataDirty();
    void Load();
    void SavePositions();
    void LoadPositions();

    // ---- What the board tells the parts above it (connected in the scene's wiring) ----
    // SaveOwnKeys and Load are at the keys of the parts above the board, which are written
    // and read at that very point among the board's own.
    Broadcast<> savingProgress;
    Broadcast<> loadingProgress;
    // LoadPositions found a gift saved on this position and freed it for the gift again.
    Broadcast<int32_t> giftSaved;
    // The wallet's AddMoney changed the money (its labels are written, the save is not marked
    // yet).
    Broadcast<> moneyChanged;

    // ---- Drag and merge (Merge.cpp) ----
    void SelectObject(ObjectMerge* objectMerge);
    void DeactivatePositions();
    void Swap(ObjectMerge* a, ObjectMerge* b);
    void MergeGenerateNewElement(int32_t numElement, Vec3 elementPosition, int32_t placeNumber,
                                 bool isAddRang, bool isBonus);
    void PositionExtraCheck();

    // ---- The first game's tutorial, as the rules below it ask it (progress/ answers) ----
    InterfaceRef<TutorialState> tutorialState;
    // False with no tutorial in the scene.
    bool TutorialWaitsFor(TutorialCue cue) const;
    bool IsTutorialWindowShown() const;


    // ---- Blocks of the main loop, in the order the scene's GameController runs them (the
    // first is the wallet's MoneyTick, the second the boss fight's clock) ----
    // The touch effect follows the first finger.
    void EffectPosition();

    // ---- What the board tells the rest of the game ----
    // An element of this rank was made: placed, merged, loaded or raised.
    Broadcast<int32_t> elementCreated;
    // Two elements merged into one of this rank at that point (a raised rank is no merge).
    Broadcast<int32_t, Vec3> merged;

    // Creates an element of `rank` standing on position placeNumber (at `at`), not yet on
    // the board lists; the callers decide which list it joins and what the position holds.
    ElementController* CreateElement(int32_t rank, Vec3 at, int32_t placeNumber);
    ElementController* CreateElement(const Template& from, int32_t rank, Vec3 at, int32_t placeNumber);
    // Removes one element from stackElements (all of its entries, dead ones too).
    void RemoveFromStack(const ElementController* element);

private:
    // The money's operations tell of the change and mark the save.
    friend class Wallet;
    bool hasStarted_ = false;

};

}  // namespace mi
