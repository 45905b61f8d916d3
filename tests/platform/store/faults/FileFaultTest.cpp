// Every system call of a save can fail: the disk fills up (ENOSPC), the card goes bad (EIO),
// a permission changes under the game (EACCES). Failing each write, fsync, rename and folder
// fsync in turn, at every call a whole save makes, must leave the old save or the new one
// under the name, never neither and never a mix, and a backup that is a whole document.

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "platform/store/FileFaults.h"
#include "platform/store/JsonStore.h"
#include "platform/store/StoreTestSupport.h"

namespace mi {
namespace {

using nlohmann::json;
using store::faults::Op;

json Document(int generation) {
    json doc = json::object();
    for (int k = 0; k < 20; ++k) doc["key" + std::to_string(k)] = generation * 100 + k;
    doc["generation"] = generation;
    // Big enough to take several write calls if the system splits it.
    doc["padding"] = std::string(70000, static_cast<char>('a' + generation));
    return doc;
}

void Put(JsonStore& store, const json& doc) {
    for (const auto& [key, value] : doc.items()) store.Set(key, value);
}

// Which generation a document on disk is; -1 (and a failure) when it is none whole.
int GenerationOf(const json& doc) {
    for (int g : {1, 2, 3}) {
        if (doc == Document(g)) return g;
    }
    ADD_FAILURE() << "not a whole document: " << doc.dump().substr(0, 300);
    return -1;
}

struct Fault {
    Op op;
    const char* name;
};
constexpr Fault kFaults[] = {
    {Op::Write, "write"}, {Op::Fsync, "fsync"}, {Op::Rename, "rename"}, {Op::SyncFolder, "folder fsync"}};

TEST(FileFaultTest, AFailureAtAnyCallOfASaveLeavesTheOldOrTheNewSave) {
    test::QuietLog quiet;
    int fired = 0;
    for (const Fault& fault : kFaults) {
        for (int error : {ENOSPC, EIO, EACCES}) {
            for (int k = 1;; ++k) {
                SCOPED_TRACE(std::string(fault.name) + " call " + std::to_string(k) + " fails with errno " +
                             std::to_string(error));
                test::TempFolder dir;
                {
                    // Two generations on disk, so a backup exists before the faulty save.
                    JsonStore store(dir.Path(), "save.json");
                    Put(store, Document(1));
                    ASSERT_TRUE(store.Flush());
                    Put(store, Document(2));
                    ASSERT_TRUE(store.Flush());
                }
                JsonStore store(dir.Path(), "save.json");
                Put(store, Document(3));
                store::faults::Arm(fault.op, k, error);
                const bool saved = store.Flush();
                const bool injected = store::faults::Calls(fault.op) >= k;
                store::faults::Arm(fault.op, 0, 0);

                JsonStore reopened(dir.Path(), "save.json");
                ASSERT_EQ(reopened.LoadedFrom(), JsonStore::Origin::File) << test::AllErrors();
                const int onDisk = GenerationOf(reopened.Document());
                EXPECT_TRUE(onDisk == 2 || onDisk == 3);
                // A save that said it went through is the new one.
                if (saved) {
                    EXPECT_EQ(onDisk, 3);
                }
                JsonStore backup(dir.Path(), "save.json.bak");
                ASSERT_EQ(backup.LoadedFrom(), JsonStore::Origin::File);
                const int backedUp = GenerationOf(backup.Document());
                EXPECT_TRUE(backedUp == 1 || backedUp == 2);
                EXPECT_TRUE(dir.Names("save.json.corrupt").empty());
                // A failed save stays pending, and the retry puts the new save down whole.
                if (!saved) {
                    ASSERT_TRUE(store.Flush()) << test::AllErrors();
                    JsonStore retried(dir.Path(), "save.json");
                    EXPECT_EQ(GenerationOf(retried.Document()), 3);
                }
                if (!injected) break;
                ++fired;
            }
        }
    }
    // Every kind of call was reached at least once per errno.
    EXPECT_GE(fired, 4 * 3);
    ::testing::Test::RecordProperty("faults_injected", fired);
}

}  // namespace
}  // namespace mi
