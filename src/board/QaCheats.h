#pragma once
// Shortcuts for testing and QA: put an element of any rank on a position, set the money.
// They go through the game's own operations, so the board, the labels and the save end up
// exactly as if the player had got there.

#include <cstdint>
#include <string>

#include "numbers/EndlessFloat.h"

namespace mi {

class Board;

namespace qa {

// An element of `rank` on position `pos`; an element already there is replaced, a gift box,
// a thief or a pickup is not. Empty on success, else why nothing changed.
std::string PlaceElement(Board& game, int32_t pos, int32_t rank);
// The money becomes `money` (taken as is), with the labels and the save of a credit.
// Empty on success, else why nothing changed.
std::string SetMoney(Board& game, EndlessFloat money);

}  // namespace qa
}  // namespace mi
