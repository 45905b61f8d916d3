// The screen fitting and the small behaviours where the real main scene carries them: every
// canvas (hidden windows too) follows the stored screen shape, the boosters button shakes
// half a minute in, the merge sparks are gone once spent, and the collection scrolls to a rank.
#include <gtest/gtest.h>

#include "board/BoardScene.h"
#include "platform/engine/Runtime.h"
#include "platform/render/Canvas.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/Screen.h"
#include "platform/render/UiLayout.h"
#include "platform/store/Preferences.h"
#include "platform/tween/Tweener.h"
#include "save/SaveKeys.h"
#include "ui/GameUI.h"
#include "ui/ScreenManager.h"
#include "ui/TranslateCollectionList.h"

namespace mi::test {
namespace {

class SceneBehaviours : public BoardScene {
protected:
    int Sparks() {
        int n = 0;
        for (const ParticleEffect* fx : FindObjectsOfType<ParticleEffect>())
            n += fx->gameObject()->name == "MergeEffect";
        return n;
    }
};

TEST_F(SceneBehaviours, EveryCanvasOfTheSceneFollowsTheStoredScreenShape) {
    for (int screenSize : {1, 2}) {
        SCOPED_TRACE(screenSize);
        Preferences::SetInt(keys::kScreenSize, screenSize);
        Restart();
        const ScreenManager* fitting = FindObjectOfType<ScreenManager>();
        ASSERT_NE(fitting, nullptr);
        const std::vector<CanvasScaler*> scalers = FindObjectsOfType<CanvasScaler>(true);
        ASSERT_FALSE(scalers.empty());
        EXPECT_EQ(fitting->allCanvases.size(), scalers.size()) << "hidden ones included";
        for (const CanvasScaler* s : scalers)
            EXPECT_EQ(s->matchWidthOrHeight(), screenSize == 1 ? 1.0f : 0.0f);
    }
}

TEST_F(SceneBehaviours, TheBoostersButtonShakesHalfAMinuteIn) {
    const GameObject* boosters = GameUI::Instance()->buttonBonus.Get();
    ASSERT_NE(boosters, nullptr);
    StepSeconds(29.5);
    EXPECT_FALSE(Tweener::IsTweening(boosters));
    StepSeconds(1);
    EXPECT_TRUE(Tweener::IsTweening(boosters));
}

TEST_F(SceneBehaviours, TheMergeSparksRemoveThemselvesOnceSpent) {
    generation().isStopGenerate = true;
    Place(0, 2);
    Place(1, 2);
    Drag(0, 1);
    EXPECT_EQ(Sparks(), 1);
    StepSeconds(1);
    EXPECT_EQ(Sparks(), 0);
}

TEST_F(SceneBehaviours, TheCollectionScrollsSoARanksCellComesToTheTopOfTheList) {
    GameUI::Instance()->OpenCollectionWindow();
    Step(1);
    GameObject* list = Runtime::Current()->Find("collectionScroll");
    GameObject* cell = Runtime::Current()->Find("collectionCell[13]");
    ASSERT_NE(list, nullptr);
    ASSERT_NE(cell, nullptr);
    auto* snap = list->GetComponent<TranslateCollectionList>();
    ASSERT_NE(snap, nullptr);
    const RectTransform* rect = cell->GetComponent<RectTransform>();
    snap->SnapTo(cell->GetComponent<RectTransform>());
    // The cell's pivot lands where the grid's own pivot, its top-left, began: the list's corner.
    const Rect view = ui::CanvasRect(list, Screen::size());
    const Rect at = ui::CanvasRect(cell, Screen::size());
    EXPECT_NEAR(at.x + rect->pivot().x * at.width, view.x, 0.01f);
    EXPECT_NEAR(at.y + rect->pivot().y * at.height, view.y + view.height, 0.01f);
}

}  // namespace
}  // namespace mi::test
