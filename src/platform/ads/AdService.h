#pragma once
// The advertising service as the game sees it: is a placement ready, show it, and the banner.
// Behind the facade sits one provider, chosen at launch (--ads):
//   demo      a stand-in a player can see: a full-screen advertisement with a countdown and a
//             close control, and a slim banner strip (DemoAdProvider.h);
//   scripted  the automation driver decides readiness and how the next views end
//             (ScriptedAdProvider.h);
//   none      no advertisements at all: nothing is ever ready, a view request fails at once
//             and the banner stays hidden, as on a device without an ad network.
// Until a provider is installed the service behaves as "none".
//
//   if (AdService::IsReady("rewardedVideo"))
//       AdService::Show("rewardedVideo", [](ShowResult r) { if (r == ShowResult::Finished) ... });

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace mi {

enum class ShowResult { Finished, Skipped, Failed };
enum class BannerPosition { TopCenter, BottomCenter };

// The placements the game uses.
inline constexpr std::string_view kRewardedPlacement = "rewardedVideo";
inline constexpr std::string_view kBannerPlacement = "banner";

std::string_view ShowResultName(ShowResult result);
std::optional<ShowResult> ParseShowResult(std::string_view name);

// What a provider is doing, for the driver's snapshot and the logs.
struct AdStatus {
    std::string provider;
    bool rewardedReady = false;
    bool showing = false;  // a view is on screen and its result not yet reported
    bool bannerShown = false;
};

class AdProvider {
public:
    virtual ~AdProvider() = default;
    // Once at start-up, with the game identifier from the settings.
    virtual void Initialize(std::string_view gameId) { (void)gameId; }
    virtual bool IsReady(std::string_view placement) = 0;
    // Calls done exactly once, on the main thread, when the view is over (or at once when it
    // cannot start). A view still on screen when its scene ends reports nothing: the game
    // that asked for it is gone.
    virtual void Show(std::string_view placement, std::function<void(ShowResult)> done) = 0;
    virtual void ShowBanner(std::string_view placement) = 0;
    virtual void SetBannerPosition(BannerPosition position) = 0;
    virtual AdStatus Status() { return {"custom", IsReady(kRewardedPlacement)}; }
};

class AdService {
public:
    static void Initialize(std::string_view gameId);
    static bool IsReady(std::string_view placement);
    static void Show(std::string_view placement, std::function<void(ShowResult)> done);
    static void ShowBanner(std::string_view placement);
    static void SetBannerPosition(BannerPosition position);
    static AdStatus Status();

    // Replaces the provider; nullptr goes back to the one with no advertisements.
    static void SetProvider(std::unique_ptr<AdProvider> provider);
    static AdProvider& Provider();
    // The provider of that --ads name ("demo", "none", "scripted"), or nullptr for another.
    static std::unique_ptr<AdProvider> MakeProvider(std::string_view name);
};

}  // namespace mi
