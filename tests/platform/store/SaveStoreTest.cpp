/*
 * Exercises the save store and the preferences store through their static calls, on a temporary
 * folder. Saved values go to memory first; a flush, a close or opening another folder writes them
 * out, and loads are answered from memory, so tests that care about the disk relaunch or parse the
 * file. The open store is shared state that outlives a fixture, so each test starts by opening it
 * and ends by abandoning it. A load falls back to the caller's default, silently for a missing key
 * and with a logged error for a value of the wrong shape.
 */
#include "platform/store/SaveStore.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>

#include "platform/store/Preferences.h"
#include "platform/store/StoreTestSupport.h"

namespace mi {
namespace {

using namespace std::chrono;
using nlohmann::json;

class SaveStoreTest : public ::testing::Test {
protected:
    void SetUp() override { SaveStore::Open(dir.Path()); }
    // gtest runs TearDown before it destroys the fixture's members, so both stores let go of the
    // folder while it still exists. Abandon drops pending values instead of writing them, and it
    // is also called on Preferences in tests that never opened them.
    void TearDown() override {
        SaveStore::Abandon();
        Preferences::Abandon();
    }
    // Quit and launch again on the same folder.
    void Relaunch() {
        // Closing first gives up the document in memory, so values read after Open must have come
        // through the file.
        SaveStore::Close();
        SaveStore::Open(dir.Path());
    }
    // Parses the file again on each call, so it shows what was written rather than what the open
    // store holds.
    json OnDisk() const { return json::parse(test::ReadBytes(dir.File("save.json"))); }

    test::TempFolder dir;
    test::QuietLog quiet;
};

// == would call -0.0f and 0.0f equal, so a lost sign would go unnoticed; comparing the bytes
// catches it.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST_F(SaveStoreTest, EveryValueKindReadsBackAfterARelaunch) {
    // 1798020900 seconds and 123 milliseconds after the epoch is 2026-12-23 10:15:00.123 UTC, the
    // text expected in the file below. The uneven milliseconds show that the fraction survives the
    // trip.
    const DateTime when = DateTime{} + milliseconds{1798020900123};
    const std::vector<int32_t> levels = {0, 3, -1, std::numeric_limits<int32_t>::min(),
                                         std::numeric_limits<int32_t>::max()};
    // std::function lets one table hold lambdas for different value types, including those that
    // capture the date-time or the list above.
    struct Case {
        const char* key;
        std::function<void()> save;
        std::function<void()> check;
    };
    // Each check passes a default unlike the saved value, so a lost key cannot pass by luck: false
    // is read back with the default true, and the empty list with the default {9}. A new row
    // should keep to this.
    const Case cases[] = {
        {"boolTrue", [] { SaveStore::Save("boolTrue", true); },
         [] { EXPECT_TRUE(SaveStore::Load("boolTrue", false)); }},
        {"boolFalse", [] { SaveStore::Save("boolFalse", false); },
         [] { EXPECT_FALSE(SaveStore::Load("boolFalse", true)); }},
        {"intMin", [] { SaveStore::Save("intMin", std::numeric_limits<int32_t>::min()); },
         [] { EXPECT_EQ(SaveStore::Load("intMin", 0), std::numeric_limits<int32_t>::min()); }},
        {"intMax", [] { SaveStore::Save("intMax", std::numeric_limits<int32_t>::max()); },
         [] { EXPECT_EQ(SaveStore::Load("intMax", 0), std::numeric_limits<int32_t>::max()); }},
        {"multiplicateIndex", [] { SaveStore::Save("multiplicateIndex", 1.2f); },
         [] { EXPECT_TRUE(SameBits(SaveStore::Load("multiplicateIndex", 1.0f), 1.2f)); }},
        {"floatTiny", [] { SaveStore::Save("floatTiny", 7.038531e-26f); },
         [] { EXPECT_TRUE(SameBits(SaveStore::Load("floatTiny", 0.0f), 7.038531e-26f)); }},
        {"floatNegativeZero", [] { SaveStore::Save("floatNegativeZero", -0.0f); },
         [] { EXPECT_TRUE(SameBits(SaveStore::Load("floatNegativeZero", 1.0f), -0.0f)); }},
        {"double", [] { SaveStore::Save("double", 0.1 + 0.2); },
         [] { EXPECT_EQ(SaveStore::Load("double", 0.0), 0.1 + 0.2); }},
        {"doubleHuge", [] { SaveStore::Save("doubleHuge", 1.7976931348623157e308); },
         [] { EXPECT_EQ(SaveStore::Load("doubleHuge", 0.0), 1.7976931348623157e308); }},
        {"text", [] { SaveStore::Save("text", std::string("Привет \"🎁\"\n\tend")); },
         [] { EXPECT_EQ(SaveStore::Load("text", std::string()), "Привет \"🎁\"\n\tend"); }},
        {"textLiteral", [] { SaveStore::Save("textLiteral", "1798020900123"); },
         [] { EXPECT_EQ(SaveStore::Load("textLiteral", ""), "1798020900123"); }},
        {"textEmpty", [] { SaveStore::Save("textEmpty", std::string()); },
         [] { EXPECT_EQ(SaveStore::Load("textEmpty", "default"), ""); }},
        {"savedData", [&] { SaveStore::Save("savedData", when); },
         [&] { EXPECT_EQ(SaveStore::Load("savedData", DateTime{}), when); }},
        {"intList", [&] { SaveStore::Save("intList", levels); },
         [&] { EXPECT_EQ(SaveStore::Load("intList", std::vector<int32_t>{}), levels); }},
        {"intListEmpty", [] { SaveStore::Save("intListEmpty", std::vector<int32_t>{}); },
         [] { EXPECT_EQ(SaveStore::Load("intListEmpty", std::vector<int32_t>{9}), std::vector<int32_t>{}); }},
    };
    // All keys are saved before the single flush and relaunch, so the value kinds also have to
    // share one document without disturbing each other.
    for (const Case& c : cases) c.save();
    ASSERT_TRUE(SaveStore::Flush());
    Relaunch();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_TRUE(SaveStore::Exists(c.key));
        c.check();
    }
    EXPECT_TRUE(Log::Errors().empty()) << test::AllErrors();
    // The file is plain JSON with the date-time as text.
    EXPECT_EQ(OnDisk()["savedData"], "2026-12-23T10:15:00.123Z");
    EXPECT_EQ(OnDisk()["multiplicateIndex"].dump(), "1.2");
}

TEST_F(SaveStoreTest, AFrameOfSavesCostsOneWrite) {
    // 200 distinct keys plus money make the 201 entries expected below. money is saved 50 times
    // and its last value, 49, wins, so 250 saves end in one write.
    for (int i = 0; i < 200; ++i) SaveStore::Save("key" + std::to_string(i), i);
    for (int i = 0; i < 50; ++i) SaveStore::Save("money", static_cast<double>(i));
    EXPECT_EQ(SaveStore::WriteCount(), 0);  // nothing reaches the disk before the frame ends
    SaveStore::FlushIfDirty();
    EXPECT_EQ(SaveStore::WriteCount(), 1);
    EXPECT_EQ(OnDisk().size(), 201u);
    EXPECT_EQ(OnDisk()["money"], 49.0);

    SaveStore::FlushIfDirty();  // an idle frame
    // Equal values do not make the store dirty, so the flush after this loop finds nothing to
    // write and the count stays at 1.
    for (int i = 0; i < 200; ++i) SaveStore::Save("key" + std::to_string(i), i);  // same values
    SaveStore::FlushIfDirty();
    EXPECT_EQ(SaveStore::WriteCount(), 1);

    // key7 held 7, so 8 is a real change and costs the second write.
    SaveStore::Save("key7", 8);
    SaveStore::FlushIfDirty();
    EXPECT_EQ(SaveStore::WriteCount(), 2);
}

TEST_F(SaveStoreTest, NeverSavedKeyGivesTheDefaultWithoutComplaint) {
    EXPECT_FALSE(SaveStore::Exists("isTutorial"));
    EXPECT_TRUE(SaveStore::Load("isTutorial", true));
    EXPECT_EQ(SaveStore::Load("globalTimer", 5.0), 5.0);
    EXPECT_TRUE(Log::Errors().empty()) << test::AllErrors();
}

TEST_F(SaveStoreTest, WrongShapeGivesTheDefaultAndNamesTheKey) {
    // The file is read at Open, so the store from SetUp is dropped and the new bytes are in place
    // before the folder is opened again.
    SaveStore::Abandon();
    test::WriteBytes(dir.File("save.json"), R"({
        "isTutorial": "no",
        "currentElementsRang": 2.5,
        "bonusLevel0": 3000000000,
        "bonusLevel1": true,
        "multiplicateIndex": "1.2",
        "maxTimerSurprise": 1e40,
        "globalTimer": null,
        "bonusLevels": [1, "two", 3],
        "savedData": "yesterday",
        "dataMainMenu": 1798020900123,
        "good": 4
    })");
    SaveStore::Open(dir.Path());
    struct Case {
        const char* key;
        std::function<bool()> gaveDefault;
    };
    // Nothing is converted to fit: 2.5 is not cut to 2, and 3000000000, above the int32 limit of
    // 2147483647, does not wrap. 1e40 is a valid double but lies beyond the largest float, about
    // 3.4e38. In the bonusLevel1 row, true turned into an int would equal the default 1, so only
    // the error check below can tell a refusal from a conversion.
    const Case cases[] = {
        {"isTutorial", [] { return SaveStore::Load("isTutorial", true) == true; }},
        {"currentElementsRang", [] { return SaveStore::Load("currentElementsRang", 0) == 0; }},
        {"bonusLevel0", [] { return SaveStore::Load("bonusLevel0", 1) == 1; }},
        {"bonusLevel1", [] { return SaveStore::Load("bonusLevel1", 1) == 1; }},
        {"multiplicateIndex", [] { return SaveStore::Load("multiplicateIndex", 1.0f) == 1.0f; }},
        {"maxTimerSurprise", [] { return SaveStore::Load("maxTimerSurprise", 60.0f) == 60.0f; }},
        {"globalTimer", [] { return SaveStore::Load("globalTimer", 5.0) == 5.0; }},
        {"bonusLevels", [] { return SaveStore::Load("bonusLevels", std::vector<int32_t>{1, 1}).size() == 2; }},
        {"savedData", [] { return SaveStore::Load("savedData", DateTime{}) == DateTime{}; }},
        {"dataMainMenu", [] { return SaveStore::Load("dataMainMenu", "") == ""; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        Log::ClearErrors();
        EXPECT_TRUE(c.gaveDefault());
        EXPECT_TRUE(test::ErrorLogged({std::string("\"") + c.key + "\"", "wrong shape"})) << test::AllErrors();
    }
    // One bad key spoils nothing else.
    Log::ClearErrors();
    EXPECT_EQ(SaveStore::Load("good", 0), 4);
    EXPECT_TRUE(Log::Errors().empty()) << test::AllErrors();
}

// The first value is flushed and the second is not, so reopening must give 1 rather than 2. newKey
// never reached the disk and must be gone altogether.
TEST_F(SaveStoreTest, AbandonForgetsWhatWasNotFlushed) {
    SaveStore::Save("moneyStep", 1);
    ASSERT_TRUE(SaveStore::Flush());
    SaveStore::Save("moneyStep", 2);
    SaveStore::Save("newKey", true);
    SaveStore::Abandon();
    EXPECT_FALSE(SaveStore::IsOpen());

    SaveStore::Open(dir.Path());
    EXPECT_EQ(SaveStore::Load("moneyStep", 0), 1);
    EXPECT_FALSE(SaveStore::Exists("newKey"));
}

TEST_F(SaveStoreTest, CloseAndReopeningElsewhereWriteFirst) {
    SaveStore::Save("a", 1);
    SaveStore::Close();
    EXPECT_FALSE(SaveStore::IsOpen());
    EXPECT_EQ(OnDisk(), json({{"a", 1}}));

    test::TempFolder other;
    SaveStore::Open(dir.Path());
    SaveStore::Save("a", 2);
    // a = 2 is still pending here, so Open has to write it to the old folder before switching, or
    // the change would be lost with the replaced store. The new path is three levels deep and does
    // not exist yet; Open creates it.
    SaveStore::Open(other.Path() + "/made/on/open");
    EXPECT_EQ(OnDisk(), json({{"a", 2}}));
    EXPECT_FALSE(SaveStore::Exists("a"));
    SaveStore::Save("b", 3);
    // The store is closed while the second folder still exists, because that local is destroyed at
    // the end of the test body, before TearDown runs.
    SaveStore::Close();
    EXPECT_TRUE(std::filesystem::exists(other.Path() + "/made/on/open/save.json"));
}

TEST_F(SaveStoreTest, WithoutAStoreSavesVanishAndLoadsDefaultAfterOneErrorLine) {
    SaveStore::Abandon();
    Log::ClearErrors();
    SaveStore::Save("isTutorial", false);
    EXPECT_TRUE(SaveStore::Load("isTutorial", true));
    EXPECT_FALSE(SaveStore::Exists("isTutorial"));
    SaveStore::FlushIfDirty();
    EXPECT_FALSE(SaveStore::Flush());
    // Five different calls were made with no store open, yet one line is logged. An error per call
    // would flood the log in a game that saves and flushes every frame.
    EXPECT_EQ(Log::Errors().size(), 1u) << test::AllErrors();
    EXPECT_TRUE(test::ErrorLogged({"SaveStore", "no store is open"}));
    EXPECT_TRUE(dir.Names().empty());
}

TEST_F(SaveStoreTest, RefusedValueLeavesTheOldOne) {
    SaveStore::Save("multiplicateIndex", 1.5f);
    SaveStore::Save("multiplicateIndex", std::numeric_limits<float>::infinity());
    // JSON has no form for infinity, so the second Save is refused. Getting 1.5 back shows that
    // the earlier value was neither overwritten nor removed, since a removed key would give the
    // default 1.0.
    EXPECT_EQ(SaveStore::Load("multiplicateIndex", 1.0f), 1.5f);
    EXPECT_TRUE(test::ErrorLogged({"\"multiplicateIndex\"", "not finite"})) << test::AllErrors();
}

TEST_F(SaveStoreTest, AFailingDiskIsRetriedRarelyNotEveryFrame) {
    const std::string folder = dir.File("data");
    // Opening here replaces the store from SetUp and creates the data folder. Nothing is flushed
    // into it, so it is still empty when it is removed below, as remove requires.
    SaveStore::Open(folder);
    SaveStore::Save("a", 1);
    std::filesystem::remove(folder);
    Log::ClearErrors();
    // The wait doubles after a failure, from 30 frames to 60. Three tries therefore take up about
    // 90 of the 100 frames, and the wait that follows leaves no room for a fourth.
    for (int frame = 0; frame < 100; ++frame) SaveStore::FlushIfDirty();
    // A try at frame 0, then after waits of 30 and 60 frames.
    EXPECT_EQ(Log::Errors().size(), 3u) << test::AllErrors();

    std::filesystem::create_directory(folder);
    EXPECT_TRUE(SaveStore::Flush());  // quit and focus loss do not wait
    EXPECT_TRUE(std::filesystem::exists(folder + "/save.json"));
}

TEST_F(SaveStoreTest, ResetKeepsTheOldSaveAsideAndStartsOver) {
    // Two flushes are needed: the first creates save.json and the second turns that file into the
    // backup, so that Reset has both to move.
    SaveStore::Save("isTutorial", false);
    ASSERT_TRUE(SaveStore::Flush());
    SaveStore::Save("currentElementsRang", 4);
    ASSERT_TRUE(SaveStore::Flush());
    const std::string saved = test::ReadBytes(dir.File("save.json"));
    const std::string previous = test::ReadBytes(dir.File("save.json.bak"));

    ASSERT_TRUE(SaveStore::Reset(dir.Path()));
    EXPECT_FALSE(SaveStore::IsOpen());
    const auto aside = dir.Names("save.json.reset-");
    // The backup has to move as well. Left in place, it would be found at the next Open beside a
    // missing save, and the old progress would be recovered from it.
    const auto backupAside = dir.Names("save.json.bak.reset-");
    ASSERT_EQ(aside.size(), 1u);
    ASSERT_EQ(backupAside.size(), 1u);
    EXPECT_EQ(test::ReadBytes(dir.File(aside[0])), saved);
    EXPECT_EQ(test::ReadBytes(dir.File(backupAside[0])), previous);

    SaveStore::Open(dir.Path());
    EXPECT_FALSE(SaveStore::Exists("isTutorial"));
    EXPECT_TRUE(SaveStore::Load("isTutorial", true));
}

TEST_F(SaveStoreTest, PreferencesLiveInTheirOwnFile) {
    ASSERT_TRUE(Preferences::Open(dir.Path()));
    Preferences::SetInt("screenSize", 2);
    Preferences::FlushIfDirty();
    Preferences::Close();
    // SaveStore is open on the same folder but has nothing pending, so save.json must not exist.
    // If the two shared a document, screenSize would have been written there.
    EXPECT_FALSE(std::filesystem::exists(dir.File("save.json")));
    EXPECT_EQ(json::parse(test::ReadBytes(dir.File("prefs.json"))), json({{"screenSize", 2}}));

    // Reopening makes the value come from prefs.json. Both stores are open at this point, and the
    // key must still be invisible through SaveStore.
    Preferences::Open(dir.Path());
    EXPECT_TRUE(Preferences::Exists("screenSize"));
    EXPECT_EQ(Preferences::GetInt("screenSize", 0), 2);
    EXPECT_EQ(Preferences::GetInt("never", 7), 7);
    EXPECT_FALSE(SaveStore::Exists("screenSize"));
    EXPECT_TRUE(Log::Errors().empty()) << test::AllErrors();
}

// The default 0 is also what a careless conversion of a text to an int could give, so the logged
// error is the real proof that the value was refused. It names Preferences, which tells it apart
// from a complaint by SaveStore.
TEST_F(SaveStoreTest, PreferenceOfTheWrongShapeGivesTheDefault) {
    test::WriteBytes(dir.File("prefs.json"), R"({"screenSize": "tall"})");
    Preferences::Open(dir.Path());
    EXPECT_EQ(Preferences::GetInt("screenSize", 0), 0);
    EXPECT_TRUE(test::ErrorLogged({"Preferences", "\"screenSize\"", "wrong shape"})) << test::AllErrors();
}

}  // namespace
}  // namespace mi
