#pragma once
// The level of a piece.
#include "board/Piece.h"
