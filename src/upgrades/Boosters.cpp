// The four timed boosters: a finished advertisement (or, for the magnet, the magnet event)
// switches the effect on and starts the cooldown; the per-frame timers end both.

#include "board/Board.h"
#include "board/Generation.h"
#include "platform/analytics/Analytics.h"
#include "upgrades/BonusController.h"
#include "upgrades/BoosterTable.h"

namespace mi {
namespace {

void Show(const Ref<GameObject>& obj, bool shown) {
    if (GameObject* o = obj.Get()) o->SetActive(shown);
}

}  // namespace

// A booster brought back by a relaunch (Load) runs without its note: the player started
// it in an earlier session, and the note would sit over whatever opens next.
void BonusController::ShowStartNote(const Ref<GameObject>& note) const {
    if (!loading_) Show(note, true);
}

// ---- The buttons: nothing while the effect runs, else an advertisement ----

void BonusController::ActivateMoneyBonus() {
    if (!isMoneyBonus) ShowRewardedAdMoney();
}
void BonusController::ActivateBonusReputation() {
    if (!isReputationBonus) ShowRewardedAdReputation();
}
void BonusController::ActivateBonusMaxTimeSpawn() {
    if (!isMaxTimeSpawn) ShowRewardedAdMaxTimeSpawn();
}
void BonusController::ActivateMagnetTimeSpawn() {
    if (!isMagnetSpawn) ShowRewardedAdMagnetSpawn();
}

// The first game's tutorial hands out the double money without an advertisement, to show
// what a booster does, at the step that asks for it.
void BonusController::ShowRewardedAdMoney() {
    Board* game = Board::Instance();
    if (game == nullptr || !game->TutorialWaitsFor(TutorialCue::DoubleIncomeOn)) {
        ShowRewardedAd(&BonusController::HandleShowResultMoney);
        return;
    }
    isMoneyBonus = true;
    bonusMoneyTimer = bonusMoneyMaxTime;
    Show(rewardBonusDoubleMoney, true);
    game->wallet.BonusMoney(true);
    EnableCooldownMoneyBonus();
    MarkForSave();
    freeBoosterTaken.Emit();
    ShowTutorialBoosterOffer();
    ReportBooster("[Геймплей] Использован усилитель: удвоение дохода");
}
void BonusController::ShowRewardedAdReputation() { ShowRewardedAd(&BonusController::HandleShowResultReputation); }
void BonusController::ShowRewardedAdMaxTimeSpawn() { ShowRewardedAd(&BonusController::HandleShowResultTimeSpawn); }
void BonusController::ShowRewardedAdMagnetSpawn() { ShowRewardedAd(&BonusController::HandleShowResultMagnet); }

// Not ready: nothing happens and nothing is shown. The result may come frames later, after
// this scene has gone; then it is for nobody.
void BonusController::ShowRewardedAd(void (BonusController::*handler)(ShowResult)) {
    if (!AdService::IsReady(kRewardedPlacement)) return;
    const Ref<BonusController> self(this);
    AdService::Show(kRewardedPlacement, [self, handler](ShowResult result) {
        if (BonusController* bonus = self.Get()) (bonus->*handler)(result);
    });
}

// ---- Results: only a view watched to the end grants the booster ----

void BonusController::HandleShowResultMoney(ShowResult result) {
    if (result != ShowResult::Finished) return;
    MoneyBonus();
    ReportBooster("[Геймплей] Использован усилитель: удвоение дохода");
}
void BonusController::HandleShowResultReputation(ShowResult result) {
    if (result != ShowResult::Finished) return;
    ReputationBonus();
    ReportBooster("[Геймплей] Использован усилитель: утроение популярности");
}
void BonusController::HandleShowResultTimeSpawn(ShowResult result) {
    if (result != ShowResult::Finished) return;
    SpawnBonus();
    ReportBooster("[Геймплей] Использован усилитель: спавн");
}
void BonusController::HandleShowResultMagnet(ShowResult result) {
    if (result != ShowResult::Finished) return;
    Magnet();
    ReportBooster("[Геймплей] Использован усилитель: магнит");
}

void BonusController::ReportBooster(const char* text) {
    Analytics::ReportEvent(text);
    boosterUsed.Emit();
}

// ---- Effect switches: the effect from its full length, and the cooldown shown ----

void BonusController::MoneyBonus() {
    isMoneyBonus = true;
    bonusMoneyTimer = bonusMoneyMaxTime;
    Show(rewardBonusDoubleMoney, true);
    ShowStartNote(activateWindowMoney);
    if (Board* game = Board::Instance()) game->wallet.BonusMoney(true);
    EnableCooldownMoneyBonus();
    MarkForSave();
}

void BonusController::ReputationBonus() {
    isReputationBonus = true;
    bonusReputationTimer = bonusReputationMaxTimer;
    Show(rewardBonusTripleReputation, true);
    ShowStartNote(activateWindowReputation);
    if (Board* game = Board::Instance()) game->wallet.ReputationTimeBonus(true);
    WritePopularityMultiplier();
    EnableCooldownReputationBonus();
    MarkForSave();
}

void BonusController::SpawnBonus() {
    isMaxTimeSpawn = true;
    maxTimeSpawnTimer = maxTimeSpawnMaxTimer;
    Show(rewardBonusMegaSpawn, true);
    if (Generation* gen = Generation::Instance()) gen->BonusMaxTimeSpawn(true);
    ShowStartNote(activateWindowMaxSpawn);
    UpdateElements();
    EnableCooldownTimeBonus();
    MarkForSave();
}

// A magnet already running starts again from its full length; its cooldown keeps counting.
void BonusController::Magnet() {
    magnetTimer = maxMagnetMaxTimer;
    ShowStartNote(activateWindowMagnet);
    UpdateElements();
    EnableCooldownMagnet();
    MarkForSave();
}

void BonusController::ResultMagnet() { Magnet(); }

// ---- Effect ends: the indicators stay, showing 00:00 ----

void BonusController::DeactivateMoneyBonus() {
    bonusMoneyTimer = bonusMoneyMaxTime;
    if (TextLabel* text = rewardBonusDoubleMoneyText.Get()) text->SetText(TimeText(0));
    isMoneyBonus = false;
    if (Board* game = Board::Instance()) game->wallet.BonusMoney(false);
    MarkForSave();
}

void BonusController::DeactivateBonusReputation() {
    isReputationBonus = false;
    bonusReputationTimer = bonusReputationMaxTimer;
    if (TextLabel* text = rewardBonusTripleReputationText.Get()) text->SetText(TimeText(0));
    if (Board* game = Board::Instance()) game->wallet.ReputationTimeBonus(false);
    WritePopularityMultiplier();
    MarkForSave();
}

void BonusController::DeactivateBonusMaxTimeSpawn() {
    isMaxTimeSpawn = false;
    maxTimeSpawnTimer = maxTimeSpawnMaxTimer;
    if (TextLabel* text = rewardBonusMegaSpawnText.Get()) text->SetText(TimeText(0));
    if (Generation* gen = Generation::Instance()) gen->BonusMaxTimeSpawn(false);
    UpdateElements();
    MarkForSave();
}

void BonusController::DeactivateMagnetSpawn() {
    isMagnetSpawn = false;
    magnetTimer = maxMagnetMaxTimer;
    Show(magnetUI, false);
    UpdateElements();
    MarkForSave();
}

void BonusController::ShowTutorialBoosterOffer() {
    const Board* game = Board::Instance();
    const bool offer = game != nullptr && game->TutorialWaitsFor(TutorialCue::DoubleIncomeOn);
    for (int booster = kMoneyBooster; booster <= kMagnetBooster; ++booster) {
        const BoosterFields& b = BoosterTable()[static_cast<size_t>(booster)];
        const bool cooling = this->*b.cooldown;
        const bool free = offer && booster == kMoneyBooster && !cooling;
        if (booster == kMoneyBooster) Show(freeMoneyBonus, free);
        // A booster in its cooldown keeps its countdown and stays off either way.
        if (cooling) continue;
        Show(this->*b.advertisingMarker, !free);
        if (Button* button = (this->*b.button).Get()) button->SetInteractable(!offer || free);
    }
}

// ---- Cooldowns: the button waits, its countdown in its place ----

// The cooldown timer is not reset here: it holds its full length from Init or from the end
// of the previous cooldown, and the magnet event may start a cooldown that already runs.
void BonusController::StartCooldown(int booster) {
    const BoosterFields& b = BoosterTable()[static_cast<size_t>(booster)];
    this->*b.cooldown = true;
    Show(this->*b.countdownObject, true);
    Show(this->*b.advertisingMarker, false);
    if (Button* button = (this->*b.button).Get()) button->SetInteractable(false);
}

void BonusController::EndCooldown(int booster) {
    const BoosterFields& b = BoosterTable()[static_cast<size_t>(booster)];
    this->*b.cooldownTimer = this->*b.cooldownLength;
    Show(this->*b.countdownObject, false);
    Show(this->*b.advertisingMarker, true);
    if (Button* button = (this->*b.button).Get()) button->SetInteractable(true);
    EnableBonusTimeAttention();
    MarkForSave();
}

void BonusController::EnableCooldownMoneyBonus() { StartCooldown(kMoneyBooster); }
void BonusController::EnableCooldownReputationBonus() { StartCooldown(kReputationBooster); }
void BonusController::EnableCooldownTimeBonus() { StartCooldown(kSpawnBooster); }
void BonusController::EnableCooldownMagnet() {
    StartCooldown(kMagnetBooster);
    isMagnetSpawn = true;
    Show(magnetUI, true);
}

void BonusController::DisableCooldownMoneyBonus() { EndCooldown(kMoneyBooster); }
void BonusController::DisableCooldowsReputationBonus() { EndCooldown(kReputationBooster); }
void BonusController::DisableCooldownTimeBonus() { EndCooldown(kSpawnBooster); }
void BonusController::DisableMagnet() { EndCooldown(kMagnetBooster); }

// A booster is available again: the booster-window button says so until the window opens.
void BonusController::EnableBonusTimeAttention() {
    GameObject* marker = bonusTimeAttantion.Get();
    if (marker != nullptr && !marker->activeSelf()) marker->SetActive(true);
}

}  // namespace mi
