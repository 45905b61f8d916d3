#pragma once
// Time away measured with the device's UTC clock: at start and whenever the game gains
// focus, the span since the time last saved is offered as money (one unit a second) and
// ends the booster cooldowns that ran out meanwhile; the current time is then saved.

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/store/DateTime.h"

namespace mi {

class GameUI;

class ServerTime : public Component {
public:
    Ref<GameUI> gameUI;  // the window manager with the offline-money window, found at start
    DateTime savedData{};
    DateTime currentData{};

    void Start() override;
    void OnApplicationFocus(bool hasFocus) override;

    void RefreshDate();
    void SaveData();
};

}  // namespace mi
