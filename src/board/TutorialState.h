#pragma once
// What the rules below the first game's tutorial ask of it: the shop gives the spawn rank
// free while the tutorial waits for that purchase, the booster window hands out the double
// money at its step, and the first thief keeps away while an instruction window shows.
// The tutorial (progress/) answers through this interface; the board holds the handle.

namespace mi {

// What the player does that a step of the tutorial waits for. A cue moves the tutorial on
// only from the step that waits for it: the shop opened a second time, a second spawn-rank
// purchase or a gift taken later change nothing.
enum class TutorialCue { None, GiftTaken, ShopOpened, SpawnRankBought, BoostersOpened, DoubleIncomeOn };

class TutorialState {
public:
    // The tutorial runs and its current step waits for `cue`.
    virtual bool TutorialWaitsFor(TutorialCue cue) const = 0;
    // One of the tutorial's instruction windows shows.
    virtual bool IsTutorialWindowShown() const = 0;

protected:
    ~TutorialState() = default;
};

}  // namespace mi
