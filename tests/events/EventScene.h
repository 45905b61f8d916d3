#pragma once
// The real scene with a scripted ad network, for the board events: advertisements are
// ready and end as the test says, and the helpers reach the board and the windows the way
// a player's finger does.

#include <cmath>
#include <deque>
#include <memory>
#include <string>

#include "board/BoardScene.h"
#include "platform/ads/AdService.h"
#include "platform/ads/ScriptedAdProvider.h"

namespace mi::test {

class EventScene : public BoardScene {
protected:
    // Past the first game's tutorial and the first thief, which would otherwise take a
    // position as soon as a test sets the money past 1000.
    nlohmann::json InitialSave() const override { return {{"isTutorial", false}, {"isNotFirstBossFight", true}}; }
    void SetUp() override;
    void TearDown() override;

    // A finger down and up on a board position.
    void TapPosition(int pos);
    void TapPoint(Vec2 world);
    // The shown button bound to `op`, clicked, and one frame.
    void Press(const std::string& op);
    static bool Shown(const Ref<GameObject>& obj) { return obj && obj->activeInHierarchy(); }
    // The player's money as a plain number, for amounts small enough to have one.
    static double Money() { return wallet().moneyScores.value * std::pow(10.0, wallet().moneyScores.log); }

    // The next views end so, while an advertisement is ready.
    void NextViews(std::deque<ShowResult> results, bool ready = true);
    // Positions whose state snapshot would say "gift", "pickup", "thief".
    int FirstOfKind(const char* kind);

    ScriptedAdProvider* ads = nullptr;
};

}  // namespace mi::test
