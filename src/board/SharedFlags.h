#pragma once
// The few facts of the game's state that parts all over it read to hold back what must
// wait: the money, generation, the events, the windows and the savers look at them. Each
// has the one part that writes it; everyone else only reads.

#include <cstdint>

namespace mi {

struct SharedFlags {
    // The first game's tutorial runs. Written by the load (the saved flag, true for a first
    // launch) and by the tutorial's end, played or skipped.
    bool isTutorial = false;
    // 1 while a thief is about: from its landing (ThiefElement) until the fight's windows
    // close (the boss fight) or it finds no position to land on (the event schedule).
    int32_t thief = 0;
    // The swipe fight against the boss runs (the boss fight: its start, its clock, its end).
    bool isBossFight = false;
    // A happy time runs, doubling income and spawn speed (the board events: the claimed
    // pickup starts it, its clock ends it).
    bool isHappyTime = false;
};

}  // namespace mi
