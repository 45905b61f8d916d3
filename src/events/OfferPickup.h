#pragma once
// What the two offer pickups (the happy-time pickup and the magnet pickup) share: a tap asks
// for a rewarded advertisement, a view watched to the end starts the pickup's event on the
// board, and the pickup leaves its position free when it goes.

#include "board/Element.h"
#include "platform/ads/AdService.h"

namespace mi {

class EventSchedule;

namespace offer {

// One kind of pickup: the event schedule's operation it starts, and the report of its use.
struct Kind {
    void (EventSchedule::*attack)();
    const char* report;
};

// Finished: the pickup is claimed, then its use reported; skipped or failed: it leaves.
void HandleShowResult(Element& pickup, ShowResult result, const Kind& kind);
// The event starts and the pickup leaves.
void Claim(Element& pickup, const Kind& kind);
// The event starts and its use is reported.
void Reward(const Kind& kind);
// The pickup's position is free and unmarked again, and the pickup ends.
void Leave(Element& pickup);

// With an advertisement ready, shows it and hands the result to the pickup's own handler.
// A pickup whose life ran out while its advertisement played is gone by the result, but a
// view watched to the end still earns its event. Without one, nothing: the pickup stays.
template <class Pickup>
void ShowRewarded(Pickup& pickup, const Kind& kind) {
    if (!AdService::IsReady(kRewardedPlacement)) return;
    const Ref<Pickup> self(&pickup);
    AdService::Show(kRewardedPlacement, [self, kind](ShowResult result) {
        if (Pickup* p = self.Get()) {
            p->HandleShowResult(result);
        } else if (result == ShowResult::Finished) {
            Reward(kind);
        }
    });
}

}  // namespace offer
}  // namespace mi
