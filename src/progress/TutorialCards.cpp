// The tutorial's cards and the windows of the bottom bar they speak of. The free purchase
// and the double income are pressed inside the shop and the booster window, and a player
// may leave those windows before pressing (their close control, another window of the bar,
// a fight): the step then waits with its finger back on the bar's button, and the card
// inside comes back with the window.

#include "progress/TutorialController.h"

namespace mi {
namespace {

// A step that waits for a press inside a window: the card shown while the window is
// closed (pointing at its button in the bar) and the one shown while it is open.
struct WindowStep {
    TutorialCue cue;
    int outsideCard;
    int insideCard;
    TutorialWindows::BarWindow window;
};

constexpr WindowStep kWindowSteps[] = {
    {TutorialCue::SpawnRankBought, 10, 11, TutorialWindows::BarWindow::Shop},
    {TutorialCue::DoubleIncomeOn, 12, 13, TutorialWindows::BarWindow::Boosters},
};

}  // namespace

void TutorialController::FollowTutorialWindows() {
    const TutorialWindows* bar = windows.Get();
    if (bar == nullptr) return;
    for (const WindowStep& step : kWindowSteps) {
        if (!TutorialWaitsFor(step.cue)) continue;
        // Open by itself, not through its parents: a fight hides the whole board's canvas
        // with the window and the cards, and gives them back as they were.
        const bool open = bar->IsBarWindowOpen(step.window);
        ShowTutorialWindow(step.outsideCard, !open);
        ShowTutorialWindow(step.insideCard, open);
    }
}

bool TutorialController::IsTutorialWindowShown() const {
    for (int window = 1; window <= 14; ++window) {
        const Ref<GameObject>* w = TutorialWindow(window);
        if (w != nullptr && w->Get() != nullptr && (*w)->activeSelf()) return true;
    }
    return false;
}

}  // namespace mi
