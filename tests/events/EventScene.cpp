/*
 * Runs the real board scene with a scripted ad provider, which is installed before the scene
 * starts and removed after it ends, and turns board positions and button operations into taps and
 * clicks.
 */
#include "events/EventScene.h"

#include <gtest/gtest.h>

#include "app/driver/Gestures.h"
#include "board/ElementController.h"
#include "platform/render/Button.h"

namespace mi::test {

void EventScene::SetUp() {
    // The pointer is taken before the move, which leaves the local provider empty.
    auto provider = std::make_unique<ScriptedAdProvider>();
    ads = provider.get();
    AdService::SetProvider(std::move(provider));
    BoardScene::SetUp();
}

void EventScene::TearDown() {
    BoardScene::TearDown();
    AdService::SetProvider(nullptr);
}

void EventScene::TapPosition(int pos) { TapPoint(PositionPoint(pos)); }

void EventScene::TapPoint(Vec2 world) {
    ASSERT_EQ(gestures::Tap([this] { Step(1); }, world), "");
}

void EventScene::Press(const std::string& op) {
    Button* b = Button::FindClickable(op);
    ASSERT_NE(b, nullptr) << "no shown button for " << op;
    b->Click();
    Step(1);
}

void EventScene::NextViews(std::deque<ShowResult> results, bool ready) {
    ads->SetReady(ready);
    ads->SetNext(std::move(results));
}

int EventScene::FirstOfKind(const char* kind) {
    const std::string k = kind;
    const auto& board = this->board().elementsPositions;
    for (size_t i = 0; i < board.size(); ++i) {
        const ElementProperty& p = board[i];
        // The lock is tested first because a free position can also hold kNoElement, which on a
        // locked one means a gift.
        if (!p.isLock) continue;
        const bool gift = p.typeElement == kNoElement;
        if ((k == "gift" && gift) || (k == "pickup" && p.typeElement == kPickupElement) ||
            (k == "thief" && p.typeElement == kThiefElement))
            return static_cast<int>(i);
    }
    return -1;
}

}  // namespace mi::test
