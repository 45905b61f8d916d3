// Every connection of a rule's signal to its listeners, made here and nowhere else once the
// scene is built. A signal runs its listeners in the order they were connected, so each
// section connects them in the order the rule called them before it raised the signal: the
// analytics texts, the saves and the random draws keep the order they always had. One
// section per owner of signals.

#include "app/scene/GameController.h"
#include "app/scene/MainSceneParts.h"
#include "board/Board.h"
#include "board/Generation.h"
#include "events/BossFight.h"
#include "events/EventSchedule.h"
#include "events/SpecialElement.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "progress/CollectionController.h"
#include "progress/EffectsController.h"
#include "progress/PlayerStats.h"
#include "progress/TutorialController.h"
#include "time/ServerTime.h"
#include "time/TimeGetter.h"
#include "ui/BossWindows.h"
#include "ui/GameUI.h"
#include "ui/MoneyLabels.h"
#include "ui/SpawnBar.h"
#include "upgrades/BonusController.h"

namespace mi {

namespace {

// The board's moments that are the schedule's too, the gift-period upgrade, and the gifts'
// and the piggy's windows.
void WireEventSchedule(Board& board, EventSchedule& events) {
    board.savingProgress.Connect(&events, [&events] { events.SaveKeys(); });
    board.loadingProgress.Connect(&events, [&events] { events.LoadKeys(); });
    board.giftSaved.Connect(&events, [&events](int32_t position) { events.PlaceSavedGift(position); });
    board.moneyChanged.Connect(&events, [&events] { events.SendFirstThief(); });
    if (BonusController* bonus = BonusController::Instance()) {
        bonus->levelRaised.Connect(&events, [&events](int kind, int32_t level) {
            if (kind == BonusController::kGiftUpgrade) events.BonusTimerSurprise(level);
        });
    }

    // The collection's open ranks less one (which is the highest when the ranks were
    // discovered in order, as merging discovers them); without a collection, the highest
    // rank any element of the player's reached.
    events.highestDiscoveredRank = [] {
        if (const CollectionController* collection = CollectionController::Instance())
            return collection->GetMaxOpenElement() - 1;
        if (const PlayerStats* stats = PlayerStats::Instance()) return stats->statistics().highestRank;
        return int32_t{-1};
    };

    GameUI* ui = GameUI::Instance();
    if (ui == nullptr) return;
    events.giftShown.Connect(ui, [ui](SpecialElement* gift) { ui->GetSpecialElement(gift); });
    events.giftHidden.Connect(ui, [ui](SpecialElement* gift) { ui->LoseSpecialElement(gift); });
    events.giftOpened.Connect(ui, [ui](SpecialElement* gift) { ui->OpenSurpriseWindow(gift); });
    events.giftClaimed.Connect(ui, [ui] { ui->CloseTakeSurpriseWindow(); });
    events.giftViewNotFinished.Connect(ui, [ui] { ui->CloseSurpriseWindow(); });
    events.piggyPaid.Connect(ui, [ui](EndlessFloat amount) { ui->OpenMoneyScores(amount); });
}

}  // namespace

void WireSignals(GameController& game) {
    // ---- The wallet ----
    // A change of money: the profile counts what was earned (a price or a penalty is no
    // earning, nor is the money a save held), then the labels show it. A paid tick: the
    // profile counts it, then the shop's buttons follow the money and the boosters' clocks
    // are kept.
    if (Board* board = game.board.Get()) {
        Wallet& wallet = board->wallet;
        PlayerStats* stats = PlayerStats::Instance();
        MoneyLabels* labels = game.moneyLabels.Get();
        BonusController* bonus = BonusController::Instance();
        if (stats != nullptr) {
            wallet.moneyChanged.Connect(stats, [](const auto&, const auto& delta, bool loaded) {
                if (!loaded) PlayerStats::CountMoneyEarned(delta);
            });
        }
        if (labels != nullptr) {
            wallet.moneyChanged.Connect(labels, [labels](const auto& money, const auto&, bool loaded) {
                labels->WriteMoneyLabels(money, !loaded);
            });
        }
        if (stats != nullptr) {
            wallet.moneyTickPaid.Connect(stats, [](const EndlessFloat& income) {
                if (income.value > 0) PlayerStats::CountTickPaid();
            });
        }
        if (bonus != nullptr) {
            wallet.moneyTickPaid.Connect(bonus, [bonus](const EndlessFloat&) {
                bonus->UpdateBtns();
                bonus->SaveRunningClocks();
            });
        }
    }

    // ---- Generation and the spawn ranks ----
    if (Board* board = game.board.Get()) board->spawnRanks = InterfaceRef<SpawnRanks>(BonusController::Instance());
    Generation* generation = game.generation.Get();
    SpawnBar* spawnBar = SpawnBar::Instance();
    if (generation != nullptr && spawnBar != nullptr) {
        generation->spawnBarFilled.Connect(spawnBar, [spawnBar](float fill) { spawnBar->Fill(fill); });
        generation->spawnShortened.Connect(spawnBar, [spawnBar] { spawnBar->Sparkle(); });
    }

    // ---- The boss fight ----
    // Its windows show each step of the fight; the sounds and the money stay the fight's.
    BossFight* fight = game.bossFight.Get();
    BossWindows* windows = game.bossWindows.Get();
    if (fight != nullptr && windows != nullptr) {
        fight->thiefAttacked.Connect(windows, [windows] { windows->ShowThiefAttack(); });
        fight->fightStarted.Connect(windows, [windows](float seconds) { windows->ShowFight(seconds); });
        fight->fightClock.Connect(windows, [windows](float secondsLeft) { windows->ShowClock(secondsLeft); });
        fight->fightEnded.Connect(windows, [windows](bool won, const EndlessFloat& amount) {
            windows->ShowFightEnd(won, amount);
        });
        fight->rewardWindowClosed.Connect(windows, [windows] { windows->CloseReward(); });
        fight->loseWindowClosed.Connect(windows, [windows] { windows->CloseLose(); });
        fight->fightClosed.Connect(windows, [windows] { windows->CloseFight(); });
    }

    // ---- The event schedule ----
    if (Board* board = game.board.Get(); board != nullptr && game.events) WireEventSchedule(*board, *game.events);

    // ---- The tutorial ----
    // The shop's free spawn rank and the free double income move it on from the steps that
    // wait for them; a gift leaving for its windows takes the card that asked for it along.
    if (TutorialController* tutorial = game.tutorial.Get()) {
        if (BonusController* bonus = BonusController::Instance()) {
            bonus->spawnRankBought.Connect(tutorial, [tutorial] { tutorial->GiveTutorialCue(TutorialCue::SpawnRankBought); });
            bonus->freeBoosterTaken.Connect(tutorial, [tutorial] { tutorial->GiveTutorialCue(TutorialCue::DoubleIncomeOn); });
        }
        if (EventSchedule* events = game.events.Get()) {
            events->giftLeftForWindows.Connect(tutorial, [tutorial] { tutorial->GiftLeftForWindows(); });
        }
    }

    // ---- The board's merges, the collection, the profile, the time trackers, the sounds ----
    // The profile counts first, then the collection hears of the rank, as the merge always
    // had it; the merge's own sound follows in the rule.
    PlayerStats* stats = PlayerStats::Instance();
    if (Board* board = game.board.Get()) {
        if (stats != nullptr) {
            board->elementCreated.Connect(stats, [](int32_t rank) { PlayerStats::CountElement(rank); });
            board->merged.Connect(stats, [](int32_t, Vec3) { PlayerStats::CountMerge(); });
        }
        if (EffectsController* effects = FindObjectOfType<EffectsController>()) {
            board->merged.Connect(effects,
                                  [effects](int32_t rank, Vec3) { effects->ActivateNewElementsStartEffect(rank); });
        }
    }
    if (BonusController* bonus = BonusController::Instance(); bonus != nullptr && stats != nullptr) {
        bonus->boosterUsed.Connect(stats, [] { PlayerStats::CountBoosterUsed(); });
    }
    if (GameUI* ui = GameUI::Instance()) {
        auto offer = [ui](EndlessFloat amount) { ui->OpenMoneyOfflineScores(amount); };
        if (ServerTime* deviceClock = game.serverTime.Get()) deviceClock->offlineOffered.Connect(ui, offer);
        if (TimeGetter* trustedTime = game.timeGetter.Get()) trustedTime->offlineOffered.Connect(ui, offer);
    }
}

}  // namespace mi
