// What the data folder can hold besides a save: a document nested too deep for the stack,
// a pipe, a device, a huge file, a link to nothing, a folder where the backup should be.
// None of them may hang or end the launch, lose the good backup, or stop the game saving.

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/store/AtomicFile.h"
#include "platform/store/JsonStore.h"
#include "platform/store/StoreTestSupport.h"

namespace mi {
namespace {

using nlohmann::json;

const std::string kGood = R"({"isTutorial": false, "currentElementsRang": 4})";

std::string Nested(int depth) {
    return "{\"isTutorial\": false, \"deep\": " + std::string(static_cast<size_t>(depth), '[') +
           std::string(static_cast<size_t>(depth), ']') + "}";
}

class HostileFileTest : public ::testing::Test {
protected:
    std::string Main() const { return dir.File("save.json"); }
    std::string Backup() const { return dir.File("save.json.bak"); }

    test::TempFolder dir;
    test::QuietLog quiet;
};

// What sits under save.json; each is refused without being read whole, moved aside, and the
// good backup beside it is played from.
struct Hostile {
    const char* what;
    void (*make)(const std::string& path);
};
const Hostile kHostile[] = {
    // Deep enough to overflow the stack of any build when copied or written back.
    {"nested 200 000 deep", [](const std::string& p) { test::WriteBytes(p, Nested(200000)); }},
    {"nested just past the limit", [](const std::string& p) { test::WriteBytes(p, Nested(JsonStore::kMaxDepth)); }},
    {"a pipe", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
    {"a link to /dev/zero", [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); }},
    {"a link to nothing", [](const std::string& p) { std::filesystem::create_symlink(p + ".gone", p); }},
    {"a folder", [](const std::string& p) { std::filesystem::create_directory(p); }},
    {"larger than the cap",
     [](const std::string& p) {
         test::WriteBytes(p, "{\"pad\": \"" + std::string(store::kMaxStoreFileBytes, 'x') + "\"}");
     }},
};

TEST_F(HostileFileTest, AnythingButAWholeSaveIsSetAsideAndTheBackupPlayed) {
    for (const Hostile& h : kHostile) {
        SCOPED_TRACE(h.what);
        test::TempFolder folder;
        Log::ClearErrors();
        h.make(folder.File("save.json"));
        test::WriteBytes(folder.File("save.json.bak"), kGood);
        {
            JsonStore store(folder.Path(), "save.json");
            EXPECT_EQ(store.LoadedFrom(), JsonStore::Origin::Backup);
            EXPECT_EQ(store.Document(), json::parse(kGood));
            EXPECT_TRUE(test::ErrorLogged({folder.File("save.json"), "cannot be read"})) << test::AllErrors();
            EXPECT_EQ(folder.Names("save.json.corrupt-").size(), 1u);
        }
        JsonStore again(folder.Path(), "save.json");
        EXPECT_EQ(again.LoadedFrom(), JsonStore::Origin::File);
        EXPECT_EQ(again.Document(), json::parse(kGood));
    }
}

TEST_F(HostileFileTest, ADocumentAsDeepAsTheStoreCouldWriteStillLoads) {
    test::WriteBytes(Main(), Nested(JsonStore::kMaxDepth - 1));
    JsonStore store(dir.Path(), "save.json");
    EXPECT_EQ(store.LoadedFrom(), JsonStore::Origin::File);
    EXPECT_TRUE(Log::Errors().empty()) << test::AllErrors();
}

TEST_F(HostileFileTest, AMissingSaveWithAGoodBackupPlaysTheBackup) {
    test::WriteBytes(Backup(), kGood);
    {
        JsonStore store(dir.Path(), "save.json");
        EXPECT_EQ(store.LoadedFrom(), JsonStore::Origin::Backup);
        EXPECT_EQ(store.Document(), json::parse(kGood));
        EXPECT_TRUE(test::ErrorLogged({"missing"})) << test::AllErrors();
    }
    EXPECT_EQ(json::parse(test::ReadBytes(Main())), json::parse(kGood));
    EXPECT_EQ(test::ReadBytes(Backup()), kGood);
}

// A save.json that cannot be read must never become the backup: with a link to nothing the
// game used to start a new game and write that over the good backup at the first save.
TEST_F(HostileFileTest, TheGoodBackupIsOnlyEverReplacedByAGoodSave) {
    std::filesystem::create_symlink(dir.File("nowhere"), Main());
    test::WriteBytes(Backup(), kGood);
    JsonStore store(dir.Path(), "save.json");
    ASSERT_EQ(store.LoadedFrom(), JsonStore::Origin::Backup);
    EXPECT_EQ(test::ReadBytes(Backup()), kGood);

    store.Set("currentElementsRang", 5);
    ASSERT_TRUE(store.Flush());
    // The backup is now the recovered document, which was whole.
    EXPECT_EQ(json::parse(test::ReadBytes(Backup())), json::parse(kGood));
    EXPECT_EQ(json::parse(test::ReadBytes(Main()))["currentElementsRang"], 5);
}

TEST_F(HostileFileTest, ABackupThatCannotBeReplacedDoesNotStopTheSaves) {
    JsonStore store(dir.Path(), "save.json");
    store.Set("a", 1);
    ASSERT_TRUE(store.Flush());
    std::filesystem::create_directories(Backup() + "/in-the-way");

    for (int value = 2; value <= 4; ++value) {
        store.Set("a", value);
        ASSERT_TRUE(store.Flush()) << test::AllErrors();
        EXPECT_EQ(json::parse(test::ReadBytes(Main())), json({{"a", value}}));
    }
    // Said once, not on every save.
    EXPECT_EQ(Log::Errors().size(), 1u) << test::AllErrors();
    EXPECT_TRUE(test::ErrorLogged({"backup cannot be refreshed"})) << test::AllErrors();
    EXPECT_TRUE(std::filesystem::is_directory(Backup()));
    EXPECT_TRUE(dir.Names("save.json.tmp-").empty());
}

}  // namespace
}  // namespace mi
