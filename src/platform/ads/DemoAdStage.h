#pragma once
// The scene objects of the demo advertisements: a canvas above everything else with the
// full-screen view, and the banner strip. Built from the runtime's own interface components,
// so they are drawn, clicked and driven like any window of the game.

#include <functional>

#include "platform/ads/AdService.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/render/Image.h"
#include "platform/render/Text.h"

namespace mi {

class GameObject;
class Runtime;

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

// A full-screen view of `seconds` in the current scene; `done` gets its result.
DemoAdView* OpenDemoAdView(Runtime& rt, float seconds, std::function<void(ShowResult)> done);
// The banner strip, placed at the top or the bottom centre.
GameObject* OpenDemoBanner(Runtime& rt, BannerPosition position);
void PlaceDemoBanner(GameObject* banner, BannerPosition position);

}  // namespace mi
