// The main scene's data file and what the builder makes of it.

#include <gtest/gtest.h>

#include <fstream>

#include "app/scene/MainSceneConfig.h"
#include "board/BoardScene.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "upgrades/BonusController.h"

namespace mi::test {
namespace {

using json = nlohmann::json;

int ErrorsWith(const std::string& text) {
    int n = 0;
    for (const std::string& line : Log::Errors()) n += line.find(text) != std::string::npos ? 1 : 0;
    return n;
}

class SceneData : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        Log::ClearErrors();
    }
    void TearDown() override { Log::SetQuiet(false); }
};

TEST_F(SceneData, TheShippedFileReadsWithoutASingleComplaint) {
    std::ifstream in(Resources::Root() / "config" / "main_scene.json");
    ASSERT_TRUE(in);
    const MainSceneConfig c = ReadMainSceneConfig(json::parse(in), "main_scene.json");
    EXPECT_EQ(Log::Errors(), std::vector<std::string>{});
    EXPECT_EQ(c.board.PositionCount(), 20);
    EXPECT_EQ(c.saveElementsList.size(), 20u);
    EXPECT_GE(c.itemSprites.size(), 24u);
    EXPECT_FLOAT_EQ(c.balance.eTimerMax, 20);
    EXPECT_FLOAT_EQ(c.balance.eTimerLvlCoaf, 0.2f);
    EXPECT_FLOAT_EQ(c.game.moneyTimer, 5);
    EXPECT_LT(c.upgrades.maxBonusLevels[2], static_cast<int>(c.itemSprites.size()));
}

TEST_F(SceneData, WrongTypesAndUnknownKeysAreReportedByPathAndKeepTheirDefaults) {
    struct Case {
        json data;
        const char* reported;
    };
    const Case cases[] = {
        {{{"balance", {{"moneyCoaf", "fast"}}}}, "balance.moneyCoaf: expected a number, found a string"},
        {{{"board", {{"rows", 5.5}}}}, "board.rows: expected a whole number"},
        {{{"board", {{"colums", 4}}}}, "board.colums: unknown key"},
        {{{"gameController", {{"moneyTimer", -1}}}}, "gameController.moneyTimer: must be above 0"},
        {{{"itemSprites", {"a", 3}}}, "itemSprites: expected a list of strings"},
        {{{"camera", 9.6}}, "camera: expected an object"},
        {{{"element", {{"levelLabelPosition", {1, 2, 3}}}}},
         "element.levelLabelPosition: expected a list of two numbers"},
        {{{"balance", {{"busterCoaf", {1.5, 2}}}}}, "balance.busterCoaf: needs one factor per upgrade"},
        {{{"saveElementsList", json::array({{{"isFree", false}, {"typeElement", -1}}})}},
         "saveElementsList: needs one entry per board position (20)"},
        {{{"saveElementsList", json::array({{{"isFree", "no"}}})}},
         "saveElementsList[0].isFree: expected a bool"},
        {{{"bonusController", {{"maxBonusLevels", {1, 1, 90, 1, 1}}}}},
         "maxBonusLevels[2] 90 is above the top rank 23"},
    };
    const MainSceneConfig defaults;
    for (const Case& c : cases) {
        Log::ClearErrors();
        const MainSceneConfig read = ReadMainSceneConfig(c.data, "main_scene.json");
        EXPECT_EQ(ErrorsWith(c.reported), 1) << c.data.dump() << "\n"
                                             << ::testing::PrintToString(Log::Errors());
        // The value in question kept its default; everything else is untouched too.
        EXPECT_FLOAT_EQ(read.balance.moneyCoaf, defaults.balance.moneyCoaf);
        EXPECT_EQ(read.board.PositionCount(), defaults.board.PositionCount());
        EXPECT_FLOAT_EQ(read.game.moneyTimer, defaults.game.moneyTimer);
        EXPECT_EQ(read.itemSprites, defaults.itemSprites);
        EXPECT_EQ(read.saveElementsList.size(), 20u);
        EXPECT_EQ(read.balance.busterCoaf, defaults.balance.busterCoaf);
    }
}

TEST_F(SceneData, NotesAreNeverReported) {
    ReadMainSceneConfig(
        {{"_notes", "x"}, {"balance", {{"_notes", {{"moneyCoaf", "why"}}}, {"moneyCoaf", 3}}}}, "f");
    EXPECT_EQ(Log::Errors(), std::vector<std::string>{});
}

using BuiltScene = BoardScene;

TEST_F(BuiltScene, TheBoardIsAFourByFiveGridInBoardOrderInsideAPortraitView) {
    const auto& board = game().elementsPositions;
    ASSERT_EQ(board.size(), 20u);
    ASSERT_EQ(game().saveElementsList.size(), board.size());
    for (size_t i = 1; i < board.size(); ++i) {
        const Vec3 prev = board[i - 1].WorldPosition(), here = board[i].WorldPosition();
        if (i % 4 == 0) {
            EXPECT_LT(here.y, prev.y) << i;  // a new row starts lower down
        } else {
            EXPECT_FLOAT_EQ(here.y, prev.y) << i;
            EXPECT_GT(here.x, prev.x) << i;  // left to right within the row
        }
    }
    // On a 9:16 screen every tile, 1.1 units each side of its centre, is inside the view
    // with the strips above and below free for the money and the spawn bar.
    Screen::width = 1080;
    Screen::height = 1920;
    const Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    const float halfHeight = cam->orthographicSize();
    const float halfWidth = halfHeight * 9 / 16;
    for (const ElementProperty& p : board) {
        const Vec3 at = p.WorldPosition();
        EXPECT_LE(std::abs(at.x) + 1.1f, halfWidth);
        EXPECT_LE(at.y + 1.1f, halfHeight - 3);   // money and banner above
        EXPECT_GE(at.y - 1.1f, -halfHeight + 3);  // spawn bar and buttons below
    }
    EXPECT_EQ(BonusController::Instance()->bonusLevels.size(), 5u);
    EXPECT_EQ(game().maxElementsRang, 24);
}

}  // namespace
}  // namespace mi::test
