#pragma once
// The first game's tutorial: its step counter, its instruction windows and the timers of
// its free play and of a step held back. What it does to the board (the two coins, the
// gift, generation held still) it does through the board; what it does to the bottom bar
// through TutorialWindows, which the window manager implements. The shop's and the booster
// window's cues reach it as the upgrades' signals.

#include <cstdint>

#include "board/TutorialState.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/InterfaceRef.h"
#include "platform/engine/Singleton.h"
#include "platform/engine/Template.h"
#include "progress/TutorialWindows.h"

namespace mi {

class Board;
class Generation;

class TutorialController : public SceneSingleton<TutorialController>, public TutorialState {
public:
    // ---- Fields, in the order the game declares them ----
    Ref<GameObject> mainBlackBackGround;
    int32_t countElementsInTutorial = 0;
    int32_t tutorialStep = 0;
    Ref<GameObject> windowTutorialStep1, windowTutorialStep2, windowTutorialStep3, windowTutorialStep4,
        windowTutorialStep5, windowTutorialStep6, windowTutorialStep7, windowTutorialStep8,
        windowTutorialStep9, windowTutorialStep10, windowTutorialStep11, windowTutorialStep12,
        windowTutorialStep13, windowTutorialStep14;
    int32_t tutorialSurpricePlaceNumber = 0;
    bool isFreeTutorialGame = false;
    float freeTutorialGameTimer = 0;
    float freeTutorialGameTime = 30;
    bool isBusy = false, isActiveBusyTimer = false;
    float busyTimer = 0;
    float maxBusyTimer = 5;
    // The element TutorialGenerate places (the scene gives the element template).
    Template tutorialSpawnObject;

    // The board the tutorial plays on and the bottom bar it brings in, set by the scene.
    Ref<Board> board;
    InterfaceRef<TutorialWindows> windows;

    // Performs the step numbered tutorialStep and counts it, unless the player is busy in a
    // window: then the step waits for the busy retry. The merge, the gift, the shop and the
    // boosters call it at the moments the first game's tutorial waits for, and so do the
    // continue controls of its windows.
    void ActivateTutorialStep();
    // A rank-0 element on board position numPlace, for the tutorial's first merge.
    void TutorialGenerate(int32_t numPlace);
    // The skip control of the first window: the tutorial ends as its last step does (the
    // flag cleared, everything saved), for a player who knows the game.
    void SkipTutorial();
    // The step the tutorial waits at while no position takes its gift (the board is full).
    bool IsWaitingForTutorialGift() const { return waitingTutorialGift_; }
    bool TutorialWaitsFor(TutorialCue cue) const override;
    void GiveTutorialCue(TutorialCue cue);
    // One of the tutorial's instruction windows shows (the first thief waits until none does).
    bool IsTutorialWindowShown() const override;
    // The shop's and the booster window's steps wait for a press inside the window: while it
    // shows, their card says what to press; once it is closed, however that happened, the
    // card that points at its button in the bottom bar comes back.
    void FollowTutorialWindows();
    // A gift left the board for its windows: the card that asks to take it goes with it
    // while the tutorial runs.
    void GiftLeftForWindows();
    // Steps 0 to 17; tutorialStep counts on past them once the tutorial is over.
    static constexpr int32_t kTutorialStepCount = 18;

    // ---- Blocks of the main loop, run by the scene's GameController ----
    // In place of the event countdowns while the tutorial runs or a thief is about: the
    // tutorial's free-play period and its waiting gift.
    void FreeTutorialGameTimer();
    // The retry of a tutorial step held back while the player was busy.
    void TutorialBusyTimer();

private:
    // One row of the step table (TutorialController.cpp).
    struct TutorialStepRow;
    static const TutorialStepRow kTutorialSteps[kTutorialStepCount];
    // Step 7's gift found no position yet; the free-play block tries again every frame.
    bool waitingTutorialGift_ = false;
    // Steps of the table that do more than windows, time and generation.
    void BeginTutorial();
    void ShowTapButtonForTutorial();
    bool PlaceTutorialGiftForStep();  // TutorialGift.cpp
    void PointAtTutorialGift();       // TutorialGift.cpp
    void StartFreeTutorialGame();
    void ShowUpgradeButtonForTutorial();
    void CloseUpgradeWindowForFreePlay();
    void ShowBoosterButtonForTutorial();
    void FinishTutorial();
    // The board's generation, which the tutorial holds still and lets go.
    Generation* Generator() const;
    void ShowTutorialWindow(int window, bool shown);
    // Instruction window 1..14, or nullptr for any other number.
    const Ref<GameObject>* TutorialWindow(int window) const;
    // The shop or the new-element window shows: the two windows that make the player busy.
    bool InBusyWindow() const;
    // Every part of the save marked, so the frame's end writes it all at once: the end of
    // the tutorial, played or skipped.
    void SaveEverything();
};

}  // namespace mi
