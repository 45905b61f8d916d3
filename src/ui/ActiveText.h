#pragma once
// A label that blinks while it shows: from the alpha it has it fades to full, then out and
// in again, one alpha unit a second of frame time (a full blink is 2 seconds). Starts each
// time the object is shown and stops when it is hidden.

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

namespace mi {

class ActiveText : public Component {
public:
    void OnEnable() override;

private:
    Routine Blink();
};

}  // namespace mi
