#include "platform/ads/DemoAdProvider.h"

#include <utility>

#include "platform/ads/DemoAdStage.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"

namespace mi {

DemoAdProvider::DemoAdProvider(DemoAdTiming timing) : timing_(timing) { StartLoading(); }

DemoAdProvider::~DemoAdProvider() {
    // With no runtime left (the process is ending) its objects are gone already, and the
    // handle table may be too: nothing to take down.
    Runtime* rt = Runtime::Current();
    if (rt == nullptr) return;
    if (DemoAdView* view = view_.Get()) {
        view->done = nullptr;
        rt->Destroy(view->gameObject());
    }
    if (GameObject* banner = banner_.Get()) rt->Destroy(banner);
}

double DemoAdProvider::SecondsSeen() {
    const double clock = Time::realtimeSinceStartup;
    // A clock that went back belongs to a new runtime, which began at zero.
    seen_ += clock >= lastClock_ ? clock - lastClock_ : clock;
    lastClock_ = clock;
    return seen_;
}

void DemoAdProvider::Initialize(std::string_view) { StartLoading(); }

bool DemoAdProvider::IsReady(std::string_view placement) {
    if (placement != kRewardedPlacement && placement != kBannerPlacement) return false;
    if (placement == kRewardedPlacement && view_) return false;
    return SecondsSeen() >= readyAt_;
}

void DemoAdProvider::Show(std::string_view placement, std::function<void(ShowResult)> done) {
    Runtime* rt = Runtime::Current();
    if (placement != kRewardedPlacement || rt == nullptr || !IsReady(placement)) {
        Log::InfoF("ads: demo view of '", placement, "' cannot start; failed");
        if (done) done(ShowResult::Failed);
        return;
    }
    Log::InfoF("ads: demo view of '", placement, "' for ", timing_.viewSeconds, " s");
    view_ = OpenDemoAdView(*rt, timing_.viewSeconds, [this, done = std::move(done)](ShowResult result) {
        Log::InfoF("ads: demo view ", ShowResultName(result));
        // The next advertisement loads while the player enjoys the reward.
        StartLoading();
        if (done) done(result);
    });
}

void DemoAdProvider::ShowBanner(std::string_view placement) {
    Runtime* rt = Runtime::Current();
    if (placement != kBannerPlacement || rt == nullptr || !IsReady(placement)) return;
    if (!banner_) banner_ = OpenDemoBanner(*rt, bannerPosition_);
    banner_->SetActive(true);
}

void DemoAdProvider::SetBannerPosition(BannerPosition position) {
    bannerPosition_ = position;
    if (GameObject* banner = banner_.Get()) PlaceDemoBanner(banner, position);
}

AdStatus DemoAdProvider::Status() {
    GameObject* banner = banner_.Get();
    return {"demo", IsReady(kRewardedPlacement), view_.Get() != nullptr && !view_->ended(),
            banner != nullptr && banner->activeInHierarchy()};
}

}  // namespace mi
