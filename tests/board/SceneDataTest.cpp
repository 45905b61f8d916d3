// The main scene's data file and what the builder makes of it.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "app/scene/MainSceneConfig.h"
#include "board/Board.h"
#include "board/BoardScene.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/json/SettingsAudit.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "upgrades/BonusController.h"

namespace mi::test {
namespace {

using json = nlohmann::json;

// Reads the main scene's settings from JSON and checks that the shipped file passes without an
// error, that a bad value is reported by path and gives way to a default or a limit, and that the
// scene built from the settings has the expected board. The bad-value tests hand
// ReadMainSceneConfig a small object with one fault and compare the result with a MainSceneConfig
// built from defaults. Complaints go to the shared error log and not to the caller, so the log has
// to be emptied before a read whose complaints are counted. This function counts the log lines
// that contain a text.
int ErrorsWith(const std::string& text) {
    int n = 0;
    for (const std::string& line : Log::Errors()) n += line.find(text) != std::string::npos ? 1 : 0;
    return n;
}

class SceneData : public ::testing::Test {
protected:
    void SetUp() override {
        // The errors these tests provoke are still recorded and can be read through Log::Errors();
        // quiet mode only keeps them out of the test output.
        Log::SetQuiet(true);
        // The log is shared by the whole process, so errors from an earlier test would be counted
        // here.
        Log::ClearErrors();
    }
    // Quiet mode is global too, and must not stay on for tests of other fixtures.
    void TearDown() override { Log::SetQuiet(false); }
};

TEST_F(SceneData, TheShippedFileReadsWithoutASingleComplaint) {
    std::ifstream in(Resources::Root() / "config" / "main_scene.json");
    // Without an open file the parse below would throw on empty input and hide the real cause.
    ASSERT_TRUE(in);
    // The second argument is the name that complaints put in front of the path.
    const MainSceneConfig c = ReadMainSceneConfig(json::parse(in), "main_scene.json");
    EXPECT_EQ(Log::Errors(), std::vector<std::string>{});
    EXPECT_EQ(c.board.PositionCount(), 20);
    EXPECT_EQ(c.saveElementsList.size(), 20u);
    // Ranks run from 0 to 23 and each needs a sprite; more sprites than that do no harm.
    EXPECT_GE(c.itemSprites.size(), 24u);
    EXPECT_FLOAT_EQ(c.balance.eTimerMax, 20);
    EXPECT_FLOAT_EQ(c.balance.eTimerLvlCoaf, 0.2f);
    EXPECT_FLOAT_EQ(c.game.moneyTimer, 5);
    // Upgrade 2 is the spawn rank, and its level is the rank itself. With 24 sprites the highest
    // level allowed is therefore 23.
    EXPECT_LT(c.upgrades.maxBonusLevels[2], static_cast<int>(c.itemSprites.size()));
}

// The scene's tables and assets/config/main_scene.json cannot drift apart: each key of a
// table is given by the file (each key of a list's items by one item or another), each key
// of the file is read, and no default is a value the tables would refuse from the file.
TEST_F(SceneData, TheTablesHoldTheShippedFilesKeysAndEveryDefaultPassesItsBound) {
    {
        // The audit is not passed to the reader; it picks up the reads made while it exists, so it
        // has to be created first. The block ends it before the second audit begins.
        SettingsAudit audit;
        std::ifstream in(Resources::Root() / "config" / "main_scene.json");
        ReadMainSceneConfig(json::parse(in), "main_scene.json");
        EXPECT_EQ(audit.UnusedKeys(), std::vector<std::string>{});
        // A key in the file that no table knows would be logged as an unknown key, so an empty log
        // covers that direction.
        EXPECT_EQ(Log::Errors(), std::vector<std::string>{});
    }
    SettingsAudit audit;
    // An empty object gives no key at all, so every setting keeps its default and the audits below
    // judge the defaults alone.
    const MainSceneConfig read = ReadMainSceneConfig(json::object(), "main_scene.json");
    EXPECT_EQ(audit.BadDefaults(), std::vector<std::string>{});
    // Looks at the finished config as a whole, where the check above takes the defaults of the
    // tables.
    EXPECT_EQ(AuditMainSceneConfig(read), std::vector<std::string>{});
}

TEST_F(SceneData, WrongTypesAndUnknownKeysAreReportedByPathAndKeepTheirDefaults) {
    struct Case {
        json data;
        const char* reported;
    };
    // Some rows are wrong by themselves, such as a string for a number. Others are wrong only
    // beside another setting: one saved entry against 20 board positions, or a spawn rank level of
    // 90 against the top rank 23.
    const Case cases[] = {
        {{{"balance", {{"moneyCoaf", "fast"}}}}, "balance.moneyCoaf: expected a number, found a string"},
        {{{"board", {{"rows", 5.5}}}}, "board.rows: expected a whole number"},
        {{{"board", {{"colums", 4}}}}, "board.colums: unknown key"},
        {{{"gameController", {{"moneyTimer", -1}}}}, "gameController.moneyTimer: -1 lies outside 0.1 to 3600"},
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
        {{{"balance", {{"moneyCoaf", 0}}}}, "balance.moneyCoaf: 0 lies outside 0.001 to 1000"},
        {{{"balance", {{"baseMoneyCost", -2}}}}, "balance.baseMoneyCost: -2 lies outside 0.001 to 1e+15"},
        {{{"balance", {{"eTimerMax", 0}}}}, "balance.eTimerMax: 0 lies outside 0.1 to 86400"},
        {{{"balance", {{"eTimerLvlCoaf", -0.2}}}}, "balance.eTimerLvlCoaf: -0.2 lies outside 0.001 to 10"},
        {{{"balance", {{"busterStartPrice", {30, -100, 200, 200, 200}}}}},
         "balance.busterStartPrice: [1] -100 lies outside 0.001 to 1e+30"},
        {{{"balance", {{"busterCoaf", {1.35, 1.8, 0, 1.7, 1.7}}}}}, "balance.busterCoaf: [2] 0 lies outside 0.001 to 1000"},
        {{{"board", {{"cellSize", 0}}}}, "board.cellSize: 0 lies outside 0.1 to 20"},
        {{{"gameController", {{"elementsInMemory", {0, 24}}}}},
         "gameController.elementsInMemory holds a rank outside 0 to 23"},
        {{{"gameController", {{"elementsSurpriseInMemory", {-1}}}}},
         "gameController.elementsSurpriseInMemory holds a rank outside 0 to 23"},
    };
    // Built without any file, this is the reference that each read is compared with.
    const MainSceneConfig defaults;
    for (const Case& c : cases) {
        Log::ClearErrors();
        const MainSceneConfig read = ReadMainSceneConfig(c.data, "main_scene.json");
        // Exactly one line must hold the text, so the same fault reported twice fails as well.
        // Other complaints from the same read are not counted; they are printed if the check
        // fails.
        EXPECT_EQ(ErrorsWith(c.reported), 1) << c.data.dump() << "\n"
                                             << ::testing::PrintToString(Log::Errors());
        // The value in question kept its default; everything else is untouched too.
        EXPECT_FLOAT_EQ(read.balance.moneyCoaf, defaults.balance.moneyCoaf);
        // Covers both the fractional rows and the misspelt columns key: neither may change the
        // size of the grid.
        EXPECT_EQ(read.board.PositionCount(), defaults.board.PositionCount());
        EXPECT_FLOAT_EQ(read.game.moneyTimer, defaults.game.moneyTimer);
        EXPECT_EQ(read.itemSprites, defaults.itemSprites);
        // A list with a single entry is refused whole; the board still gets one entry for each of
        // its 20 positions.
        EXPECT_EQ(read.saveElementsList.size(), 20u);
        // Compared as a whole list, so a list with one bad factor, or with only two of five, must
        // not be applied in part.
        EXPECT_EQ(read.balance.busterCoaf, defaults.balance.busterCoaf);
        EXPECT_EQ(read.balance.busterStartPrice, defaults.balance.busterStartPrice);
        EXPECT_FLOAT_EQ(read.balance.baseMoneyCost, defaults.balance.baseMoneyCost);
        EXPECT_FLOAT_EQ(read.balance.eTimerMax, defaults.balance.eTimerMax);
        EXPECT_FLOAT_EQ(read.balance.eTimerLvlCoaf, defaults.balance.eTimerLvlCoaf);
        EXPECT_FLOAT_EQ(read.board.cellSize, defaults.board.cellSize);
        // For {0, 24} the valid 0 is not kept on its own; the queue goes back to its default as a
        // whole.
        EXPECT_EQ(read.game.elementsInMemory, defaults.game.elementsInMemory);
        EXPECT_EQ(read.game.elementsSurpriseInMemory, defaults.game.elementsSurpriseInMemory);
    }
}

// Every number has a range: a value of the right type outside it is reported with its path
// and the range, and the default stays. A wobble step of 1e-9 s made a second of play take
// 55 s; a booster of 1e300 s became an infinite float.
TEST_F(SceneData, ANumberOutsideItsRangeIsReportedByPathAndKeepsItsDefault) {
    struct Case {
        json data;
        const char* reported;
        // Picks the setting the row is about and widens it to double, so one loop can compare
        // whole numbers and floats alike.
        std::function<double(const MainSceneConfig&)> field;
    };
    // Two different complaints occur here. 1e300 does not fit a float at all and is called too
    // large, while 1e30 fits, since a float reaches about 3.4e38, and is refused by the range of
    // its setting.
    const Case cases[] = {
        {{{"events", {{"gift", {{"wobbleStep", 1e-9}}}}}}, "events.gift.wobbleStep: 1e-09 lies outside",
         [](const MainSceneConfig& c) { return c.events.giftWobbleStep; }},
        {{{"events", {{"piggy", {{"wobbleStep", 0}}}}}}, "events.piggy.wobbleStep: 0 lies outside",
         [](const MainSceneConfig& c) { return c.events.piggyWobbleStep; }},
        {{{"bonusController", {{"bonusMoneyMaxTime", 1e300}}}}, "bonusController.bonusMoneyMaxTime: 1e+300 is too large",
         [](const MainSceneConfig& c) { return c.upgrades.bonusMoneyMaxTime; }},
        {{{"bonusController", {{"maxTimerMagnetBonus", 1e30}}}}, "bonusController.maxTimerMagnetBonus: 1e+30 lies outside",
         [](const MainSceneConfig& c) { return c.upgrades.maxTimerMagnetBonus; }},
        {{{"bonusController", {{"bonusLevels", {0, 0, 0, -4, 0}}}}}, "bonusController.bonusLevels: [3] -4 lies outside",
         [](const MainSceneConfig& c) { return c.upgrades.bonusLevels[3]; }},
        {{{"gameController", {{"happyTimeDelay", 1e-6}}}}, "gameController.happyTimeDelay: 1e-06 lies outside",
         [](const MainSceneConfig& c) { return c.game.happyTimeDelay; }},
        {{{"gameController", {{"piggyProbability", 250}}}}, "gameController.piggyProbability: 250 lies outside",
         [](const MainSceneConfig& c) { return c.game.piggyProbability; }},
        {{{"gameController", {{"bossPenaltyPersent", 1.5}}}}, "gameController.bossPenaltyPersent: 1.5 lies outside 0 to 1",
         [](const MainSceneConfig& c) { return c.game.bossPenaltyPersent; }},
        {{{"thief", {{"changePositionTimer", 1e-6}}}}, "thief.changePositionTimer: 1e-06 lies outside",
         [](const MainSceneConfig& c) { return c.thief.changePositionTimer; }},
        {{{"bossFight", {{"bossDamagePerSwipe", 8}}}}, "bossFight.bossDamagePerSwipe: 8 lies outside",
         [](const MainSceneConfig& c) { return c.bossFight.bossDamagePerSwipe; }},
        {{{"bossFight", {{"bossPosition", {0, 1e20}}}}}, "bossFight.bossPosition: [1] 1e+20 lies outside",
         [](const MainSceneConfig& c) { return c.bossFight.bossPosition.y; }},
        {{{"element", {{"animationInDuration", 1e9}}}}, "element.animationInDuration: 1e+09 lies outside",
         [](const MainSceneConfig& c) { return c.element.animationInDuration; }},
        {{{"camera", {{"orthographicSize", 1e6}}}}, "camera.orthographicSize: 1e+06 lies outside",
         [](const MainSceneConfig& c) { return c.camera.orthographicSize; }},
        {{{"board", {{"columns", 5000}}}}, "board.columns: 5000 lies outside",
         [](const MainSceneConfig& c) { return c.board.columns; }},
        {{{"tutorial", {{"maxBusyTimer", 1e-9}}}}, "tutorial.maxBusyTimer: 1e-09 lies outside",
         [](const MainSceneConfig& c) { return c.tutorial.maxBusyTimer; }},
        {{{"offline", {{"cup", 1e300}}}}, "offline.cup: 1e+300 lies outside",
         [](const MainSceneConfig& c) { return c.offline.cup; }},
        {{{"offline", {{"offlineMoneyCount", {{"log", 5000}}}}}}, "offline.offlineMoneyCount.log: 5000 lies outside",
         [](const MainSceneConfig& c) { return c.offline.offlineMoneyCountLog; }},
        {{{"events", {{"piggy", {{"paths", json::array({{{"points", {{0, 0}, {1e9, 0}}}}})}}}}}},
         "events.piggy.paths[0].points: [1] 1e+09 lies outside",
         [](const MainSceneConfig& c) { return c.events.piggyPaths[0][1].x; }},
        {{{"saveElementsList", json::array({{{"typeElement", 2000000000}}})}},
         "saveElementsList[0].typeElement: 2e+09 lies outside",
         [](const MainSceneConfig& c) { return c.saveElementsList[0].typeElement; }},
    };
    const MainSceneConfig defaults;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data.dump());
        // Earlier rows have left their own complaints in the log, and the count below is for this
        // read alone.
        Log::ClearErrors();
        const MainSceneConfig read = ReadMainSceneConfig(c.data, "main_scene.json");
        // With the file name in front, the text pins the path from its very start, so a path that
        // lost its outer section would not match.
        EXPECT_EQ(ErrorsWith(std::string("main_scene.json.") + c.reported), 1) << ::testing::PrintToString(Log::Errors());
        // An exact comparison, because a refused value is not pulled to the nearest bound: a
        // probability of 250 gives the default, not the upper limit.
        EXPECT_EQ(c.field(read), c.field(defaults));
    }
}

// A float field cannot hold every number JSON can: 1e300 would become infinity in it.
TEST_F(SceneData, ANumberTooLargeForItsFieldIsRefused) {
    // In a pair of numbers a coordinate that does not fit a float makes the whole pair unreadable,
    // so the complaint is about its type. The 1e20 in bossPosition above does fit, and is reported
    // by index and range instead.
    const MainSceneConfig read = ReadMainSceneConfig({{"board", {{"firstPosition", {1e300, 0}}}}}, "main_scene.json");
    EXPECT_EQ(ErrorsWith("main_scene.json.board.firstPosition: expected a list of two numbers"), 1)
        << ::testing::PrintToString(Log::Errors());
    // The other coordinate, 0, was valid, but the complaint covers the pair and the default
    // stands.
    EXPECT_EQ(read.board.firstPosition.x, MainSceneConfig().board.firstPosition.x);
}

TEST_F(SceneData, TheTopSpawnTimeLevelKeepsAPeriodAboveZero) {
    struct Case {
        json balance;
        int maxLevel;
        int expected;  // -1: taken as given, without a complaint
    };
    // With eTimerMax 20 and eTimerLvlCoaf 0.2 the period is 0.01 s at level 247 and below 0 at 248.
    const Case cases[] = {
        {json::object(), 247, -1},
        {json::object(), 248, 247},
        {json::object(), 100000, 247},
        {{{"eTimerMax", 5}}, 150, 19},
    };
    for (const Case& c : cases) {
        Log::ClearErrors();
        // Only the first level varies. The others are fixed, and the spawn rank's 20 stays below
        // the top rank 23, so a complaint about [0] comes from the spawn time.
        const json data = {{"balance", c.balance}, {"bonusController", {{"maxBonusLevels", {c.maxLevel, 50, 20, 50, 50}}}}};
        const MainSceneConfig read = ReadMainSceneConfig(data, "main_scene.json");
        SCOPED_TRACE(data.dump());
        // For the rows marked -1 the level asked for is also the level expected.
        const int want = c.expected < 0 ? c.maxLevel : c.expected;
        // Unlike the bad values above, a level set too high does not fall back to its default but
        // is lowered to the last one that works: 100000 becomes 247. With eTimerMax 5 the limit is
        // 19, so it follows the balance in the same file and is not a fixed number.
        EXPECT_EQ(read.upgrades.maxBonusLevels[0], want);
        // This and the next check pin the limit from both sides: at 247 there is still a period
        // above zero, at 248 there is none. A limit one too low would fail the second check.
        EXPECT_GT(Generation::GenerationPeriod(read.balance, want), 0);
        EXPECT_LE(Generation::GenerationPeriod(read.balance, want + 1), 0);
        // Lowering a level is reported once; a level exactly at the limit passes in silence.
        EXPECT_EQ(ErrorsWith("maxBonusLevels[0]"), c.expected < 0 ? 0 : 1);
    }
}

TEST_F(SceneData, QueuedRanksUpToTheTopRankAreKept) {
    // The other side of the bound tested above: 24 is refused, 23 must pass in both queues, and so
    // must 0 at the lower end.
    const MainSceneConfig read = ReadMainSceneConfig(
        {{"gameController", {{"elementsInMemory", {0, 23}}, {"elementsSurpriseInMemory", {23}}}}}, "f");
    EXPECT_EQ(Log::Errors(), std::vector<std::string>{});
    EXPECT_EQ(read.game.elementsInMemory, (std::vector<int32_t>{0, 23}));
    EXPECT_EQ(read.game.elementsSurpriseInMemory, (std::vector<int32_t>{23}));
}

TEST_F(SceneData, NotesAreNeverReported) {
    // The notes stand at two depths and in two shapes, a string and an object. The inner one even
    // repeats the name of a real key with a text in it, which must not be read as that setting or
    // reported as a wrong type.
    ReadMainSceneConfig(
        {{"_notes", "x"}, {"balance", {{"_notes", {{"moneyCoaf", "why"}}}, {"moneyCoaf", 3}}}}, "f");
    EXPECT_EQ(Log::Errors(), std::vector<std::string>{});
}

using BuiltScene = BoardScene;

TEST_F(BuiltScene, TheBoardIsAFourByFiveGridInBoardOrderInsideAPortraitView) {
    // The local name hides the method of the same name, which is why the calls below go through
    // this->board().
    const auto& board = this->board().elementsPositions;
    // Fatal, because the loops below would otherwise pass on an empty board without checking
    // anything.
    ASSERT_EQ(board.size(), 20u);
    // Each position has its saved entry at the same index, so the two lists must be equally long.
    ASSERT_EQ(this->board().saveElementsList.size(), board.size());
    for (size_t i = 1; i < board.size(); ++i) {
        const Vec3 prev = board[i - 1].WorldPosition(), here = board[i].WorldPosition();
        // With four columns the indices 4, 8, 12 and 16 begin a new row; every other index is
        // compared with its left neighbour.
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
    // The camera is read on the next line, so a missing one must stop the test here.
    ASSERT_NE(cam, nullptr);
    const float halfHeight = cam->orthographicSize();
    // orthographicSize is half the height of the view, and the width follows from the 9:16 screen:
    // a half height of 9.6 would give a half width of 5.4.
    const float halfWidth = halfHeight * 9 / 16;
    for (const ElementProperty& p : board) {
        const Vec3 at = p.WorldPosition();
        // The absolute value checks the left and right edges at once, as the view is taken to be
        // centred on x = 0.
        EXPECT_LE(std::abs(at.x) + 1.1f, halfWidth);
        // Leaves 3 units free at the top. For a half height of 9.6 the upper edge of a tile may
        // reach 6.6, so its centre may be no higher than 5.5.
        EXPECT_LE(at.y + 1.1f, halfHeight - 3);   // money and banner above
        EXPECT_GE(at.y - 1.1f, -halfHeight + 3);  // spawn bar and buttons below
    }
    EXPECT_EQ(BonusController::Instance()->bonusLevels.size(), 5u);
    // This is the number of ranks and not the top rank, which is one less: 23.
    EXPECT_EQ(this->board().maxElementsRang, 24);
}

}  // namespace
}  // namespace mi::test
