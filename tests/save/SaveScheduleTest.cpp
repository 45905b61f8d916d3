// When the running game writes its save: once at the end of a frame that changed something,
// however much it changed, never in a frame that changed nothing; with the real-time loop's
// gap, at most once a gap, while focus loss and a quit still write at once.

#include <gtest/gtest.h>

#include "board/BoardScene.h"
#include "platform/engine/Runtime.h"
#include "platform/store/SaveStore.h"
#include "save/SaveSchedule.h"
#include "upgrades/BonusController.h"

namespace mi::test {
namespace {

using json = nlohmann::json;

class SaveTiming : public BoardScene {
protected:
    void TearDown() override {
        SaveSchedule::SetMinimumGap(0);
        SaveSchedule::SetFrameEndWrites(true);
        BoardScene::TearDown();
    }
    // The rank on a position as the file has it, -1 for none.
    int SavedRank(int pos) {
        const json saved = SavedFile();
        if (!saved.contains("elementPositions")) return -1;
        const json& p = saved["elementPositions"][static_cast<size_t>(pos)];
        return p["isFree"].get<bool>() ? p["typeElement"].get<int>() : -1;
    }
    // Past the first frame's money tick and its write, well before the next tick.
    void Settle() { StepSeconds(1.5); }
};

TEST_F(SaveTiming, AFrameWritesOnceWhateverItChangedAndAQuietFrameNotAtAll) {
    Settle();
    const int writes = SaveStore::WriteCount();
    Step(30);
    EXPECT_EQ(SaveStore::WriteCount(), writes) << "nothing changed";

    // A merge, an upgrade, money and a gift, all in one frame: the board, the shop, the
    // profile and the game's keys.
    Place(0, 2);
    Place(1, 2);
    Drag(0, 1);
    const int afterMerge = SaveStore::WriteCount();
    wallet().moneyScores = EndlessFloat(1e6f);
    BonusController::Instance()->BonusTimeSpawn(BonusController::kSpawnTimeUpgrade);
    ASSERT_NE(schedule().SpecialGenerate(0), nullptr);
    Step(1);
    EXPECT_EQ(SaveStore::WriteCount(), afterMerge + 1);
    const json saved = SavedFile();
    EXPECT_EQ(saved.at("bonusLevel0"), 1);
    EXPECT_EQ(saved.at("statMerges"), 1);
    EXPECT_EQ(SavedRank(1), 3);
    Step(30);
    EXPECT_EQ(SaveStore::WriteCount(), afterMerge + 1);
}

TEST_F(SaveTiming, WithAGapChangesWaitForItWhileFocusLossAndAQuitWriteAtOnce) {
    SaveSchedule::SetMinimumGap(1.0);
    Settle();
    Place(0, 4);
    Step(1);
    EXPECT_EQ(SavedRank(0), 4) << "the first change after a quiet second goes at once";

    const int writes = SaveStore::WriteCount();
    Place(1, 5);
    Step(1);
    Place(2, 6);
    Step(1);
    EXPECT_EQ(SavedRank(1), -1);
    EXPECT_EQ(SaveStore::WriteCount(), writes);
    StepSeconds(1);
    EXPECT_EQ(SavedRank(1), 5);
    EXPECT_EQ(SavedRank(2), 6);
    EXPECT_EQ(SaveStore::WriteCount(), writes + 1) << "both in one write";

    Place(3, 7);
    Step(1);
    EXPECT_EQ(SavedRank(3), -1);
    Runtime::Current()->SendApplicationFocus(false);
    SaveStore::Flush();
    EXPECT_EQ(SavedRank(3), 7) << "focus loss";
    Runtime::Current()->SendApplicationFocus(true);

    Place(4, 8);
    Step(1);
    Restart();
    EXPECT_EQ(SavedRank(4), 8) << "a quit";

    // A kill inside the gap loses what came after the last write, and no more.
    Settle();
    Place(5, 9);
    Step(1);
    Place(6, 10);
    Step(1);
    Crash();
    EXPECT_EQ(board().elementsPositions[5].typeElement, 9);
    EXPECT_FALSE(board().elementsPositions[6].isLock);
}

// The driver's way: frames leave their marks, and the write before a reply takes them all,
// however many frames and changes came since the last one.
TEST_F(SaveTiming, WithoutFrameEndWritesEveryChangeWaitsForTheOneWriteBeforeTheReply) {
    Settle();
    SaveSchedule::SetFrameEndWrites(false);
    const int writes = SaveStore::WriteCount();
    const json moneyBefore = SavedFile().at("moneyScores");
    Place(0, 4);
    Step(1);
    Place(1, 5);
    StepSeconds(6);  // a money tick among them
    EXPECT_EQ(SaveStore::WriteCount(), writes);
    EXPECT_EQ(SavedRank(0), -1);

    SaveSchedule::WriteMarked();
    SaveStore::FlushIfDirty();
    EXPECT_EQ(SaveStore::WriteCount(), writes + 1);
    EXPECT_EQ(SavedRank(0), 4);
    EXPECT_EQ(SavedRank(1), 5);
    EXPECT_NE(SavedFile().at("moneyScores"), moneyBefore) << "the tick's money too";
    Step(30);
    EXPECT_EQ(SaveStore::WriteCount(), writes + 1);
}

}  // namespace
}  // namespace mi::test
