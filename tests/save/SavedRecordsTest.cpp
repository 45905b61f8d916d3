/*
 * Takes the records of a save (amounts, board cells, collection entries, the uptime stamp) through
 * the store and back, and checks them in memory, in save.json and as raw text. The fixture opens
 * the store on a temporary folder; a test then either saves and relaunches on that folder, or puts
 * hand-written JSON in place of the file and opens that. A load that has to fail is told by a
 * default unlike the stored data, together with the line in the error log. The last tests need no
 * store: they check the key names themselves.
 */
#include "save/SavedRecords.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/store/JsonText.h"
#include "platform/store/SaveStore.h"
#include "platform/store/StoreJson.h"
#include "platform/store/StoreTestSupport.h"
#include "save/SaveKeys.h"

namespace mi {
namespace {

using nlohmann::json;

// Fills both fields as given, with no EndlessFloat constructor to rescale them, so a test can hold
// a pair such as 0.1 with log -2. The amount meant is value times ten to the power of log.
EndlessFloat Amount(float value, int32_t log) {
    EndlessFloat e;
    e.value = value;
    e.log = log;
    return e;
}

class SavedRecordsTest : public ::testing::Test {
protected:
    void SetUp() override { SaveStore::Open(dir.Path()); }
    void TearDown() override { SaveStore::Abandon(); }
    void Relaunch() {
        // Nothing flushes before this, so the round trip rests on Close writing what is still
        // pending.
        SaveStore::Close();
        SaveStore::Open(dir.Path());
    }
    // Replaces save.json with `text` and opens it, as if an older build or a person wrote it.
    void OpenWritten(const std::string& text) {
        // The open store has to go before its file is replaced, or it could write its own values
        // over the text.
        SaveStore::Abandon();
        test::WriteBytes(dir.File("save.json"), text);
        SaveStore::Open(dir.Path());
    }

    // As a member it is made before SetUp and removed after TearDown, so the folder exists for as
    // long as the store is open.
    test::TempFolder dir;
    test::QuietLog quiet;
};

TEST_F(SavedRecordsTest, RecordsReadBackAfterARelaunch) {
    std::vector<SaveElementProperty> board(20);
    // Cells 0, 3, 6 and so on become {false, -1}, the rest take i % 7: cell 8 is {true, 1}, cell 9
    // {false, -1}. isFree is true on the cells that hold a type.
    for (int i = 0; i < 20; ++i) board[i] = {i % 3 != 0, i % 3 != 0 ? i % 7 : -1};
    // A thief and an offer pickup leave their markers in the board image.
    board[4] = {true, -2};
    board[5] = {true, -3};
    // Titles that are easily damaged on the way: letters outside ASCII, quotes that JSON must
    // escape, and an empty title that must remain an entry.
    const std::vector<SavedProperty> collection = {{"Капля", true}, {"Seed \"one\"", false}, {"", true}};

    SaveStore::Save(keys::kMoneyScores, Amount(1.234567f, 15));
    SaveStore::Save(keys::kElementPositions, board);
    SaveStore::Save(keys::kCollection, collection);
    // The count is 2^53 + 1, the first whole number a double cannot hold; read through one it
    // would come back ending in 992.
    SaveStore::Save(keys::kSavedDataUptime, SavedUptime{"b31002a2-75dc-436a-a242-589de3f51397", 9'007'199'254'740'993});
    Relaunch();

    const EndlessFloat money = SaveStore::Load(keys::kMoneyScores, EndlessFloat{});
    // Compared exactly: the decimal text in the file must lead back to the same float, or a
    // balance could drift from launch to launch.
    EXPECT_EQ(money.value, 1.234567f);
    EXPECT_EQ(money.log, 15);
    const auto boardBack = SaveStore::Load(keys::kElementPositions, std::vector<SaveElementProperty>{});
    // An assert, because the loop below indexes the loaded list by the saved list's size.
    ASSERT_EQ(boardBack.size(), board.size());
    for (size_t i = 0; i < board.size(); ++i) {
        EXPECT_EQ(boardBack[i].isFree, board[i].isFree) << i;
        EXPECT_EQ(boardBack[i].typeElement, board[i].typeElement) << i;
    }
    const auto collectionBack = SaveStore::Load(keys::kCollection, std::vector<SavedProperty>{});
    ASSERT_EQ(collectionBack.size(), collection.size());
    for (size_t i = 0; i < collection.size(); ++i) {
        EXPECT_EQ(collectionBack[i].title, collection[i].title) << i;
        EXPECT_EQ(collectionBack[i].isOpen, collection[i].isOpen) << i;
    }
    const SavedUptime uptime = SaveStore::Load(keys::kSavedDataUptime, SavedUptime{});
    EXPECT_EQ(uptime.boot, "b31002a2-75dc-436a-a242-589de3f51397");
    EXPECT_EQ(uptime.millis, 9'007'199'254'740'993) << "every millisecond, past what a double holds";
    EXPECT_TRUE(Log::Errors().empty()) << test::AllErrors();
}

TEST_F(SavedRecordsTest, FileShapesAreTheAgreedOnes) {
    // Other tools (the driver's scenarios, QA) read these files.
    SaveStore::Save(keys::kMoneyScores, Amount(1.5f, 3));
    SaveStore::Save(keys::kElementPositions, std::vector<SaveElementProperty>{{true, 4}, {false, -1}});
    SaveStore::Save(keys::kCollection, std::vector<SavedProperty>{{"Drop", true}});
    SaveStore::Save(keys::kSavedDataUptime, SavedUptime{"3f0c", 86400000});
    // The file is read past the store here, so the saves must have reached the disk first.
    ASSERT_TRUE(SaveStore::Flush());
    const json onDisk = json::parse(test::ReadBytes(dir.File("save.json")));
    // Parsed documents are compared: key order and spacing do not matter, but a missing, extra or
    // renamed key fails.
    EXPECT_EQ(onDisk, json::parse(R"({
        "moneyScores": {"value": 1.5, "log": 3},
        "elementPositions": [{"isFree": true, "typeElement": 4}, {"isFree": false, "typeElement": -1}],
        "collection": [{"title": "Drop", "isOpen": true}],
        "savedDataUptime": {"boot": "3f0c", "millis": 86400000}
    })"));
}

// Saving writes each record straight as text; it must be the text its JSON shape dumps, so
// loading and comparing see the same record.
TEST_F(SavedRecordsTest, EachRecordIsWrittenAsItsShapeDumps) {
    // Generic, so each call uses the WriteJson and ToJson of its own record type. The texts are
    // compared byte for byte, so key order and number format must match dump() as well.
    auto same = [](const auto& record) {
        std::string text;
        store::JsonText w(text);
        store::WriteJson(w, record);
        EXPECT_TRUE(w.ok());
        EXPECT_EQ(text, store::ToJson(record).dump()) << text;
    };
    // 0.1f has no exact binary form: as a double it prints 0.10000000149011612, so a writer that
    // printed the short float text would differ from one that widened it.
    for (const EndlessFloat& e : {Amount(1.5f, 3), Amount(0.1f, -2), Amount(9.99f, 290), Amount(0, 0)}) same(e);
    for (const SaveElementProperty& p : {SaveElementProperty{true, 4}, SaveElementProperty{false, -1},
                                         SaveElementProperty{true, -3}}) {
        same(p);
    }
    same(std::vector<SaveElementProperty>{{true, 4}, {false, -1}, {true, 23}});
    same(std::vector<SavedProperty>{{"Drop", true}, {"Капля \"1\"", false}});
    same(SavedUptime{"3f0c-boot", 86400000});
    same(SavedUptime{"", -1});
}

// 12.5 with log 3 is the same amount as 1.25 with log 4, yet it must load as 12.5 and 3, and a
// zero keeps its log of 7.
TEST_F(SavedRecordsTest, SavedAmountIsTakenAsIsNotRenormalised) {
    OpenWritten(R"({"a": {"value": 12.5, "log": 3}, "b": {"value": 0, "log": 7},
                    "c": {"value": -0.5, "log": -2}, "d": {"log": 1, "value": 1.2}})");
    struct Case {
        const char* key;
        float value;
        int32_t log;
    };
    const Case cases[] = {{"a", 12.5f, 3}, {"b", 0.0f, 7}, {"c", -0.5f, -2}, {"d", 1.2f, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const EndlessFloat e = SaveStore::Load(c.key, Amount(9.0f, 9));
        EXPECT_EQ(e.value, c.value);
        EXPECT_EQ(e.log, c.log);
    }
    EXPECT_TRUE(Log::Errors().empty()) << test::AllErrors();
}

// Each case has one flaw, and the load must give the default whole: fields or entries read before
// the flaw must not survive in the result.
TEST_F(SavedRecordsTest, WrongShapeLoadsTheWholeDefaultAndSaysWhere) {
    struct Case {
        const char* key;
        const char* stored;
        const char* where;  // what the error line points at
    };
    // 1e39 is valid JSON but beyond the largest float, about 3.4e38. 4294967296 is 2^32, which cut
    // to 32 bits would pass as type 0, and 2.5 would pass as 2 if truncated.
    const Case cases[] = {
        {"moneyScores", R"("abc")", "object"},
        {"moneyScores", R"({"value": 1})", "\"log\""},
        {"moneyScores", R"({"value": "1", "log": 0})", "\"value\""},
        {"moneyScores", R"({"value": 1e39, "log": 0})", "\"value\""},
        {"moneyScores", R"({"value": 1, "log": 2.5})", "\"log\""},
        {"moneyScores", R"([1, 0])", "object"},
        {"elementPositions", "5", "list"},
        {"elementPositions", R"({"isFree": true, "typeElement": 1})", "list"},
        {"elementPositions", R"([{"isFree": true, "typeElement": 1}, {"isFree": 1, "typeElement": 2}])", "entry 1"},
        {"elementPositions", R"([{"isFree": true}])", "\"typeElement\""},
        {"elementPositions", R"([{"isFree": true, "typeElement": 4294967296}])", "\"typeElement\""},
        {"collection", R"([{"title": 5, "isOpen": true}])", "\"title\""},
        {"collection", R"([{"title": "a", "isOpen": "yes"}])", "\"isOpen\""},
        {"collection", R"([null])", "entry 0"},
        {"savedDataUptime", R"({"boot": 5, "millis": 1})", "\"boot\""},
        {"savedDataUptime", R"({"boot": "a"})", "\"millis\""},
        {"savedDataUptime", R"({"boot": "a", "millis": 1.5})", "\"millis\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.stored);
        OpenWritten(std::string("{\"") + c.key + "\": " + c.stored + "}");
        // Cleared between the open and the load, so the line matched below comes from this case's
        // load.
        Log::ClearErrors();
        bool gaveDefault = false;
        if (std::string_view(c.key) == "moneyScores") {
            const EndlessFloat e = SaveStore::Load(c.key, Amount(7.0f, 1));
            gaveDefault = e.value == 7.0f && e.log == 1;
        } else if (std::string_view(c.key) == "elementPositions") {
            // The stored lists have at most two entries, so a size of 3 can only be the default.
            const std::vector<SaveElementProperty> def(3);
            gaveDefault = SaveStore::Load(c.key, def).size() == 3;
        } else if (std::string_view(c.key) == "savedDataUptime") {
            const SavedUptime got = SaveStore::Load(c.key, SavedUptime{"default", 7});
            gaveDefault = got.boot == "default" && got.millis == 7;
        } else {
            // Stored collections here have one entry too, so the title has to tell the default
            // apart, not the size.
            const std::vector<SavedProperty> def = {{"default", true}};
            const auto got = SaveStore::Load(c.key, def);
            gaveDefault = got.size() == 1 && got[0].title == "default";
        }
        EXPECT_TRUE(gaveDefault);
        EXPECT_TRUE(test::ErrorLogged({std::string("\"") + c.key + "\"", c.where})) << test::AllErrors();
    }
}

TEST(SaveKeysTest, BonusLevelKeysAndSceneKeys) {
    test::QuietLog quiet;
    const char* expected[] = {"bonusLevel0", "bonusLevel1", "bonusLevel2", "bonusLevel3", "bonusLevel4"};
    // The array above has five names; a larger kBonusLevelCount needs more of them, or this loop
    // reads past its end.
    for (int i = 0; i < keys::kBonusLevelCount; ++i) EXPECT_EQ(keys::BonusLevelKey(i), expected[i]);
    EXPECT_TRUE(Log::Errors().empty());
    // An index past the last still gives a key, but the call is reported.
    EXPECT_EQ(keys::BonusLevelKey(5), "bonusLevel5");
    EXPECT_TRUE(test::ErrorLogged({"BonusLevelKey", "5"}));
    EXPECT_EQ(keys::SceneDataKey("MainMenu"), "dataMainMenu");
    EXPECT_EQ(keys::SceneDataUptimeKey("MainMenu"), "dataMainMenuUptime");
}

// The list is kept by hand: a new key is checked only once it is added here.
TEST(SaveKeysTest, NoTwoKeysShareAName) {
    // A copy-pasted constant would make two values overwrite each other in one file.
    const std::vector<std::string> all = {
        std::string(keys::kIsTutorial),          std::string(keys::kCurrentElementsRang),
        std::string(keys::kMoneyScores),         std::string(keys::kGlobalTimer),
        std::string(keys::kEspecialTimerMax),    std::string(keys::kMultiplicateIndex),
        std::string(keys::kMaxTimerSurprise),    std::string(keys::kIsNotFirstBossFight),
        std::string(keys::kElementPositions),    keys::BonusLevelKey(0),
        keys::BonusLevelKey(1),                  keys::BonusLevelKey(2),
        keys::BonusLevelKey(3),                  keys::BonusLevelKey(4),
        std::string(keys::kIsActiveMoneyBonus),  std::string(keys::kIsActiveReputationBonus),
        std::string(keys::kIsActiveMaxSpawnBonus), std::string(keys::kIsActiveMagnetBonus),
        std::string(keys::kTimerMoneyBonus),     std::string(keys::kTimerReputationBonus),
        std::string(keys::kTimerMaxSpawnBonus),  std::string(keys::kTimerMagnetBonus),
        std::string(keys::kBonusLevels),         std::string(keys::kCollection),
        std::string(keys::kSavedData),           keys::SceneDataKey("MainMenu"),
        std::string(keys::kSavedDataUptime),     keys::SceneDataUptimeKey("MainMenu"),
    };
    // The set drops repeats, so two equal names make it smaller than the list.
    EXPECT_EQ(std::set<std::string>(all.begin(), all.end()).size(), all.size());
}

}  // namespace
}  // namespace mi
