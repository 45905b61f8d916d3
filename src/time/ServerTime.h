#pragma once
// Time away measured with the device's UTC clock: at start and whenever the game gains
// focus, the span since the game was last seen running is offered as money (one unit a
// second) and ends the booster cooldowns that ran out meanwhile. The moment moves to now
// then, and at every focus loss, quit and offer taken, so no span is ever paid twice; the
// device's uptime bounds each span (see LastSeen).

#include "numbers/EndlessFloat.h"
#include "platform/engine/Broadcast.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/store/DateTime.h"
#include "save/LastSeen.h"

namespace mi {

class ServerTime : public Component {
public:
    DateTime savedData{};
    DateTime currentData{};
    // The time away the latest measurement believed, in seconds (0 when it believed none).
    double awaySeconds = 0;

    void Start() override;
    void OnApplicationFocus(bool hasFocus) override;
    // The quit records its time too: a relaunch soon after pays nothing.
    void OnDestroy() override;

    // The money the time away earned is offered (more than the paying minimum, after the
    // tutorial); the interface opens its window.
    Broadcast<EndlessFloat> offlineOffered;

    void RefreshDate();
    void SaveData();
    // The offline money was taken: the time away it paid for is over.
    void OfferTaken();

private:
    // Read from the save the first time it is needed.
    LastSeen& Seen();
    bool restored_ = false;
    LastSeen seen_;
};

}  // namespace mi
