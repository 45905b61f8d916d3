// Heap calls of the game as the driver runs it, counted, never timed: the global operator
// new is replaced in this program (bench/support/HeapCount.cpp), so every allocation of the
// process is seen and the figures are the same on any machine, however loaded. A frame of a
// quiet board calls the heap not at all; a money tick, a merging drag and a drag to a free
// position stay within what they take now, so a change that adds to them shows here. Each
// counts the allocations of the thread running the game only.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "app/driver/Gestures.h"
#include "board/Board.h"
#include "board/QaCheats.h"
#include "platform/engine/Log.h"
#include "progress/CollectionController.h"
#include "support/BoardLaunch.h"
#include "support/HeapCount.h"
#include "platform/sdl/SceneDrawer.h"
#include "platform/sdl/SdlPresenter.h"
#include "platform/sdl/SoftwareBlitter.h"
#include "support/WindowGame.h"

namespace mi {
namespace {

// What each may take at most. The figures measured when these were set: a money tick 11 at
// worst in the first minute, 1.2 on average over an hour (twenty incomes paid and animated in
// sequences that reuse the member lists of ended ones, the save written), a merging drag 52
// (the new element made, the two old ones and their effects gone, the save written), a drag
// to a free position 2.
constexpr long kMostPerTick = 15;
constexpr long kMostPerMergingDrag = 60;
constexpr long kMostPerDragToFree = 8;
// A frame in a window that draws a new copy of a picture or a new text: 20 measured.
constexpr long kMostPerNewDrawing = 25;

class HeapCalls : public ::testing::Test {
protected:
    void SetUp() override { Log::SetQuiet(true); }
    void TearDown() override { Log::SetQuiet(false); }

    // Heap calls made while `action` runs.
    static long Counted(const std::function<void()>& action) {
        const long before = bench::ThreadHeapAllocations();
        action();
        return bench::ThreadHeapAllocations() - before;
    }
    Board& game() { return launch.game(); }
    Vec2 At(int pos) { return game().elementsPositions[static_cast<size_t>(pos)].WorldPosition().xy(); }
    std::function<void()> Stepper() {
        return [this] { launch.Frame(); };
    }

    bench::BoardLaunch launch;
};

TEST_F(HeapCalls, AQuietBoardCallsTheHeapOnlyInItsMoneyTicks) {
    launch.SilenceEvents();
    launch.FillBoard();
    launch.Frames(600);  // the arrivals and the first ticks behind
    long quietFrames = 0, quietCalls = 0, ticks = 0, worstTick = 0;
    for (int i = 0; i < 60 * 60; ++i) {
        const float before = game().wallet.currentMoneyTimer;
        const long calls = Counted(Stepper());
        if (game().wallet.currentMoneyTimer > before) {
            ++ticks;
            worstTick = std::max(worstTick, calls);
        } else {
            ++quietFrames;
            quietCalls += calls;
        }
    }
    EXPECT_EQ(ticks, 12);
    EXPECT_EQ(quietCalls, 0) << "over " << quietFrames << " frames between the ticks";
    EXPECT_LE(worstTick, kMostPerTick);
}

TEST_F(HeapCalls, DragsStayWithinTheirCounts) {
    launch.SilenceEvents();
    launch.Frames(60);
    struct Case {
        const char* what;
        int secondRank;  // on position 1; the drag goes from position 0 (rank 3)
        int to;
        long most;
    };
    const Case cases[] = {
        {"merging drag", 3, 1, kMostPerMergingDrag},
        {"drag to a free position", 4, 5, kMostPerDragToFree},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        long worst = 0;
        // The first of each kind makes what later ones reuse (a new rank's window, its labels).
        for (int round = 0; round < 4; ++round) {
            launch.ClearBoard();
            qa::PlaceElement(game(), 0, 3);
            qa::PlaceElement(game(), 1, c.secondRank);
            // Just after a money tick, so none falls within the drag's frames.
            launch.Frames(2);
            const float before = game().wallet.currentMoneyTimer;
            while (!(game().wallet.currentMoneyTimer > before)) launch.Frame();
            const long calls = Counted([&] {
                EXPECT_EQ(gestures::Drag(Stepper(), At(0), At(c.to)), "");
                launch.Frame();
            });
            if (round > 0) worst = std::max(worst, calls);
            launch.Frames(30);
            if (auto* collection = CollectionController::Instance()) collection->CloseNewElementWindow();
        }
        EXPECT_LE(worst, c.most);
        EXPECT_GT(worst, 0) << "the count must see the drag at all";
    }
}

// The same game in a window of SDL's dummy video driver, drawn through the window's own path
// (the scene walk, the damage search, the blitter): a frame between money ticks that draws
// nothing new calls the heap not at all, its drawing included; one that draws a new copy of
// a picture or a new text (the income pulse and its "+income" labels) stays within a few.
TEST(HeapCallsInAWindow, AFrameThatDrawsNothingNewCallsTheHeapNever) {
    Log::SetQuiet(true);
    bench::WindowGame window({.width = 720, .height = 1280, .elements = 20});
    ASSERT_TRUE(window.ok()) << window.problem();
    for (int i = 0; i < 600; ++i) window.Frame();  // arrivals, first ticks, the art's copies made
    sdl::SoftwareBlitter* blitter = window.window().blitter();
    ASSERT_NE(blitter, nullptr);
    long plainFrames = 0, plainCalls = 0, newFrames = 0, worstNew = 0;
    for (int i = 0; i < 60 * 20; ++i) {
        const float before = window.game().wallet.currentMoneyTimer;
        const long copies = blitter->copiesMade();
        const long texts = window.window().drawer().textRenders();
        const long start = bench::ThreadHeapAllocations();
        window.Frame();
        const long calls = bench::ThreadHeapAllocations() - start;
        if (window.game().wallet.currentMoneyTimer > before) continue;  // a money tick
        if (blitter->copiesMade() != copies || window.window().drawer().textRenders() != texts) {
            ++newFrames;
            worstNew = std::max(worstNew, calls);
        } else {
            ++plainFrames;
            plainCalls += calls;
        }
    }
    EXPECT_GT(plainFrames, 1000);
    EXPECT_EQ(plainCalls, 0) << "over " << plainFrames << " frames that drew nothing new";
    EXPECT_GT(newFrames, 0) << "the income pulse draws new copies and texts";
    EXPECT_LE(worstNew, kMostPerNewDrawing);
    Log::SetQuiet(false);
}

}  // namespace
}  // namespace mi
