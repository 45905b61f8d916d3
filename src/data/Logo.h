#pragma once
// The start-up scene's controller. The logo clip plays on scaled time; its first event fixes
// the frame rate and starts loading the element table with the time scale at 0, so the clip
// (and the logo on screen) holds there until the table is in; the time scale then goes back
// to 1 and the clip runs on to its second event, which loads "MainMenu". Whatever the server
// does (answers, refuses, hangs until the request timeout, sends garbage), the load ends and
// the board comes up.

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "platform/net/HttpClient.h"

namespace mi {

class Animation;
class Image;

class Logo : public Component {
public:
    static constexpr const char* kLogoClip = "logo";

    // Scene data.
    Animation* animation = nullptr;
    Image* progressBar = nullptr;  // filled as the start-up moves on
    std::string configUrl;
    std::string gameId;
    HttpOptions httpOptions{.maxBodyBytes = 1 << 20};

    void Start() override;
    void Update() override;

    void InitializeAds();
    void AnimationCallback(int value);
    Routine LoadConfigs();
    static std::string LocalStorage();

    bool loading() const { return loading_; }

private:
    // The downloaded table, taken only when it reads as a table; otherwise the built-in one.
    void UseDownloaded(const std::string& bytes, const std::string& localPath);
    static void UseBuiltIn(const std::string& why);

    bool loading_ = false;
    float loadingSeconds_ = 0;  // unscaled: the clip stands still meanwhile
};

}  // namespace mi
