/*
 * Keeps one process-wide table of dirty marks and writers, indexed by save part. Marking only sets
 * a flag; WriteMarked and WriteAll both go through Run, which clears it and calls the writer. The
 * gap and the frame-end switch are only stored here, for the caller to obey.
 */
#include "save/SaveSchedule.h"

#include <array>
#include <utility>

namespace mi {
namespace {

struct Slot {
    const void* owner = nullptr;
    SaveSchedule::Writer write;
};

struct Schedule {
    std::array<bool, kSavePartCount> dirty{};
    std::array<Slot, kSavePartCount> writers{};
    double minimumGap = 0;
    bool frameEndWrites = true;
    long runs = 0;
};

Schedule& State() {
    static Schedule schedule;
    return schedule;
}

size_t Index(SavePart part) { return static_cast<size_t>(part); }

void Run(size_t i) {
    Schedule& s = State();
    // Cleared before the writer runs, so a mark the writer itself sets lasts until the next write.
    s.dirty[i] = false;
    if (!s.writers[i].write) return;
    ++s.runs;
    s.writers[i].write();
}

}  // namespace

void SaveSchedule::MarkDirty(SavePart part) { State().dirty[Index(part)] = true; }

void SaveSchedule::MarkAllDirty() { State().dirty.fill(true); }

bool SaveSchedule::IsDirty(SavePart part) { return State().dirty[Index(part)]; }

bool SaveSchedule::AnyDirty() {
    for (bool d : State().dirty) {
        if (d) return true;
    }
    return false;
}

void SaveSchedule::SetWriter(SavePart part, const void* owner, Writer write) {
    State().writers[Index(part)] = {owner, std::move(write)};
}

void SaveSchedule::ClearWriter(SavePart part, const void* owner) {
    Slot& slot = State().writers[Index(part)];
    if (slot.owner == owner) slot = {};
}

void SaveSchedule::WriteMarked() {
    for (size_t i = 0; i < kSavePartCount; ++i) {
        // Read as the loop gets here: a writer that marks a later part has it written in this
        // pass, an earlier one waits.
        if (State().dirty[i]) Run(i);
    }
}

void SaveSchedule::WriteAll() {
    for (size_t i = 0; i < kSavePartCount; ++i) Run(i);
}

void SaveSchedule::ForgetMarks() { State().dirty.fill(false); }

// A negative gap or NaN becomes 0, as neither compares greater than 0.
void SaveSchedule::SetMinimumGap(double seconds) { State().minimumGap = seconds > 0 ? seconds : 0; }

double SaveSchedule::MinimumGap() { return State().minimumGap; }

void SaveSchedule::SetFrameEndWrites(bool on) { State().frameEndWrites = on; }

bool SaveSchedule::FrameEndWrites() { return State().frameEndWrites; }

long SaveSchedule::WriterRuns() { return State().runs; }

}  // namespace mi
