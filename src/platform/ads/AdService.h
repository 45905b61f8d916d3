#pragma once
// The advertising service as the game sees it: is a placement ready, show it, and the banner.
// Behind the facade sits one provider. Until a real one is installed the service has no
// advertisements at all: nothing is ever ready, a view request fails at once and the banner
// stays hidden, which is exactly how the game behaves on a device without an ad network.
//
//   if (AdService::IsReady("rewardedVideo"))
//       AdService::Show("rewardedVideo", [](ShowResult r) { if (r == ShowResult::Finished) ... });

#include <functional>
#include <memory>
#include <string_view>

namespace mi {

enum class ShowResult { Finished, Skipped, Failed };
enum class BannerPosition { TopCenter, BottomCenter };

class AdProvider {
public:
    virtual ~AdProvider() = default;
    virtual bool IsReady(std::string_view placement) = 0;
    // Calls done exactly once, on the main thread, when the view is over (or at once when it
    // cannot start).
    virtual void Show(std::string_view placement, std::function<void(ShowResult)> done) = 0;
    virtual void ShowBanner(std::string_view placement) = 0;
    virtual void SetBannerPosition(BannerPosition position) = 0;
};

class AdService {
public:
    static bool IsReady(std::string_view placement);
    static void Show(std::string_view placement, std::function<void(ShowResult)> done);
    static void ShowBanner(std::string_view placement);
    static void SetBannerPosition(BannerPosition position);

    // Replaces the provider; nullptr goes back to the one with no advertisements.
    static void SetProvider(std::unique_ptr<AdProvider> provider);
    static AdProvider& Provider();
};

}  // namespace mi
