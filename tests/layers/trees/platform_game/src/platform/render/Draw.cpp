#include "platform/render/Draw.h"
#include "board/Piece.h"
