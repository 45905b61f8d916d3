#pragma once
// Base of the board event objects (the thief, the happy-time and magnet pickups): the
// board position the object stands on. The position record belongs to the game
// controller's board, which lives as long as the scene does.

#include "board/BoardTypes.h"
#include "platform/engine/Component.h"

namespace mi {

class Element : public Component {
public:
    ElementProperty* pos = nullptr;
};

}  // namespace mi
