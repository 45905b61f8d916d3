// The offline-money window: the time trackers open it with the money earned while the game
// was closed; the player takes it, or watches a rewarded advertisement to take it twice.

#include "board/Board.h"
#include "data/localization/LanguageManager.h"
#include "data/localization/TextId.h"
#include "numbers/LargeNumber.h"
#include "platform/analytics/Analytics.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "time/ServerTime.h"
#include "time/TimeGetter.h"
#include "ui/GameUI.h"

namespace mi {
namespace {

constexpr const char* kClosedEvent = "[Оффер] Удвоение оффлайн добычи: закрыл";
constexpr const char* kDoubledEvent = "[Оффер] Удвоение оффлайн добычи: принял";

}  // namespace

bool GameUI::IsMoneyOfflineOfferShown() const {
    const GameObject* window = moneyOfflineOffer.Get();
    return window != nullptr && window->activeSelf();
}

void GameUI::OpenMoneyOfflineScores(EndlessFloat count) {
    countMoney = count > offlineMoneyCount ? offlineMoneyCount : count;
    if (GameObject* window = moneyOfflineOffer.Get()) window->SetActive(true);
    WriteOfflineMoneyText();
    Log::InfoF("offline money offered: +", LargeNumber::ToString(countMoney));
}

void GameUI::WriteOfflineMoneyText() {
    if (TextLabel* label = moneyOfferText.Get()) {
        label->SetText(LanguageManager::Format(TextId("MONEY_GAINED"), LargeNumber::ToString(countMoney)));
    }
}

void GameUI::RewardButtonMultiplicationMoney() { ShowRewardedAd(); }

void GameUI::ShowRewardedAd() {
    if (!AdService::IsReady(kRewardedPlacement)) {
        AddMoneyOffline(1);
        return;
    }
    // Only the offer the view was asked for pays, and only once: a view that ends after the
    // window was resolved (a second press, a scene gone) credits nothing again.
    Ref<GameUI> self(this);
    AdService::Show(kRewardedPlacement, [self](ShowResult result) {
        GameUI* ui = self.Get();
        if (ui != nullptr && ui->IsMoneyOfflineOfferShown()) ui->HandleShowResult(result);
    });
}

void GameUI::HandleShowResult(ShowResult result) {
    if (result == ShowResult::Finished) {
        AddMoneyOffline(2);
        Analytics::ReportEvent(kDoubledEvent);
    } else {
        AddMoneyOffline(1);
    }
}

void GameUI::AddMoneyOffline(int32_t mult) {
    if (Board* game = gameController.Get()) game->wallet.AddMoney(countMoney, mult);
    // The time away is paid: both trackers measure the next from now, so the one whose
    // answer comes after the other's offer was taken cannot pay the same time again.
    for (ServerTime* tracker : FindObjectsOfType<ServerTime>()) tracker->OfferTaken();
    for (TimeGetter* tracker : FindObjectsOfType<TimeGetter>()) tracker->OfferTaken();
    CloseMoneyOfflineScores();
    Analytics::ReportEvent(kClosedEvent);
}

void GameUI::CloseMoneyOfflineScores() {
    if (GameObject* window = moneyOfflineOffer.Get()) window->SetActive(false);
    Time::timeScale = 1;
}

}  // namespace mi
