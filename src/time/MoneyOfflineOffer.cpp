/*
 * Holds one pending sum from the moment it is offered until it is credited. Opening caps and
 * stores the sum; taking it ends in AddMoneyOffline, which hands it to the game and closes the
 * offer. The multiplier is 2 after a finished advertisement, and 1 when none is ready or the view
 * ends otherwise.
 */
#include "time/MoneyOfflineOffer.h"

#include "board/GameController.h"
#include "numbers/LargeNumber.h"
#include "platform/analytics/Analytics.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"

namespace mi {

MoneyOfflineOffer* MoneyOfflineOffer::Instance() { return FindObjectOfType<MoneyOfflineOffer>(); }

void MoneyOfflineOffer::OpenMoneyOfflineScores(EndlessFloat count) {
    // With the default cap, a count of 2500000 is stored as 1000000. The cap comes before the
    // multiplier, which AddMoney receives separately.
    countMoney = count > offlineMoneyCount ? offlineMoneyCount : count;
    shown = true;
    moneyOfferText = "+" + LargeNumber::ToString(countMoney);
    Log::InfoF("offline money offered: ", moneyOfferText);
}

void MoneyOfflineOffer::RewardButtonMultiplicationMoney() { ShowRewardedAd(); }

void MoneyOfflineOffer::ShowRewardedAd() {
    if (!AdService::IsReady(kPlacement)) {
        AddMoneyOffline(1);
        return;
    }
    // The offer may be gone by the time the view ends (a scene change): only a live one pays.
    Ref<MoneyOfflineOffer> self(this);
    AdService::Show(kPlacement, [self](ShowResult result) {
        if (MoneyOfflineOffer* offer = self.Get()) offer->HandleShowResult(result);
    });
}

void MoneyOfflineOffer::HandleShowResult(ShowResult result) {
    if (result == ShowResult::Finished) {
        AddMoneyOffline(2);
        Analytics::ReportEvent(kDoubledEvent);
    } else {
        AddMoneyOffline(1);
    }
}

void MoneyOfflineOffer::AddMoneyOffline(int mult) {
    if (GameController* game = GameController::Instance()) game->AddMoney(countMoney, mult);
    CloseMoneyOfflineScores();
    // A doubled offer reports both events, this one first, because HandleShowResult reports its
    // own after this call returns.
    Analytics::ReportEvent(kClosedEvent);
}

void MoneyOfflineOffer::CloseMoneyOfflineScores() {
    shown = false;
    Time::timeScale = 1;
}

}  // namespace mi
