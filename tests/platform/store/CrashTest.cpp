// The game can be killed at any instant. A child process rewrites the store as fast as it
// can and is killed with SIGKILL at random moments; after every kill the store must hold a
// whole document, the one before or after the interrupted write, never a mix, never nothing.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "platform/store/JsonStore.h"
#include "platform/store/StoreTestSupport.h"

namespace mi {
namespace {

constexpr int kKeys = 40;
constexpr int kKills = 150;

// Every value derives from the counter, so a document from two different writes shows.
void Fill(JsonStore& store, int64_t counter) {
    int64_t sum = 0;
    for (int k = 0; k < kKeys; ++k) {
        const int64_t value = counter * (k + 1);
        store.Set("key" + std::to_string(k), value);
        sum += value;
    }
    // Some bulk, so that a write takes long enough for kills to land inside it.
    store.Set("padding", std::string(8000, static_cast<char>('a' + counter % 26)));
    store.Set("counter", counter);
    store.Set("checksum", sum);
}

// The counter of a whole document; -1 (and a failure) when it is not one.
int64_t CheckWhole(const nlohmann::json& doc, const std::string& what) {
    SCOPED_TRACE(what);
    if (!doc.contains("counter") || !doc["counter"].is_number_integer()) {
        ADD_FAILURE() << "no counter in " << doc.dump().substr(0, 200);
        return -1;
    }
    const int64_t counter = doc["counter"].get<int64_t>();
    int64_t sum = 0;
    for (int k = 0; k < kKeys; ++k) {
        const auto& value = doc["key" + std::to_string(k)];
        if (!value.is_number_integer() || value.get<int64_t>() != counter * (k + 1)) {
            ADD_FAILURE() << "key" << k << " is " << value.dump() << " in document " << counter;
            return -1;
        }
        sum += counter * (k + 1);
    }
    EXPECT_EQ(doc["checksum"], sum);
    EXPECT_EQ(doc["padding"], std::string(8000, static_cast<char>('a' + counter % 26)));
    return counter;
}

[[noreturn]] void RewriteUntilKilled(const std::string& folder) {
    JsonStore store(folder, "save.json");
    int64_t counter = 0;
    if (const auto* stored = store.Find("counter")) counter = stored->get<int64_t>();
    while (true) {
        Fill(store, ++counter);
        store.Flush();
    }
}

TEST(StoreCrashTest, KillAtAnyMomentLeavesTheOldOrTheNewDocument) {
    test::TempFolder dir;
    test::QuietLog quiet;
    std::mt19937 random(20261223);
    std::uniform_int_distribution<int> pauseMicros(0, 20000);

    int64_t last = 0;
    int advanced = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) RewriteUntilKilled(dir.Path());
        std::this_thread::sleep_for(std::chrono::microseconds(pauseMicros(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself";

        SCOPED_TRACE("kill " + std::to_string(kill));
        JsonStore store(dir.Path(), "save.json");
        ASSERT_TRUE(Log::Errors().empty()) << test::AllErrors();
        if (last > 0) {
            ASSERT_EQ(store.LoadedFrom(), JsonStore::Origin::File) << "a written save was lost";
        }
        if (store.LoadedFrom() == JsonStore::Origin::NoFile) continue;  // killed before the first write
        const int64_t counter = CheckWhole(store.Document(), "save.json");
        ASSERT_GE(counter, last) << "went back to an older document";
        if (counter > last) ++advanced;
        last = counter;

        if (std::filesystem::exists(dir.File("save.json.bak"))) {
            // Killed between refreshing the backup and publishing the new file, the backup
            // is the current document; otherwise it is an older one.
            JsonStore backup(dir.Path(), "save.json.bak");
            EXPECT_LE(CheckWhole(backup.Document(), "save.json.bak"), counter);
        }
    }
    EXPECT_GT(last, 0) << "the writer never finished a single write";
    ::testing::Test::RecordProperty("kills_after_progress", advanced);
    EXPECT_TRUE(dir.Names("save.json.corrupt").empty());
}

// Opening a store whose file is unreadable and whose backup is good puts the backup back
// under the main name. A kill at any moment of that must leave something to recover from:
// the unreadable file (recovered again on the next launch) or the recovered document,
// never a folder without the file, which would start the player over.
TEST(StoreCrashTest, KillDuringRecoveryFromTheBackupNeverLosesTheSave) {
    test::QuietLog quiet;
    const std::string good = R"({"isTutorial": false, "currentElementsRang": 4})";
    const std::string broken = R"({"isTutorial": false, "currentEl)";
    const auto prepare = [&](const test::TempFolder& dir) {
        test::WriteBytes(dir.File("save.json"), broken);
        test::WriteBytes(dir.File("save.json.bak"), good);
    };
    // Kills are spread over about three times what one recovery takes here.
    int64_t recoveryMicros = 0;
    {
        test::TempFolder dir;
        prepare(dir);
        const auto start = std::chrono::steady_clock::now();
        JsonStore store(dir.Path(), "save.json");
        recoveryMicros =
            std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count();
        ASSERT_EQ(store.LoadedFrom(), JsonStore::Origin::Backup);
    }
    std::mt19937 random(20261224);
    std::uniform_int_distribution<int64_t> pauseMicros(0, 3 * recoveryMicros + 300);

    int interrupted = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        test::TempFolder dir;
        prepare(dir);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            JsonStore recovering(dir.Path(), "save.json");
            ::_exit(0);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(pauseMicros(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        if (WIFSIGNALED(status)) ++interrupted;

        JsonStore store(dir.Path(), "save.json");
        ASSERT_NE(store.LoadedFrom(), JsonStore::Origin::NoFile) << "the save vanished";
        ASSERT_EQ(store.Document(), nlohmann::json::parse(good));
        EXPECT_EQ(test::ReadBytes(dir.File("save.json.bak")), good);
        bool keptBroken = false;
        for (const std::string& name : dir.Names("save.json.corrupt-")) {
            keptBroken = keptBroken || test::ReadBytes(dir.File(name)) == broken;
        }
        EXPECT_TRUE(keptBroken) << "the unreadable file was not kept";
    }
    EXPECT_GT(interrupted, 0) << "no kill landed before the recovery ended";
    ::testing::Test::RecordProperty("kills_during_recovery", interrupted);
}

}  // namespace
}  // namespace mi
