/*
 * Answers each view request at once from a queue of scripted results, with no scene objects or
 * waiting; a request made while not ready fails and leaves the queue untouched.
 */
#include "platform/ads/ScriptedAdProvider.h"

#include "platform/engine/Log.h"

namespace mi {

bool ScriptedAdProvider::IsReady(std::string_view placement) {
    return ready_ && (placement == kRewardedPlacement || placement == kBannerPlacement);
}

void ScriptedAdProvider::Show(std::string_view placement, std::function<void(ShowResult)> done) {
    ++views_;
    ShowResult result = ShowResult::Failed;
    if (!IsReady(placement)) {
        Log::InfoF("ads: scripted view of '", placement, "' asked for while it is not ready; failed");
    } else if (next_.empty()) {
        Log::InfoF("ads: scripted view of '", placement, "' has no result left in the script; failed");
    } else {
        // Taken off the queue before done runs, so a callback that asks for another view gets the
        // following result.
        result = next_.front();
        next_.pop_front();
        Log::InfoF("ads: scripted view of '", placement, "' ", ShowResultName(result));
    }
    if (done) done(result);
}

void ScriptedAdProvider::ShowBanner(std::string_view placement) {
    // Nothing here clears the flag again, even when readiness is withdrawn.
    if (IsReady(placement)) bannerShown_ = true;
}

AdStatus ScriptedAdProvider::Status() { return {"scripted", IsReady(kRewardedPlacement), false, bannerShown_}; }

}  // namespace mi
