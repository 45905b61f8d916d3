#pragma once
// The call-back notification: when the player leaves, one is scheduled a second later and
// the device-clock tracker saves the time; when the main scene comes up, every notification
// of the game is cleared.

#include "platform/engine/Component.h"
#include "platform/notify/LocalNotifier.h"

namespace mi {

class Board;
class ServerTime;

class NotificationTest : public Component {
public:
    ServerTime* serverTime = nullptr;
    Board* gameController = nullptr;

    void Awake() override;
    void Start() override;
    void OnApplicationFocus(bool hasFocus) override;

    void OneTimeBigIcon();

    static NotificationRequest Request(int64_t delayMillis, std::string title, std::string message,
                                       std::array<uint8_t, 4> color);
};

}  // namespace mi
