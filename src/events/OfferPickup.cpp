/*
 * Settles an offer pickup once its advertisement ends: a finished view starts the kind's event
 * through the schedule and is reported, while any other result only takes the pickup off the
 * board.
 */
#include "events/OfferPickup.h"

#include "events/EventSchedule.h"
#include "platform/analytics/Analytics.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"

namespace mi::offer {
namespace {

void Start(const Kind& kind) {
    if (EventSchedule* schedule = EventSchedule::Instance()) (schedule->*kind.attack)();
}

}  // namespace

void HandleShowResult(Element& pickup, ShowResult result, const Kind& kind) {
    if (result != ShowResult::Finished) {
        Leave(pickup);
        return;
    }
    Claim(pickup, kind);
    Analytics::ReportEvent(kind.report);
}

void Claim(Element& pickup, const Kind& kind) {
    Start(kind);
    Leave(pickup);
}

// Serves a finished view whose pickup is already gone, so there is no position left to free.
void Reward(const Kind& kind) {
    Start(kind);
    Analytics::ReportEvent(kind.report);
}

void Leave(Element& pickup) {
    // A pickup with no position record skips the release and is still destroyed.
    if (ElementProperty* p = pickup.pos) {
        // Only its own position: the pickup's life may have handed it on already.
        if (p->instanceObject.Get() == pickup.gameObject()) {
            p->isLock = false;
            p->typeElement = kNoElement;
            p->instanceObject = nullptr;
        }
    }
    Destroy(pickup.gameObject());
}

}  // namespace mi::offer
