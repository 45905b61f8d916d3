#pragma once
// Time away measured with a network time service (falling back to the device clock when it
// cannot be reached). The trusted time of the last fetch plus the unscaled seconds counted
// since is saved on focus loss; each fetch (at start and on focus gain) measures the span
// from that saved time, offers money for it and ends expired booster cooldowns.

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "platform/net/HttpClient.h"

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
    std::vector<std::string> sceneNameWasLoad;

    void Start() override;
    void Update() override;
    void OnApplicationFocus(bool hasFocus) override;

    void Save();
    void Save(const std::string& scene);
    void SceneChange(const std::string& from, const std::string& to);
    void LoadTimeData(double spanSeconds);

    // The body of a time answer: whole seconds as decimal text (surrounding white space
    // allowed), or nothing.
    static bool ParseUnixSeconds(std::string_view body, int64_t& seconds);

private:
    Routine Fetch();
    void StartFetch();
};

}  // namespace mi
