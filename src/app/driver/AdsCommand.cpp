// ads: the scripted advertising provider, as a test sets it: whether placements are ready
// and how the next views end ({"cmd":"ads","ready":true,"next":["finished","skipped"]}).
// Either key may be left out; "next" replaces the results still waiting. The reply tells
// what the provider holds now.

#include <deque>

#include "app/driver/Command.h"
#include "platform/ads/AdService.h"
#include "platform/ads/ScriptedAdProvider.h"

namespace mi::driver {

json Ads(Session&, const Args& args) {
    auto* scripted = dynamic_cast<ScriptedAdProvider*>(&AdService::Provider());
    if (scripted == nullptr) {
        throw CommandError("the advertising provider is " + AdService::Status().provider +
                           "; launch with --ads scripted to script it");
    }
    if (args.Has("next")) {
        const json& next = args.Value("next");
        if (!next.is_array()) throw CommandError("next: expected a list of finished, skipped or failed");
        std::deque<ShowResult> results;
        for (size_t i = 0; i < next.size(); ++i) {
            const std::string what = "next[" + std::to_string(i) + "]";
            const std::optional<ShowResult> r = ParseShowResult(Args::AsString(what, next[i]));
            if (!r) throw CommandError(what + ": expected finished, skipped or failed, got " + next[i].dump());
            results.push_back(*r);
        }
        // Checked whole before anything changes, so a refused command leaves the script as it was.
        if (const std::optional<bool> ready = args.OptionalBool("ready")) scripted->SetReady(*ready);
        scripted->SetNext(std::move(results));
    } else if (const std::optional<bool> ready = args.OptionalBool("ready")) {
        scripted->SetReady(*ready);
    }
    json left = json::array();
    for (ShowResult r : scripted->next()) left.push_back(std::string(ShowResultName(r)));
    return {{"ready", scripted->ready()}, {"next", left}, {"views", scripted->views()}};
}

// Which provider runs and what it is doing.
std::optional<json> SnapAds(Session&) {
    const AdStatus s = AdService::Status();
    return json{{"provider", s.provider}, {"ready", s.rewardedReady}, {"showing", s.showing}, {"banner", s.bannerShown}};
}

}  // namespace mi::driver
