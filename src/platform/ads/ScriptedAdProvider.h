#pragma once
// Advertisements as a test script says: the automation driver's "ads" command sets whether
// the placements are ready and how the next views end. A view is over at once, with the
// next scripted result; one asked for with no result left, or while nothing is ready,
// fails (and says so in the log), as a real network does when it has nothing to show.

#include <deque>

#include "platform/ads/AdService.h"

namespace mi {

class ScriptedAdProvider final : public AdProvider {
public:
    void SetReady(bool ready) { ready_ = ready; }
    // Replaces the results still waiting.
    void SetNext(std::deque<ShowResult> next) { next_ = std::move(next); }
    const std::deque<ShowResult>& next() const { return next_; }
    bool ready() const { return ready_; }
    // Views asked for since launch, whatever their end.
    int views() const { return views_; }

    bool IsReady(std::string_view placement) override;
    void Show(std::string_view placement, std::function<void(ShowResult)> done) override;
    void ShowBanner(std::string_view placement) override;
    void SetBannerPosition(BannerPosition) override {}
    AdStatus Status() override;

private:
    bool ready_ = false;
    bool bannerShown_ = false;
    int views_ = 0;
    std::deque<ShowResult> next_;
};

}  // namespace mi
