#include "Piece.h"

#include <nlohmann/json.hpp>
#include "library/NotOurs.h"
