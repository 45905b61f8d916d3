#include "platform/ads/AdService.h"

#include <utility>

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
};

std::unique_ptr<AdProvider>& Current() {
    static std::unique_ptr<AdProvider> provider = std::make_unique<NoAdsProvider>();
    return provider;
}

}  // namespace

bool AdService::IsReady(std::string_view placement) { return Current()->IsReady(placement); }

void AdService::Show(std::string_view placement, std::function<void(ShowResult)> done) {
    Current()->Show(placement, std::move(done));
}

void AdService::ShowBanner(std::string_view placement) { Current()->ShowBanner(placement); }

void AdService::SetBannerPosition(BannerPosition position) { Current()->SetBannerPosition(position); }

void AdService::SetProvider(std::unique_ptr<AdProvider> provider) {
    Current() = provider ? std::move(provider) : std::make_unique<NoAdsProvider>();
}

AdProvider& AdService::Provider() { return *Current(); }

}  // namespace mi
