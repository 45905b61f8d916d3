#pragma once
// Time away measured with a network time service (falling back to the device clock when it
// cannot be reached). Each fetch (at start and on focus gain) measures the span since the
// game was last seen running on that time, offers money for it and ends expired booster
// cooldowns. The moment moves to now then, and at every focus loss, quit and offer taken, so
// no span is ever paid twice; the device's uptime bounds each span, however far ahead the
// service answers (see LastSeen).

#include <functional>
#include <string>

#include "numbers/EndlessFloat.h"
#include "platform/engine/Broadcast.h"
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "platform/net/HttpClient.h"
#include "save/LastSeen.h"

namespace mi {

class TimeGetter : public Component {
public:
    double cup = 1800;
    float distinction = 0;
    float secondDistinction = 0;
    float timeInGame = 0;
    float timer = 0;
    double inCome = 0;  // milliseconds since 1970-01-01 UTC
    std::string url;
    HttpOptions httpOptions{.maxBodyBytes = 64};
    std::function<void()> GetDate;

    // The money the time away earned is offered (more than the paying minimum, after the
    // tutorial); the interface opens its window.
    Broadcast<EndlessFloat> offlineOffered;

    void Start() override;
    void Update() override;
    void OnApplicationFocus(bool hasFocus) override;
    // The quit records its time too: a relaunch soon after pays nothing.
    void OnDestroy() override;

    void Save();
    void Save(const std::string& scene);
    void LoadTimeData(double spanSeconds);
    // The offline money was taken: the time away it paid for is over, also for a fetch that
    // is still on its way.
    void OfferTaken();

    // The body of a time answer: whole seconds as decimal text (surrounding white space
    // allowed), or nothing.
    static bool ParseUnixSeconds(std::string_view body, int64_t& seconds);

private:
    Routine Fetch();
    void StartFetch();
    // Read from the save under the active scene's name the first time it is needed.
    LastSeen& Seen();
    void Store(const std::string& scene) const;

    bool restored_ = false;
    LastSeen seen_;
};

}  // namespace mi
