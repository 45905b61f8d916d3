/*
 * Forwards the game's advertising calls to a single provider held in a function-local static. The
 * holder starts with a provider that has no advertisements and SetProvider puts that one back for
 * null, so the calls dereference it without a check. Initialize reaches just the provider
 * installed at that moment, so SetProvider has to come first.
 */
#include "platform/ads/AdService.h"

#include <utility>

#include "platform/ads/DemoAdProvider.h"
#include "platform/ads/ScriptedAdProvider.h"
#include "platform/engine/Log.h"

namespace mi {
namespace {

// No ad network: nothing is ever ready and a view fails without showing anything.
class NoAdsProvider final : public AdProvider {
public:
    bool IsReady(std::string_view) override { return false; }
    void Show(std::string_view, std::function<void(ShowResult)> done) override {
        if (done) done(ShowResult::Failed);
    }
    void ShowBanner(std::string_view) override {}
    void SetBannerPosition(BannerPosition) override {}
    AdStatus Status() override { return {"none"}; }
};

std::unique_ptr<AdProvider>& Current() {
    static std::unique_ptr<AdProvider> provider = std::make_unique<NoAdsProvider>();
    return provider;
}

}  // namespace

std::string_view ShowResultName(ShowResult result) {
    switch (result) {
        case ShowResult::Finished:
            return "finished";
        case ShowResult::Skipped:
            return "skipped";
        case ShowResult::Failed:
            return "failed";
    }
    // Reached only by a value outside the enum; without a default case, compilers can warn when an
    // enumerator is missed.
    return "failed";
}

// Compares with the names ShowResultName gives, so both directions share one spelling. The match
// is exact, and a new result must be added to this list too.
std::optional<ShowResult> ParseShowResult(std::string_view name) {
    for (ShowResult r : {ShowResult::Finished, ShowResult::Skipped, ShowResult::Failed}) {
        if (ShowResultName(r) == name) return r;
    }
    return std::nullopt;
}

void AdService::Initialize(std::string_view gameId) {
    Log::InfoF("ads: ", Current()->Status().provider, " provider for game '", gameId, "'");
    Current()->Initialize(gameId);
}

bool AdService::IsReady(std::string_view placement) { return Current()->IsReady(placement); }

void AdService::Show(std::string_view placement, std::function<void(ShowResult)> done) {
    Current()->Show(placement, std::move(done));
}

void AdService::ShowBanner(std::string_view placement) { Current()->ShowBanner(placement); }

void AdService::SetBannerPosition(BannerPosition position) { Current()->SetBannerPosition(position); }

AdStatus AdService::Status() { return Current()->Status(); }

// The assignment destroys the previous provider, so a reference kept from Provider() dangles
// afterwards.
void AdService::SetProvider(std::unique_ptr<AdProvider> provider) {
    Current() = provider ? std::move(provider) : std::make_unique<NoAdsProvider>();
}

AdProvider& AdService::Provider() { return *Current(); }

std::unique_ptr<AdProvider> AdService::MakeProvider(std::string_view name) {
    if (name == "demo") return std::make_unique<DemoAdProvider>();
    if (name == "scripted") return std::make_unique<ScriptedAdProvider>();
    if (name == "none") return std::make_unique<NoAdsProvider>();
    return nullptr;
}

}  // namespace mi
