// The first game's tutorial: a step counter and one table. Each step shows and hides the
// instruction windows, runs or stops the clock and the generation, does its own part and
// reports the stage reached. What the player does moves it on: the first merge's window
// closed, the continue controls, the gift taken, the shop opened, the free upgrade bought,
// the booster window opened, the double money switched on; two timers of the main loop
// move it on after a spell of free play and retry a step held back while the player was
// busy in a window.

#include "progress/TutorialController.h"

#include <iterator>
#include <string>

#include "board/Board.h"
#include "board/ElementController.h"
#include "board/Generation.h"
#include "platform/analytics/Analytics.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "progress/CollectionController.h"
#include "save/SaveSchedule.h"

namespace mi {
namespace {

// The first merge: a coin at either end of the second row, clear of the first window.
constexpr int32_t kFirstCoinPlaces[] = {4, 7};

void Show(const Ref<GameObject>& obj, bool shown) {
    if (GameObject* o = obj.Get()) o->SetActive(shown);
}

}  // namespace

enum class TutorialClock { Keep, Stop, Run };
enum class TutorialGeneration { Keep, Freeze, Release };
enum class TutorialDimming { Keep, Shown, Hidden };

// What a step does, in this order: its preparation (a step that cannot be performed yet says
// so and is not counted), the window it hides, the window it shows, the clock, the
// generation, its own part, the analytics text (also written to the debug log), and the
// dimming layer behind the windows as the step leaves it.
struct TutorialController::TutorialStepRow {
    bool (TutorialController::*prepare)();
    int hide;  // instruction window 1..13, 0 for none
    int show;
    TutorialClock clock;
    TutorialGeneration generation;
    void (TutorialController::*action)();
    const char* analytics;
    TutorialDimming dimming;
    bool counted;  // step 1 leaves the counter to step 0, which runs it
    // What the player does that performs the step, for the steps a cue performs.
    TutorialCue cue = TutorialCue::None;
};

using Clock = TutorialClock;
using Gen = TutorialGeneration;
using Dim = TutorialDimming;
using G = TutorialController;
using Cue = TutorialCue;

const TutorialController::TutorialStepRow TutorialController::kTutorialSteps[kTutorialStepCount] = {
    // 0: the dimmed bottom bar and the two coins, then step 1 at once.
    {nullptr, 0, 0, Clock::Keep, Gen::Keep, &G::BeginTutorial, nullptr, Dim::Keep, true},
    // 1: "merge the two coins".
    {nullptr, 0, 1, Clock::Keep, Gen::Freeze, nullptr, nullptr, Dim::Shown, false},
    // 2: the first merge's window was closed.
    {nullptr, 1, 2, Clock::Stop, Gen::Keep, nullptr, "[ПС] Первая сессия: шаг 1 - Соединил элементы", Dim::Shown,
     true},
    // 3 to 5: continue, continue, continue.
    {nullptr, 2, 3, Clock::Run, Gen::Keep, nullptr, nullptr, Dim::Shown, true},
    {nullptr, 3, 4, Clock::Keep, Gen::Keep, nullptr, nullptr, Dim::Shown, true},
    {nullptr, 4, 5, Clock::Keep, Gen::Keep, nullptr, nullptr, Dim::Shown, true},
    // 6: free merging up to the fourth rank, the tap button working.
    {nullptr, 5, 0, Clock::Run, Gen::Release, &G::ShowTapButtonForTutorial, nullptr, Dim::Hidden, true},
    // 7: the fourth rank's window was closed: a gift, not yet to be taken.
    {&G::PlaceTutorialGiftForStep, 0, 6, Clock::Stop, Gen::Freeze, nullptr,
     "[ПС] Первая сессия: шаг 2 - Получил 4 уровень", Dim::Keep, true},
    // 8: continue: now take it.
    {nullptr, 6, 7, Clock::Run, Gen::Keep, &G::PointAtTutorialGift, nullptr, Dim::Shown, true},
    // 9: the gift was taken: a spell of free play.
    {nullptr, 7, 0, Clock::Keep, Gen::Release, &G::StartFreeTutorialGame, "[ПС] Первая сессия: шаг 3 - Получил подарок",
     Dim::Hidden, true, Cue::GiftTaken},
    // 10, 11: the shop, explained; continue, continue.
    {nullptr, 0, 8, Clock::Stop, Gen::Freeze, nullptr, nullptr, Dim::Shown, true},
    {nullptr, 8, 9, Clock::Keep, Gen::Keep, nullptr, nullptr, Dim::Shown, true},
    // 12: the upgrade button appears.
    {nullptr, 9, 10, Clock::Run, Gen::Keep, &G::ShowUpgradeButtonForTutorial,
     "[ПС] Первая сессия: шаг 4 - Показали прокачку", Dim::Shown, true},
    // 13: the shop was opened: buy the spawn rank, free this once.
    {nullptr, 10, 11, Clock::Keep, Gen::Keep, nullptr, "[ПС] Первая сессия: шаг 5 - Зашел в прокачку", Dim::Shown,
     true, Cue::ShopOpened},
    // 14: bought: the shop closes for a spell of free play.
    {nullptr, 11, 0, Clock::Keep, Gen::Release, &G::CloseUpgradeWindowForFreePlay,
     "[ПС] Первая сессия: шаг 6 - Прокачал", Dim::Hidden, true, Cue::SpawnRankBought},
    // 15: the booster button appears.
    {nullptr, 0, 12, Clock::Keep, Gen::Freeze, &G::ShowBoosterButtonForTutorial,
     "[ПС] Первая сессия: шаг 7 - Показали бустеры", Dim::Shown, true},
    // 16: the booster window was opened: switch the double money on.
    {nullptr, 12, 13, Clock::Keep, Gen::Keep, nullptr, "[ПС] Первая сессия: шаг 8 - Зашел в бустеры", Dim::Shown,
     true, Cue::BoostersOpened},
    // 17: it was: the tutorial is over and everything is saved; a last note hands the game
    // over, so the tutorial does not end in silence.
    {nullptr, 13, 14, Clock::Keep, Gen::Release, &G::FinishTutorial, "[ПС] Первая сессия: шаг 9 - Использовал бустер",
     Dim::Hidden, true, Cue::DoubleIncomeOn},
};

void TutorialController::ActivateTutorialStep() {
    // Busy means in the shop or before a new element. A player who left the shop through
    // another window of the bottom bar never closed it; the flag it left holds nothing back.
    if (isBusy && !InBusyWindow()) {
        Log::Debug("TutorialController: the window that held the tutorial back is gone; going on");
        isBusy = false;
    }
    if (isBusy) {
        isActiveBusyTimer = true;
        return;
    }
    if (tutorialStep < 0 || tutorialStep >= kTutorialStepCount) {
        ++tutorialStep;
        return;
    }
    const TutorialStepRow& row = kTutorialSteps[tutorialStep];
    if (row.prepare != nullptr && !(this->*row.prepare)()) return;
    ShowTutorialWindow(row.hide, false);
    ShowTutorialWindow(row.show, true);
    if (row.clock != Clock::Keep) Time::timeScale = row.clock == Clock::Run ? 1.0f : 0.0f;
    if (Generation* gen = Generator()) {
        if (row.generation == Gen::Freeze) gen->FreezeForTutorial();
        if (row.generation == Gen::Release) gen->isStopGenerate = false;
    }
    if (row.action != nullptr) (this->*row.action)();
    if (row.analytics != nullptr) {
        Analytics::ReportEvent(row.analytics);
        Log::Debug(row.analytics);
    }
    if (row.dimming != Dim::Keep) Show(mainBlackBackGround, row.dimming == Dim::Shown);
    if (row.counted) ++tutorialStep;
}

bool TutorialController::TutorialWaitsFor(TutorialCue cue) const {
    const Board* b = board.Get();
    if (b == nullptr || !b->flags.isTutorial || tutorialStep < 0 || tutorialStep >= kTutorialStepCount) return false;
    return kTutorialSteps[tutorialStep].cue == cue;
}

void TutorialController::GiveTutorialCue(TutorialCue cue) {
    if (TutorialWaitsFor(cue)) ActivateTutorialStep();
}

void TutorialController::TutorialGenerate(int32_t numPlace) {
    Board* b = board.Get();
    if (b == nullptr) return;
    if (numPlace < 0 || static_cast<size_t>(numPlace) >= b->elementsPositions.size()) {
        Log::ErrorF("TutorialController: the tutorial has no board position ", numPlace, " for its element");
        return;
    }
    ElementProperty& pos = b->elementsPositions[static_cast<size_t>(numPlace)];
    pos.isLock = true;
    pos.typeElement = 0;
    const Vec3 at = pos.WorldPosition();
    ElementController* element = b->CreateElement(tutorialSpawnObject ? tutorialSpawnObject : b->itemTemplate, 0,
                                                  {at.x, at.y, 0}, numPlace);
    if (element == nullptr) return;
    pos.instanceObject = element->gameObject();
    b->stackElements.emplace_back(element);
}

void TutorialController::SkipTutorial() {
    const Board* b = board.Get();
    if (b == nullptr || !b->flags.isTutorial) return;
    for (int window = 1; window <= 14; ++window) ShowTutorialWindow(window, false);
    Show(mainBlackBackGround, false);
    Time::timeScale = 1;
    ShowTapButtonForTutorial();
    ShowUpgradeButtonForTutorial();
    ShowBoosterButtonForTutorial();
    isBusy = isActiveBusyTimer = false;
    FinishTutorial();
    tutorialStep = kTutorialStepCount;
    Analytics::ReportEvent("[ПС] Первая сессия: пропуск");
    Log::Debug("[ПС] Первая сессия: пропуск");
}

// ---- The steps' own parts ----

void TutorialController::BeginTutorial() {
    if (TutorialWindows* bar = windows.Get()) bar->SetBottomPanelDimmed(true);
    // The tap button joins with generation, at step 6; until then it would only wind the
    // frozen countdown down.
    if (TutorialWindows* bar = windows.Get()) bar->DeactivateActivateTapButton(false);
    for (int32_t place : kFirstCoinPlaces) TutorialGenerate(place);
    ++tutorialStep;
    ActivateTutorialStep();
}

void TutorialController::ShowTapButtonForTutorial() {
    if (TutorialWindows* bar = windows.Get()) bar->DeactivateActivateTapButton(true);
}

void TutorialController::StartFreeTutorialGame() {
    isFreeTutorialGame = true;
    freeTutorialGameTimer = 0;
}

void TutorialController::CloseUpgradeWindowForFreePlay() {
    if (TutorialWindows* bar = windows.Get()) bar->HideBonusWindow();
    StartFreeTutorialGame();
}

void TutorialController::ShowUpgradeButtonForTutorial() {
    TutorialWindows* bar = windows.Get();
    if (bar == nullptr) return;
    bar->DeactivateActivateUpgradeButton(true);
    bar->StandOutOfBottomPanel(TutorialWindows::BarButton::Upgrade, true);
}

void TutorialController::ShowBoosterButtonForTutorial() {
    TutorialWindows* bar = windows.Get();
    if (bar == nullptr) return;
    bar->DeactivateActivateBonusButton(true);
    bar->StandOutOfBottomPanel(TutorialWindows::BarButton::Boosters, true);
}

// The last step and the skip alike: generation runs, the flag clears, and everything the
// tutorial kept from the store is written at once, so a relaunch continues this very board.
void TutorialController::FinishTutorial() {
    if (Generation* gen = Generator()) gen->isStopGenerate = false;
    isFreeTutorialGame = false;
    waitingTutorialGift_ = false;
    if (Board* b = board.Get()) b->flags.isTutorial = false;
    SaveEverything();
    if (TutorialWindows* bar = windows.Get()) bar->SetBottomPanelDimmed(false);
}

void TutorialController::SaveEverything() { SaveSchedule::MarkAllDirty(); }

Generation* TutorialController::Generator() const {
    const Board* b = board.Get();
    return b != nullptr ? b->generation.Get() : nullptr;
}

const Ref<GameObject>* TutorialController::TutorialWindow(int window) const {
    const Ref<GameObject>* cards[] = {
        nullptr,
        &windowTutorialStep1,
        &windowTutorialStep2,
        &windowTutorialStep3,
        &windowTutorialStep4,
        &windowTutorialStep5,
        &windowTutorialStep6,
        &windowTutorialStep7,
        &windowTutorialStep8,
        &windowTutorialStep9,
        &windowTutorialStep10,
        &windowTutorialStep11,
        &windowTutorialStep12,
        &windowTutorialStep13,
        &windowTutorialStep14,
    };
    if (window <= 0 || window >= static_cast<int>(std::size(cards))) return nullptr;
    return cards[window];
}

void TutorialController::ShowTutorialWindow(int window, bool shown) {
    if (const Ref<GameObject>* w = TutorialWindow(window)) Show(*w, shown);
}

// ---- The tutorial's blocks of the main loop ----

void TutorialController::FreeTutorialGameTimer() {
    const Board* b = board.Get();
    if (b == nullptr || !b->flags.isTutorial) return;
    FollowTutorialWindows();
    if (waitingTutorialGift_) ActivateTutorialStep();
    if (!isFreeTutorialGame) return;
    freeTutorialGameTimer += Time::deltaTime;
    // A thief on the board has the player's attention first.
    if (freeTutorialGameTimer >= freeTutorialGameTime && b->flags.thief == 0) {
        freeTutorialGameTimer = 0;
        isFreeTutorialGame = false;
        ActivateTutorialStep();
    }
}

void TutorialController::TutorialBusyTimer() {
    if (!isActiveBusyTimer) return;
    busyTimer -= Time::deltaTime;
    if (busyTimer <= 0) {
        isActiveBusyTimer = false;
        busyTimer = maxBusyTimer;
        ActivateTutorialStep();
    }
}

bool TutorialController::InBusyWindow() const {
    const TutorialWindows* bar = windows.Get();
    if (bar != nullptr && bar->IsBarWindowShown(TutorialWindows::BarWindow::Shop)) return true;
    const CollectionController* collection = CollectionController::Instance();
    return collection != nullptr && collection->IsNewElementWindowShown();
}

}  // namespace mi
