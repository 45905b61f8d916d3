#include "board/Piece.h"
#include "data/localization/Text.h"
