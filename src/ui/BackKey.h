#pragma once
// The back key (Escape on a keyboard, a phone's back button): it closes the window on top
// by pressing that window's way out (the button marked cancel in its file); with no window
// over the board it opens the settings, as a player looking for a way out expects. A
// window that has no way out but its own controls (a tutorial step, the fight) keeps it.

#include "platform/engine/Component.h"

namespace mi {

class BackKey : public Component {
public:
    void Update() override;
};

}  // namespace mi
