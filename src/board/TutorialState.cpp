// The board's handle on the tutorial, for the rules below it: with no tutorial in the scene
// nothing waits and no window shows.

#include "board/Board.h"

namespace mi {

bool Board::TutorialWaitsFor(TutorialCue cue) const {
    const TutorialState* tutorial = tutorialState.Get();
    return tutorial != nullptr && tutorial->TutorialWaitsFor(cue);
}

bool Board::IsTutorialWindowShown() const {
    const TutorialState* tutorial = tutorialState.Get();
    return tutorial != nullptr && tutorial->IsTutorialWindowShown();
}

}  // namespace mi
