#pragma once
// The scene objects of the demo advertisements: a canvas above everything else with the
// full-screen view, and the banner strip. Built from the runtime's own interface components,
// so they are drawn, clicked and driven like any window of the game.

#include <functional>
#include <string>

#include "platform/ads/AdService.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/render/Image.h"
#include "platform/render/Text.h"

namespace mi {

class GameObject;
class Runtime;

// What the stand-ins say. The game gives them in the player's language (SetDemoAdTexts);
// these are what a scene without one shows.
struct DemoAdTexts {
    std::string tag = "AD";
    std::string title = "Demo advertisement";
    std::string body = "A real advertisement would play here. Watch it to the end for your reward; close it early "
                       "and there is none.";
    std::string countdown = "Reward in {0} s";  // {0}: the whole seconds left
    std::string rewarded = "Reward earned!";
    std::string banner = "Demo banner: your game could be here";
};
// Where the texts come from. Asked again every frame a stand-in shows, so a language
// switch reaches a view or a banner already on screen; an empty source gives the defaults.
void SetDemoAdTexts(std::function<DemoAdTexts()> source);
DemoAdTexts CurrentDemoAdTexts();

// Canvases of the stand-ins draw over every window of the game.
inline constexpr int kDemoAdSortingOrder = 30000;
inline constexpr int kDemoBannerSortingOrder = 29000;

// The running view: counts down on unscaled time and reports its end once.
class DemoAdView : public Component {
public:
    std::function<void(ShowResult)> done;
    float length = 6;
    float remaining = 6;
    Ref<TextLabel> countdownText;
    Ref<TextLabel> tagText;
    Ref<TextLabel> titleText;
    Ref<TextLabel> bodyText;
    Ref<Image> progress;

    void Update() override;
    void OnDestroy() override;
    // The close control: before the end the view is skipped.
    void Close();
    bool ended() const { return ended_; }

private:
    void Refresh();
    void End(ShowResult result);
    bool ended_ = false;
};

// The banner strip's text: the tag and the banner's words, followed as they change.
class DemoBannerText : public Component {
public:
    Ref<TextLabel> text;
    void Update() override;
};

// A full-screen view of `seconds` in the current scene; `done` gets its result.
DemoAdView* OpenDemoAdView(Runtime& rt, float seconds, std::function<void(ShowResult)> done);
// The banner strip, placed at the top or the bottom centre.
GameObject* OpenDemoBanner(Runtime& rt, BannerPosition position);
void PlaceDemoBanner(GameObject* banner, BannerPosition position);

}  // namespace mi
