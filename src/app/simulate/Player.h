#pragma once
// The simulated player: looks at the game through its hand and does one thing at a time, the
// way a person would, until nothing is left to do for now. What asks for an answer comes
// first (a fight, the result of one, a new element's window, a note's OK, a gift's windows,
// the money offered after time away); then the first game's tutorial, followed as its
// fingers and cards say; then, on the strategy's turns only, the strategy's own play.

#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "app/simulate/GameHand.h"
#include "app/simulate/Strategy.h"
#include "app/simulate/Tally.h"

namespace mi::simulate {

class Player {
public:
    // What a person takes to see the result of a press or a tap and reach for the next.
    static constexpr double kReactionSeconds = 0.4;
    // A look ends after this many actions however much is still left (a pair that will not
    // merge, a press that changes nothing): the next look tries again.
    static constexpr int kMostActionsPerLook = 200;

    Player(GameHand& hand, const Strategy& strategy, Tally& tally) : hand_(hand), strategy_(strategy), tally_(tally) {}

    // Deals with what the game shows; `turn`: this look is one of the strategy's turns
    // (otherwise only what asks for an answer and the tutorial are done).
    void Look(bool turn);

private:
    enum class Done { Nothing, Acted, Waited };

    Done Answer(const json& s);
    Done FollowTutorial(const json& s);
    Done PlayTurn(const json& s);

    Done Fight(const json& s);
    Done CatchThief(const json& s);
    Done TapOn(const json& s, const char* kind);
    Done TapPiggy(const json& s);
    Done UseBooster(const json& s);
    Done Buy(const json& s);
    Done MergeOnePair(const json& s);
    // The windows of the bottom bar the player opened (or the tutorial left open) are closed
    // once it is done with them.
    bool CloseMenus(const json& s);

    // The next advertisements end watched to the end.
    void ExpectWatchedAds();
    std::optional<int> UpgradeToBuy(const json& s) const;

    GameHand& hand_;
    const Strategy& strategy_;
    Tally& tally_;
    int fightsStarted_ = 0;
    bool winning_ = true;
    // The fight's clock at the last look of a fight to lose (it runs from the blade's first
    // touch); NaN before the first.
    double lastFightClock_ = std::nan("");
    int strokes_ = 0;
    // The piggy in flight was tapped; its advertisement is on its way.
    bool piggyTapped_ = false;
    // Taps and presses this look, by what they were aimed at.
    std::map<std::string, int> taps_;
    // Pairs tried this look that did not merge, and upgrades whose press bought nothing.
    std::set<std::pair<int, int>> failedPairs_;
    std::set<int> failedBuys_;
};

}  // namespace mi::simulate
