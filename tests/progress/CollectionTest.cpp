// The collection in the real scene: a first merge of a rank announced after the start
// effect, recorded, saved and reported; two new ranks close together both announced; a
// raised rank never announced; the grid's cells; and the saved list read by position, old
// lists, damaged records and ranks reached out of order included.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/BoardScene.h"
#include "board/ElementController.h"
#include "data/localization/LanguageManager.h"
#include "platform/analytics/Analytics.h"
#include "platform/input/Input.h"
#include "platform/render/Button.h"
#include "platform/render/Screen.h"
#include "platform/render/UiLayout.h"
#include "progress/CollectionController.h"
#include "progress/CollectionElement.h"
#include "progress/EffectsController.h"
#include "ui/GameUI.h"
#include "upgrades/BonusController.h"

namespace mi::test {
namespace {

using json = nlohmann::json;

class Collection : public BoardScene {
protected:
    json InitialSave() const override { return save_; }

    CollectionController& collection() { return *CollectionController::Instance(); }
    EffectsController& effects() { return *FindObjectOfType<EffectsController>(); }

    std::vector<bool> OpenFlags() {
        std::vector<bool> open;
        for (const auto& e : collection().mainElements) open.push_back(e.isOpen);
        return open;
    }
    // Only these ranks open, of the 24.
    static std::vector<bool> Only(std::initializer_list<int> ranks) {
        std::vector<bool> open(24, false);
        for (int r : ranks) open[static_cast<size_t>(r)] = true;
        return open;
    }
    // Two elements of `rank` on positions a and b, the first dropped on the second.
    void Merge(int rank, int a, int b) {
        Place(a, rank);
        Place(b, rank);
        Drag(a, b);
    }
    bool WindowShown() { return collection().IsNewElementWindowShown(); }
    void Press(const std::string& op, std::optional<int> arg = std::nullopt) {
        Button* b = Button::FindClickable(op, arg);
        ASSERT_NE(b, nullptr) << "nothing to press for " << op;
        b->Click();
        Step(1);
    }
    json SavedCollection() { return SavedFile().value("collection", json()); }
    static json Record(const std::string& title, bool open) { return {{"title", title}, {"isOpen", open}}; }
    static std::string Name(int rank) { return LanguageManager::GetString("ELEMENT" + std::to_string(rank)); }
    int Announcements() {
        int n = 0;
        for (const std::string& e : Analytics::Events()) n += e.rfind("Получен элемент номер ", 0) == 0 ? 1 : 0;
        return n;
    }

    json save_ = {{"isTutorial", false}};
};

TEST_F(Collection, AFirstMergeIsAnnouncedAfterTheStartEffectRecordedSavedAndReported) {
    EXPECT_EQ(OpenFlags(), Only({0}));
    Merge(0, 0, 1);
    // The burst plays first, over a dimmed screen; the window follows 0.2 s after the merge.
    EXPECT_TRUE(effects().newElementStartEffect->activeSelf());
    EXPECT_TRUE(effects().blackBackGround->activeSelf());
    EXPECT_FALSE(WindowShown());
    StepSeconds(0.2);
    ASSERT_TRUE(WindowShown());
    EXPECT_FALSE(effects().newElementStartEffect->activeSelf());
    EXPECT_FALSE(effects().blackBackGround->activeSelf());
    EXPECT_TRUE(collection().blackBackground->activeSelf());
    EXPECT_EQ(collection().newElementWindowText->text(), Name(1));
    EXPECT_EQ(collection().newElementWindowMainImage->sprite(), board().itemSprites[1]);

    EXPECT_EQ(OpenFlags(), Only({0, 1}));
    EXPECT_EQ(SavedCollection(), json::array({Record(Name(0), true), Record(Name(1), true)}));
    EXPECT_EQ(Analytics::Events(), std::vector<std::string>{"Получен элемент номер 1"});

    Press("CollectionController.CloseNewElementWindow");
    EXPECT_FALSE(WindowShown());
    EXPECT_FALSE(collection().blackBackground->activeSelf());

    // The same rank again: no effect, no window, nothing reported.
    Merge(0, 4, 5);
    StepSeconds(1);
    EXPECT_FALSE(effects().isActivateEffect);
    EXPECT_FALSE(WindowShown());
    EXPECT_EQ(Announcements(), 1);
}

TEST_F(Collection, TheGridNumbersItsCellsFromOneAndOnlyOpenCellsTakeATap) {
    Merge(0, 0, 1);
    StepSeconds(0.2);
    Press("CollectionController.CloseNewElementWindow");
    Press("GameUI.OpenCollectionWindow");

    ASSERT_EQ(collection().contentObjects.size(), 24u);
    for (int rank = 0; rank < 24; ++rank) {
        CollectionElement* cell = collection().Cell(rank);
        ASSERT_NE(cell, nullptr) << rank;
        const bool open = rank <= 1;
        EXPECT_EQ(cell->mainTitle->text(), std::to_string(rank + 1));
        EXPECT_EQ(cell->lockObject->activeSelf(), !open) << rank;
        EXPECT_EQ(cell->mainImage->gameObject()->activeSelf(), open) << rank;
        EXPECT_EQ(Button::FindClickable("CollectionElement.OpenInformationWindow", rank) != nullptr, open) << rank;
    }
    EXPECT_EQ(collection().Cell(1)->mainImage->sprite(), board().itemSprites[1]);

    Press("CollectionElement.OpenInformationWindow", 1);
    ASSERT_TRUE(collection().informationWindow->activeInHierarchy());
    EXPECT_EQ(collection().informationWindowTitle->text(), Name(1));
    EXPECT_EQ(collection().informationWindowMainImage->sprite(), board().itemSprites[1]);
    Press("Hide.informationWindow");
    EXPECT_FALSE(collection().informationWindow->activeInHierarchy());
    EXPECT_TRUE(GameUI::Instance()->collectionWindow->activeInHierarchy());
}

// The grid holds more rows than the window shows: the wheel and a drag over it bring the
// last row into view (and back), as a player with a mouse reaches ranks 21 to 24.
TEST_F(Collection, TheGridScrollsWithTheWheelAndADragSoEveryCellCanBeReached) {
    Press("GameUI.OpenCollectionWindow");
    ASSERT_NE(collection().content.Get(), nullptr);
    GameObject* view = collection().content->transform()->parent()->gameObject();  // the scroll view
    const Rect viewport = ui::ScreenRect(view, Screen::size());
    auto inView = [&](int rank) {
        const Rect cell = ui::ScreenRect(collection().contentObjects[static_cast<size_t>(rank)].Get(), Screen::size());
        return cell.y >= viewport.y - 0.5f && cell.y + cell.height <= viewport.y + viewport.height + 0.5f;
    };
    auto frame = [&](bool down, Vec2 at, float wheel = 0) {
        Input::BeginFrame();
        Input::SetPointer(down, at);
        if (wheel != 0) Input::AddScroll({0, wheel});
        Step(1);
    };
    ASSERT_TRUE(inView(0));
    ASSERT_FALSE(inView(23)) << "the window is expected to show fewer rows than the grid has";

    // Over a locked cell, and over the gap between two columns (the middle of the grid).
    const Vec2 cell = ui::ScreenRect(collection().contentObjects[5].Get(), Screen::size()).center();
    for (const Vec2 at : {cell, viewport.center()}) {
        SCOPED_TRACE(at.x);
        for (int notch = 0; notch < 40 && !inView(23); ++notch) frame(false, at, -1);
        EXPECT_TRUE(inView(23)) << "the wheel does not reach the last row";
        EXPECT_FALSE(inView(0));
        for (int notch = 0; notch < 40 && !inView(0); ++notch) frame(false, at, 1);
        EXPECT_TRUE(inView(0)) << "the wheel does not come back to the first row";

        // The mouse held and pulled up over the grid pushes it up; nothing opens.
        frame(true, at);
        for (int i = 1; i <= 15; ++i) frame(true, {at.x, at.y - 20.0f * static_cast<float>(i)});
        frame(false, {at.x, at.y - 300});
        EXPECT_TRUE(inView(23)) << "a drag does not reach the last row";
        for (int notch = 0; notch < 40 && !inView(0); ++notch) frame(false, at, 1);
    }
    EXPECT_FALSE(collection().informationWindow->activeInHierarchy());
}

TEST_F(Collection, TwoNewRanksWithinTheStartEffectAreBothAnnouncedOneAfterTheOther) {
    Merge(0, 0, 1);
    // The effect's dim keeps fingers off the board, but the magnet merges without one: a
    // second merge a few frames later makes rank 2.
    Step(3);
    ASSERT_TRUE(effects().isActivateEffect);
    board().MergeGenerateNewElement(2, board().elementsPositions[5].WorldPosition(), 5, false, false);
    StepSeconds(0.2);
    ASSERT_TRUE(WindowShown());
    EXPECT_EQ(collection().newElementWindowText->text(), Name(1));
    // The later rank waits for the player to close the first window.
    StepSeconds(2);
    EXPECT_EQ(collection().newElementWindowText->text(), Name(1));
    EXPECT_EQ(effects().waitingElements(), std::deque<int32_t>{2});
    Press("CollectionController.CloseNewElementWindow");
    EXPECT_TRUE(effects().isActivateEffect);
    StepSeconds(0.2);
    ASSERT_TRUE(WindowShown());
    EXPECT_EQ(collection().newElementWindowText->text(), Name(2));
    Press("CollectionController.CloseNewElementWindow");

    EXPECT_EQ(OpenFlags(), Only({0, 1, 2}));
    EXPECT_EQ(SavedCollection(),
              json::array({Record(Name(0), true), Record(Name(1), true), Record(Name(2), true)}));
    EXPECT_EQ(Analytics::Events(), (std::vector<std::string>{"Получен элемент номер 1", "Получен элемент номер 2"}));
}

TEST_F(Collection, ARankRaisedByTheSpawnRankUpgradeIsNeverAnnounced) {
    Place(0, 0);
    wallet().moneyScores = EndlessFloat(1e6f);
    BonusController::Instance()->BonusRang(BonusController::kSpawnRankUpgrade);
    ASSERT_EQ(ElementAt(0)->currentTypeElement, 1);
    StepSeconds(1);
    EXPECT_FALSE(effects().isActivateEffect);
    EXPECT_FALSE(WindowShown());
    EXPECT_EQ(OpenFlags(), Only({0}));
    EXPECT_EQ(Announcements(), 0);
}

TEST_F(Collection, ARankReachedOutOfOrderReopensAsItselfAfterARestart) {
    Merge(4, 0, 1);
    StepSeconds(0.2);
    Press("CollectionController.CloseNewElementWindow");
    EXPECT_EQ(OpenFlags(), Only({0, 5}));
    // Position i is rank i: the ranks passed over are kept closed.
    EXPECT_EQ(SavedCollection(), json::array({Record(Name(0), true), Record("", false), Record("", false),
                                              Record("", false), Record("", false), Record(Name(5), true)}));
    Restart();
    EXPECT_EQ(OpenFlags(), Only({0, 5}));
    EXPECT_FALSE(Button::FindClickable("CollectionElement.OpenInformationWindow", 1));

    // A rank passed over fills its own place when it is reached.
    Merge(0, 2, 3);
    StepSeconds(0.2);
    EXPECT_EQ(OpenFlags(), Only({0, 1, 5}));
    EXPECT_EQ(SavedCollection()[1], Record(Name(1), true));
    EXPECT_EQ(SavedCollection().size(), 6u);
}

TEST_F(Collection, TheSavedListIsReadByPosition) {
    const json open = Record("x", true);
    json thirty = json::array();
    for (int i = 0; i < 30; ++i) thirty.push_back(open);
    const struct {
        const char* what;
        json stored;
        std::vector<bool> expected;
        const char* error;  // an error line that says what was lost, or nullptr
    } cases[] = {
        // Written in the order of discovery by older versions: ranks 0, 1, 2 and 5. Four
        // records open the first four ranks.
        {"an old list of four",
         json::array({Record("Coin", true), Record("Banknote", true), Record("Money Bag", true),
                      Record("Diamond Ring", true)}),
         Only({0, 1, 2, 3}), nullptr},
        {"more records than ranks", thirty, std::vector<bool>(24, true), nullptr},
        {"a damaged record", json::array({Record("Coin", true), json{{"title", 5}}, Record("Money Bag", true)}),
         Only({0, 2}), "saved record 1 cannot be read"},
        {"not a list", "Coin", Only({0}), "collection"},
        {"an empty list", json::array(), Only({0}), nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Log::ClearErrors();
        save_ = {{"isTutorial", false}, {"collection", c.stored}};
        StartOver();
        EXPECT_EQ(OpenFlags(), c.expected);
        if (c.error != nullptr) {
            EXPECT_EQ(CountErrorsContaining(c.error), 1) << testing::PrintToString(Log::Errors());
        } else {
            EXPECT_EQ(Log::Errors(), std::vector<std::string>{});
        }
        for (int rank = 0; rank < 24; ++rank) {
            EXPECT_EQ(collection().Cell(rank)->lockObject->activeSelf(), !c.expected[static_cast<size_t>(rank)]);
        }
    }
}

}  // namespace
}  // namespace mi::test
