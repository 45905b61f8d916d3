#pragma once
// When the player's progress reaches the save. Wherever the game changes something a
// restart must find again (a merge, a purchase, a booster switched on, a gift's elements
// landing, a discovery), it marks its part of the save dirty; at the end of that frame the
// scene's SavePoint runs the writers of the marked parts, which put their keys into the
// store, and the store writes the file once. So whatever a frame showed is kept once the
// frame has run, and a frame that changes ten things still costs one write.
//
//   SaveSchedule::MarkDirty(SavePart::Upgrades);
//
// Each part has one writer, set by the object that owns that state once it has loaded it
// (a writer set before the load would write the defaults over the save), and cleared when
// the object goes. A part marked while it has no writer is simply unmarked at the next
// write: there is nothing of it to keep.
//
// The real-time loop asks for a short gap between two end-of-frame writes (the marks wait
// for the next frame past it); focus loss and the end of the scene (a quit, SIGTERM) write
// every part at once whatever the gap. The driver writes at its replies instead of at frame
// ends: a client knows only what a reply told it, so what it was told is on disk before the
// reply goes out, and the thousands of frames of one long advance cost one write.

#include <cstdint>
#include <functional>

namespace mi {

enum class SavePart : uint8_t {
    Game,        // the board's own keys: money, multipliers, periods, a gift drop
    Board,       // what stands on each position (Board::SavePositions)
    Upgrades,    // upgrade levels and booster clocks (BonusController::Save)
    Collection,  // the discovered ranks (CollectionController::SaveData)
    Profile,     // the player's figures (PlayerStats)
};
inline constexpr int kSavePartCount = 5;

class SaveSchedule {
public:
    using Writer = std::function<void()>;

    static void MarkDirty(SavePart part);
    static void MarkAllDirty();
    static bool IsDirty(SavePart part);
    static bool AnyDirty();

    // `owner` is whoever sets it: only the same owner clears it again, so a writer left by
    // an object of a scene being torn down cannot remove the next scene's.
    static void SetWriter(SavePart part, const void* owner, Writer write);
    static void ClearWriter(SavePart part, const void* owner);

    // Runs the writer of every marked part, in the order of SavePart, and clears the marks.
    static void WriteMarked();
    // Every part, marked or not.
    static void WriteAll();
    // Forgets every mark (a new launch starts clean).
    static void ForgetMarks();

    // Seconds of real time (Time::realtimeSinceStartup) the end of a frame waits after one
    // write before the next; 0, the default, writes at the end of every frame that marked.
    static void SetMinimumGap(double seconds);
    static double MinimumGap();

    // Whether the end of a frame writes the marked parts (the default). Off, the marks wait
    // for whoever runs the frames to write them (the driver, before each reply).
    static void SetFrameEndWrites(bool on);
    static bool FrameEndWrites();

    // How many times WriteMarked or WriteAll ran a writer since the process started.
    static long WriterRuns();
};

}  // namespace mi
