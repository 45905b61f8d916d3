#pragma once
// The advertisements a player sees when there is no ad network: a stand-in drawn by the
// game's own renderer. A placement is ready a short load after start-up and after every
// view. A rewarded view covers the screen with a card, a countdown and a close control:
// watched to the end it is finished, closed early it is skipped. The banner is a slim strip
// at the top centre. Like a real advertisement it leaves the game's time scale alone: the
// countdown runs on unscaled time and the game goes on under it.

#include "platform/ads/AdService.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"

namespace mi {

class DemoAdView;

struct DemoAdTiming {
    // A network takes a moment to fetch its first advertisement; a player who taps a
    // booster in the first second finds it not ready yet, as on a phone.
    float loadSeconds = 2;
    // Short enough to sit through for a booster, long enough to be seen as an advertisement.
    float viewSeconds = 6;
};

class DemoAdProvider final : public AdProvider {
public:
    explicit DemoAdProvider(DemoAdTiming timing = {});
    // A view still on screen is taken down without a result: whoever asked went with us.
    ~DemoAdProvider() override;
    DemoAdProvider(const DemoAdProvider&) = delete;
    DemoAdProvider& operator=(const DemoAdProvider&) = delete;

    void Initialize(std::string_view gameId) override;
    bool IsReady(std::string_view placement) override;
    void Show(std::string_view placement, std::function<void(ShowResult)> done) override;
    void ShowBanner(std::string_view placement) override;
    void SetBannerPosition(BannerPosition position) override;
    AdStatus Status() override;

    // The view on screen, or nullptr.
    DemoAdView* view() const { return view_.Get(); }
    GameObject* banner() const { return banner_.Get(); }

private:
    // Real seconds the game has run, across relaunches (each new runtime starts its clock at
    // zero), so the load counts frames as they pass, the driver's fixed steps included.
    double SecondsSeen();
    void StartLoading() { readyAt_ = SecondsSeen() + timing_.loadSeconds; }

    DemoAdTiming timing_;
    double seen_ = 0;
    double lastClock_ = 0;
    double readyAt_ = 0;
    Ref<DemoAdView> view_;
    Ref<GameObject> banner_;
    BannerPosition bannerPosition_ = BannerPosition::TopCenter;
};

}  // namespace mi
