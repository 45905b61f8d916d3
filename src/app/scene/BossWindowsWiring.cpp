// The thief and the swipe fight in the main scene: the thief template, the thief-attack
// window on the board's canvas, and the fight on a canvas of its own with its world (the
// curtain, the boss and the blade) hanging under it, so the boss and the blade exist only
// while the fight shows and the blade never cuts on the board.

#include "app/scene/BossFightParts.h"
#include "app/scene/GameController.h"
#include "app/scene/InterfaceParts.h"
#include "board/Board.h"
#include "events/BossController.h"
#include "events/BossFight.h"
#include "events/EventSchedule.h"
#include "platform/input/UiPointer.h"
#include "platform/render/Button.h"
#include "ui/BossWindows.h"
#include "ui/MoneyLabels.h"

namespace mi {

void WireBossFight(Runtime& rt, Transform* mainCanvas, const UiStyle& style, const UiOperations& ops,
                   const MainSceneConfig& config, const InterfaceTargets& t) {
    Board& board = t.board;
    if (EventSchedule* events = t.game.events.Get()) events->thiefElement = MakeThiefTemplate(config.thief);
    // The controller builder gives the front the fight and its windows.
    BossWindows* windows = t.game.bossWindows.Get();
    if (windows == nullptr) return;

    const BuiltWindow attack = BuildWindow(rt, "boss_attack_window.json", mainCanvas, style, ops);
    windows->bossAttackWindow = attack.Object("bossAttackWindow");

    const BuiltWindow fight = BuildWindow(rt, "boss_fight.json", nullptr, style, ops);
    if (!fight) return;
    // The board's canvas, whose pointer presses the buttons, hides during the fight: the
    // fight's canvas has a pointer of its own.
    fight.root()->AddComponent<UiPointer>();
    windows->bossCanvas = fight.Object("bossCanvas");
    windows->bossWindow = fight.Object("bossWindow");
    windows->mainBossWindow = fight.Object("mainBossWindow");
    windows->bossTimerText = fight.Component<TextLabel>("bossTimerText");
    if (MoneyLabels* labels = t.game.moneyLabels.Get()) {
        labels->moneyBossWindow = fight.Component<TextLabel>("moneyBossWindow");
    }
    windows->windowBossReward = fight.Object("windowBossReward");
    windows->bossRewardText = fight.Component<TextLabel>("bossRewardText");
    windows->loseBossWindow = fight.Object("loseBossWindow");
    windows->windowLoseRewardText = fight.Component<TextLabel>("windowLoseRewardText");
    // The lose window's one control leaves the whole fight, as every way out must.
    if (Button* back = fight.Component<Button>("loseBossWindow/back").Get()) {
        back->AddListener([ref = Ref<GameController>(&t.game)] {
            if (GameController* g = ref.Get()) g->CloseBossWindow();
        });
    }

    const BossArena arena = BuildBossArena(rt, fight.root()->transform(), config.bossFight, style);
    if (BossController* boss = arena.boss.Get()) {
        boss->healthBar = fight.Component<Image>("healthBar");
        boss->gameController = t.game.bossFight;
    }
}

}  // namespace mi
