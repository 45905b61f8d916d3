/*
 * Checks how a store moves between memory and disk, on real files in a temporary folder. Opening a
 * store picks its document: the main file, else the backup, else an empty one, and an unreadable
 * file is moved aside on the way. Set and SetText change the document in memory and mark it dirty
 * only when the value differs; Flush then publishes it and keeps the previous file as the backup.
 * Tests plant bytes before opening, or write through one store and open a second on the same
 * folder to see what reached the disk. The error log is shared, so loops over several cases clear
 * it before each one.
 */
#include "platform/store/JsonStore.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/store/StoreTestSupport.h"

namespace mi {
namespace {

using nlohmann::json;

// GoogleTest builds this anew for each test, so the folder starts out empty. Tests that loop over
// a table make a folder per row instead.
class JsonStoreTest : public ::testing::Test {
protected:
    std::string Main() const { return dir.File("save.json"); }
    std::string Backup() const { return dir.File("save.json.bak"); }

    test::TempFolder dir;
    test::QuietLog quiet;
};

TEST_F(JsonStoreTest, FirstOpenIsEmptyAndWritesNothingUntilSomethingChanges) {
    JsonStore store(dir.Path(), "save.json");
    EXPECT_EQ(store.LoadedFrom(), JsonStore::Origin::NoFile);
    EXPECT_TRUE(store.Document().empty());
    // Flush reports success when there is nothing to write, so true alone does not mean that a
    // file exists; WriteCount and the folder listing show that.
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(store.WriteCount(), 0);
    EXPECT_TRUE(dir.Names().empty());
    EXPECT_TRUE(Log::Errors().empty()) << test::AllErrors();
}

TEST_F(JsonStoreTest, BackupIsThePreviousFile) {
    {
        JsonStore store(dir.Path(), "save.json");
        store.Set("a", 1);
        ASSERT_TRUE(store.Flush());
        EXPECT_FALSE(std::filesystem::exists(Backup()));  // nothing to keep on the first write
        // Taken now because the next Flush replaces the file. After a=2 is flushed the backup must
        // hold the a=1 bytes, and after a=3 the a=2 bytes, compared byte for byte rather than as
        // parsed documents.
        const std::string first = test::ReadBytes(Main());

        store.Set("a", 2);
        ASSERT_TRUE(store.Flush());
        EXPECT_EQ(test::ReadBytes(Backup()), first);
        const std::string second = test::ReadBytes(Main());

        store.Set("a", 3);
        ASSERT_TRUE(store.Flush());
        EXPECT_EQ(test::ReadBytes(Backup()), second);
        EXPECT_EQ(store.WriteCount(), 3);
    }
    JsonStore reopened(dir.Path(), "save.json");
    EXPECT_EQ(reopened.LoadedFrom(), JsonStore::Origin::File);
    EXPECT_EQ(reopened.Document(), json({{"a", 3}}));
    // No temporary is left behind by a write that succeeded.
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"save.json", "save.json.bak"}));
}

TEST_F(JsonStoreTest, StoringWhatIsAlreadyThereCostsNoWrite) {
    JsonStore store(dir.Path(), "save.json");
    store.Set("list", json::array({1, 2, 3}));
    store.Set("flag", true);
    ASSERT_TRUE(store.Flush());
    // The array is a new object with equal contents, so the comparison has to be by value. After
    // the Flush the store is clean, and Dirty can only report what these two calls did.
    store.Set("list", json::array({1, 2, 3}));
    store.Set("flag", true);
    EXPECT_FALSE(store.Dirty());
    store.Set("flag", false);
    EXPECT_TRUE(store.Dirty());
}

// Keys keep their values as text: the file is the document's own compact dump, keys in
// order, whichever way a value came in (a JSON value, text from the writer, the file read at
// the launch), and text equal to what is kept changes nothing.
TEST_F(JsonStoreTest, TheFileIsTheDocumentsDumpWhicheverWayAValueCameIn) {
    // Spaces, unsorted keys and the spelling 1e3 must all disappear: nlohmann sorts object keys
    // and dumps compactly, so the file starts with "alpha", mid becomes 1000.0, and the inner
    // object becomes {"a":null,"b":true}.
    const std::string written = R"({ "zeta": [1, 2.5, {"b": true, "a": null}], "alpha": "x\u0001y", "mid": 1e3 })";
    test::WriteBytes(Main(), written);
    JsonStore store(dir.Path(), "save.json");
    ASSERT_EQ(store.LoadedFrom(), JsonStore::Origin::File);
    store.Set("beta", json{{"k", "Ünïcode \"q\""}, {"a", -0.0}});
    ASSERT_TRUE(store.SetText("gamma", R"({"log":3,"value":1.5})"));
    // The expected text is built without the store, by applying the same changes to a plain
    // nlohmann document, so a mistake in the store cannot hide in both sides. The file adds one
    // newline after the dump.
    json doc = json::parse(written);
    doc["beta"] = json{{"k", "Ünïcode \"q\""}, {"a", -0.0}};
    doc["gamma"] = json{{"log", 3}, {"value", 1.5}};
    const std::string expected = doc.dump(-1, ' ', false, json::error_handler_t::replace) + "\n";
    EXPECT_EQ(store.Encode(), expected);
    EXPECT_EQ(store.Document(), json::parse(expected));
    EXPECT_EQ(*store.Find("gamma"), json({{"log", 3}, {"value", 1.5}}));
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(test::ReadBytes(Main()), expected);

    EXPECT_TRUE(store.SetText("gamma", R"({"log":3,"value":1.5})"));
    // The file said 1e3, and both spellings dump as 1000.0, so this counts as the same value and
    // the store stays clean.
    store.Set("mid", 1000.0);
    EXPECT_FALSE(store.Dirty());
    EXPECT_TRUE(store.SetText("gamma", R"({"log":4,"value":1.5})"));
    EXPECT_TRUE(store.Dirty());
    // Find has already returned this key with log 3, so a value parsed for that call must not be
    // served again once the text changes.
    EXPECT_EQ((*store.Find("gamma"))["log"], 4);
    EXPECT_EQ(store.Document()["gamma"]["log"], 4);
    EXPECT_FALSE(store.SetText("\xFF", "1"));
    EXPECT_FALSE(store.Exists("\xFF"));
}

TEST_F(JsonStoreTest, RefusesValuesJsonCannotHoldAndKeepsTheOldOne) {
    JsonStore store(dir.Path(), "save.json");
    store.Set("money", 5.0);
    // Flushed first so that the store is clean, and Dirty below shows whether a refused value left
    // a trace.
    ASSERT_TRUE(store.Flush());
    EXPECT_FALSE(store.Set("money", std::nan("")));
    // An overlong encoding of the slash, which UTF-8 forbids. The next line puts the bad byte in
    // the key instead, since keys are checked as well as values.
    EXPECT_FALSE(store.Set("title", std::string("\xC0\xAF")));
    EXPECT_FALSE(store.Set(std::string("\xFF"), 1));
    EXPECT_FALSE(store.Dirty());
    EXPECT_EQ(*store.Find("money"), 5.0);
    EXPECT_FALSE(store.Exists("title"));
    EXPECT_TRUE(test::ErrorLogged({"\"money\"", "not finite"})) << test::AllErrors();
}

TEST_F(JsonStoreTest, KeysAreDataNotPaths) {
    const std::string odd = "../../elsewhere/\"quoted\"\n";
    {
        JsonStore store(dir.Path(), "save.json");
        store.Set(odd, 7);
        ASSERT_TRUE(store.Flush());
    }
    // A key used in a path would have created something else or failed; the single file shows it
    // stayed inside the document. Reopening then proves that the quotes and the newline survive
    // escaping and parsing.
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"save.json"});
    JsonStore reopened(dir.Path(), "save.json");
    ASSERT_NE(reopened.Find(odd), nullptr);
    EXPECT_EQ(*reopened.Find(odd), 7);
}

// What an unreadable save.json can look like.
struct Unreadable {
    const char* what;
    // A std::string, because the contents may include NUL bytes.
    std::string bytes;
};
// Several rows are valid JSON and still refused: the root must be an object, and nothing may
// follow it. The garbage row passes its length, 21, because its first byte is NUL and would
// otherwise end the string at once. 1e400 is well-formed but exceeds the largest double, about
// 1.8e308.
const Unreadable kUnreadable[] = {
    {"truncated", R"({"isTutorial": false, "moneyScores": {"value": 1.5, "lo)"},
    {"garbage", std::string("\x00\x01\x02 not json at all \xFF", 21)},
    {"empty", ""},
    {"array", "[1, 2, 3]\n"},
    {"string", "\"isTutorial\"\n"},
    {"number", "5"},
    {"two documents", "{\"a\": 1}{\"b\": 2}"},
    {"number beyond a double", "{\"isTutorial\": false, \"globalTimer\": 1e400}"},
};

TEST_F(JsonStoreTest, UnreadableFileIsMovedAsideUntouchedAndTheStoreStartsEmpty) {
    for (const Unreadable& bad : kUnreadable) {
        SCOPED_TRACE(bad.what);
        // A folder per row keeps the count of moved-aside files at one; in a shared folder the
        // second row would find two.
        test::TempFolder folder;
        Log::ClearErrors();
        test::WriteBytes(folder.File("save.json"), bad.bytes);

        JsonStore store(folder.Path(), "save.json");
        // Defaults, not NoFile: a file was there but could not be used. Even the empty file counts
        // as unreadable rather than missing.
        EXPECT_EQ(store.LoadedFrom(), JsonStore::Origin::Defaults);
        EXPECT_TRUE(store.Document().empty());
        EXPECT_TRUE(test::ErrorLogged({folder.File("save.json"), "cannot be read"})) << test::AllErrors();

        const auto aside = folder.Names("save.json.corrupt-");
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(test::ReadBytes(folder.File(aside[0])), bad.bytes);
        EXPECT_FALSE(std::filesystem::exists(folder.File("save.json")));

        // The next write starts a fresh file and leaves the moved-aside one alone.
        store.Set("isTutorial", true);
        ASSERT_TRUE(store.Flush());
        EXPECT_EQ(test::ReadBytes(folder.File(aside[0])), bad.bytes);
    }
}

TEST_F(JsonStoreTest, UnreadableFileFallsBackToAGoodBackup) {
    const std::string good = R"({"isTutorial": false, "currentElementsRang": 4})";
    for (const Unreadable& bad : kUnreadable) {
        SCOPED_TRACE(bad.what);
        test::TempFolder folder;
        Log::ClearErrors();
        test::WriteBytes(folder.File("save.json"), bad.bytes);
        test::WriteBytes(folder.File("save.json.bak"), good);

        {
            JsonStore store(folder.Path(), "save.json");
            EXPECT_EQ(store.LoadedFrom(), JsonStore::Origin::Backup);
            EXPECT_EQ(store.Document(), json::parse(good));
            EXPECT_TRUE(test::ErrorLogged({folder.File("save.json.bak")})) << test::AllErrors();
            // Clean, because opening has already written the recovered document back; there is
            // nothing left for a Flush to do.
            EXPECT_FALSE(store.Dirty());
            const auto aside = folder.Names("save.json.corrupt-");
            ASSERT_EQ(aside.size(), 1u);
            EXPECT_EQ(test::ReadBytes(folder.File(aside[0])), bad.bytes);
        }
        // The recovered document is back under the main name before anything else happens,
        // so even a crash right after opening keeps it.
        JsonStore again(folder.Path(), "save.json");
        // The test called neither Set nor Flush on the first store, so finding a good main file
        // here shows that opening restored it.
        EXPECT_EQ(again.LoadedFrom(), JsonStore::Origin::File);
        EXPECT_EQ(again.Document(), json::parse(good));
        EXPECT_EQ(test::ReadBytes(folder.File("save.json.bak")), good);
    }
}

TEST_F(JsonStoreTest, UnreadableBackupIsMovedAsideToo) {
    test::WriteBytes(Main(), "{\"a\":");
    // Parses, but its root is an array, so the backup is held to the same rule as the main file.
    // With both refused the store starts empty, and each file is kept under its own prefix.
    test::WriteBytes(Backup(), "[]");
    JsonStore store(dir.Path(), "save.json");
    EXPECT_EQ(store.LoadedFrom(), JsonStore::Origin::Defaults);
    EXPECT_TRUE(store.Document().empty());
    const auto mainAside = dir.Names("save.json.corrupt-");
    const auto backupAside = dir.Names("save.json.bak.corrupt-");
    ASSERT_EQ(mainAside.size(), 1u);
    ASSERT_EQ(backupAside.size(), 1u);
    EXPECT_EQ(test::ReadBytes(dir.File(mainAside[0])), "{\"a\":");
    EXPECT_EQ(test::ReadBytes(dir.File(backupAside[0])), "[]");
}

TEST_F(JsonStoreTest, MovingAsideNeverOverwritesAnEarlierMovedAsideFile) {
    const std::string contents[] = {"first {", "second [", "third \""};
    for (const std::string& bad : contents) {
        test::WriteBytes(Main(), bad);
        JsonStore store(dir.Path(), "save.json");  // all within the same second, typically
        EXPECT_EQ(store.LoadedFrom(), JsonStore::Origin::Defaults);
    }
    std::vector<std::string> kept;
    for (const std::string& name : dir.Names("save.json.corrupt-")) kept.push_back(test::ReadBytes(dir.File(name)));
    // Sorted by contents, since the order of the moved-aside names need not be the order in which
    // they were made.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"first {", "second [", "third \""}));
}

TEST_F(JsonStoreTest, OpenClearsTemporariesOfAnInterruptedWrite) {
    test::WriteBytes(Main(), "{\"a\": 1}");
    // The planted files carry different values of a, so the document shows which one was read: 1
    // comes from the main file, 2 or 0 would mean a leftover was loaded. The prefs.json temporary
    // belongs to another store and must stay.
    test::WriteBytes(dir.File("save.json.tmp-Ab12Cd"), "{\"a\": 2, \"half");
    test::WriteBytes(dir.File("save.json.tmp-bak"), "{\"a\": 0}");
    test::WriteBytes(dir.File("prefs.json.tmp-Zz99Yy"), "not ours to judge");
    JsonStore store(dir.Path(), "save.json");
    EXPECT_EQ(store.Document(), json({{"a", 1}}));
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"prefs.json.tmp-Zz99Yy", "save.json"}));
    EXPECT_TRUE(Log::Errors().empty()) << test::AllErrors();
}

TEST_F(JsonStoreTest, FailedWriteKeepsTheChangesForTheNextTry) {
    const std::string folder = dir.File("data");
    std::filesystem::create_directory(folder);
    JsonStore store(folder, "save.json");
    store.Set("a", 1);
    // This removes only an empty folder, so it relies on neither the constructor nor Set having
    // written anything yet.
    std::filesystem::remove(folder);  // the folder vanished under the game

    EXPECT_FALSE(store.Flush());
    EXPECT_TRUE(store.Dirty());
    EXPECT_EQ(store.WriteCount(), 0);
    EXPECT_TRUE(test::ErrorLogged({"cannot save", folder})) << test::AllErrors();

    std::filesystem::create_directory(folder);
    // No Set in between: the change kept from the failed try is what gets written, and only now
    // does the store become clean.
    EXPECT_TRUE(store.Flush());
    EXPECT_FALSE(store.Dirty());
    EXPECT_EQ(json::parse(test::ReadBytes(folder + "/save.json")), json({{"a", 1}}));
}

}  // namespace
}  // namespace mi
