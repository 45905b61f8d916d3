// Button clicks reach their binding only when a player could press the button.
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/render/Button.h"
#include "platform/render/Canvas.h"

namespace mi {
namespace {

// The members are public because the case table's lambdas reach them through a ButtonTest
// reference, which protected access would not allow from a derived test class.
class ButtonTest : public ::testing::Test {
public:
    void SetUp() override {
        panel = rt.CreateObject("bottomPanel");
        group = panel->AddComponent<CanvasGroup>();
        // The button sits under the panel, so hiding the panel or changing its CanvasGroup affects
        // the button without touching it directly.
        GameObject* obj = rt.CreateObject("buttonUpgrade", panel->transform());
        button = obj->AddComponent<Button>();
        button->Bind("GameUI.OpenBonusWindow", [this] { ++clicks; });
    }
    Runtime rt;
    GameObject* panel = nullptr;
    CanvasGroup* group = nullptr;
    Button* button = nullptr;
    int clicks = 0;
};

TEST_F(ButtonTest, ClickRunsOnlyWhenShownInteractableAndReachable) {
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas cannot capture anything and get the fixture
        // passed in instead.
        void (*arrange)(ButtonTest&);
        bool runs;
    };
    const Case cases[] = {
        {"plain", [](ButtonTest&) {}, true},
        {"not interactable", [](ButtonTest& t) { t.button->SetInteractable(false); }, false},
        {"object hidden", [](ButtonTest& t) { t.button->gameObject()->SetActive(false); }, false},
        {"parent hidden", [](ButtonTest& t) { t.panel->SetActive(false); }, false},
        {"component off", [](ButtonTest& t) { t.button->SetEnabled(false); }, false},
        {"group not interactable", [](ButtonTest& t) { t.group->SetInteractable(false); }, false},
        {"group lets input through", [](ButtonTest& t) { t.group->SetBlocksRaycasts(false); }, false},
        {"group faded out but live", [](ButtonTest& t) { t.group->SetAlpha(0); }, true},
    };
    for (const Case& c : cases) {
        // Puts back everything a case may have changed, so no case depends on the one before it. A
        // new case that alters other state needs its reset added here.
        button->SetInteractable(true);
        button->SetEnabled(true);
        button->gameObject()->SetActive(true);
        panel->SetActive(true);
        group->SetInteractable(true);
        group->SetBlocksRaycasts(true);
        group->SetAlpha(1);
        clicks = 0;
        c.arrange(*this);
        EXPECT_EQ(button->Click(), c.runs) << c.what;
        // Checks the effect apart from the return value: a refused click must leave the binding
        // unrun, and an accepted one must run it exactly once.
        EXPECT_EQ(clicks, c.runs ? 1 : 0) << c.what;
    }
}

TEST_F(ButtonTest, FindClickableMatchesOperationAndArgument) {
    // No button has the index -1, so it means that nothing was bought yet.
    int bought = -1;
    for (int i = 0; i < 3; ++i) {
        Button* b = rt.CreateObject("buy")->AddComponent<Button>();
        // All three buttons share a name and an operation and differ only in the argument. The
        // index is captured by value because the loop variable is gone by the time the binding
        // runs.
        b->Bind("BonusController.BuyUpgrade", i, [&bought, i] { bought = i; });
    }
    EXPECT_EQ(Button::FindClickable("GameUI.OpenBonusWindow"), button);
    Button* second = Button::FindClickable("BonusController.BuyUpgrade", 1);
    ASSERT_NE(second, nullptr);
    second->Click();
    EXPECT_EQ(bought, 1);
    EXPECT_EQ(Button::FindClickable("BonusController.BuyUpgrade", 7), nullptr);
    EXPECT_EQ(Button::FindClickable("GameUI.Nothing"), nullptr);

    // The binding still matches here; the button is left out of the search because it can no
    // longer be clicked.
    button->SetInteractable(false);
    EXPECT_EQ(Button::FindClickable("GameUI.OpenBonusWindow"), nullptr);
}

TEST_F(ButtonTest, ABindingThatHidesItsOwnButtonStillFinishesAndListenersRun) {
    int heard = 0;
    // Binding again replaces the one from SetUp. The binding runs before the listeners and hides
    // the button's parent halfway through the click, yet the listener is still expected to hear
    // it. The second click is refused, since the panel is now hidden, and so heard stays at 1.
    button->Bind("GameUI.CloseBonusWindow", [this] { panel->SetActive(false); });
    button->AddListener([&] { ++heard; });
    EXPECT_TRUE(button->Click());
    EXPECT_EQ(heard, 1);
    EXPECT_FALSE(button->Click());
    EXPECT_EQ(heard, 1);
}

TEST_F(ButtonTest, AButtonWithNoBindingYetRunsItsListenersAndLogsNothing) {
    // This fixture does not quiet the log in SetUp, so the test does it here and has to undo it at
    // the end. Clearing the errors first makes the counts below start from zero.
    Log::SetQuiet(true);
    Log::ClearErrors();
    auto* plain = rt.CreateObject("buttonMenu", panel->transform())->AddComponent<Button>();
    int heard = 0;
    plain->AddListener([&heard] { ++heard; });
    EXPECT_TRUE(plain->Click());
    EXPECT_EQ(heard, 1);
    EXPECT_TRUE(Log::Errors().empty());

    // Named for an operation with nothing behind it: a wiring mistake, said once per click.
    plain->Bind("GameUI.OpenMenu", nullptr);
    // The click still counts as done, because the button could be pressed; the empty operation
    // shows up only in the error log.
    EXPECT_TRUE(plain->Click());
    EXPECT_EQ(Log::Errors().size(), 1u);
    Log::ClearErrors();
    Log::SetQuiet(false);
}

TEST_F(ButtonTest, TintShowsPressedAndDisabledLooks) {
    EXPECT_EQ(button->CurrentTint(), button->colors().normal);
    button->SetPressed(true);
    EXPECT_EQ(button->CurrentTint(), button->colors().pressed);
    // The button is still held down here, so this also fixes the precedence: the disabled look
    // wins over the pressed one. It also shows that the tint follows the group and not just the
    // button's own flag.
    group->SetInteractable(false);
    EXPECT_EQ(button->CurrentTint(), button->colors().disabled);
}

}  // namespace
}  // namespace mi
