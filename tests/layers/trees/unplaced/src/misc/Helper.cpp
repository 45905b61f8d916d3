#include "board/Piece.h"
