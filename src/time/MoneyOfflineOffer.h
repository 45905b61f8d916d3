#pragma once
// The offer of money for the time the game was closed: opened by the time trackers with an
// amount (capped), taken plainly or doubled by a finished rewarded advertisement. This is
// the offer's state and rules; the window that shows it (GameUI's offline window) calls
// these operations from its buttons and reads countMoney and moneyOfferText.

#include <string>

#include "numbers/EndlessFloat.h"
#include "platform/ads/AdService.h"
#include "platform/engine/Component.h"

namespace mi {

class MoneyOfflineOffer : public Component {
public:
    static constexpr const char* kPlacement = "rewardedVideo";
    static constexpr const char* kClosedEvent = "[Оффер] Удвоение оффлайн добычи: закрыл";
    static constexpr const char* kDoubledEvent = "[Оффер] Удвоение оффлайн добычи: принял";

    // Scene data: the most that can be credited at once.
    EndlessFloat offlineMoneyCount{1000000.0f};

    EndlessFloat countMoney;
    std::string moneyOfferText;  // "+" and the amount, as the window's label shows it
    bool shown = false;

    // A second call while open replaces the amount. The time scale is left as it is.
    void OpenMoneyOfflineScores(EndlessFloat count);
    void RewardButtonMultiplicationMoney();
    void ShowRewardedAd();
    void HandleShowResult(ShowResult result);
    void AddMoneyOffline(int mult);
    void CloseMoneyOfflineScores();

    static MoneyOfflineOffer* Instance();
};

}  // namespace mi
