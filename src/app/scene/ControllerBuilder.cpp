#include <utility>

#include "app/scene/GameController.h"
#include "app/scene/MainSceneParts.h"
#include "board/Board.h"
#include "board/Generation.h"
#include "events/BossFight.h"
#include "events/EventSchedule.h"
#include "platform/engine/Runtime.h"
#include "ui/BossWindows.h"
#include "ui/MoneyLabels.h"

namespace mi {

GameController* BuildGameController(Runtime& rt, const MainSceneConfig& config, const UiStyle& style,
                                    std::vector<ElementProperty> positions) {
    GameObject* obj = rt.CreateObject("GameController");
    auto* board = obj->AddComponent<Board>();
    // Right after the board, before any other object: the front's Start and Update run
    // where the controller's always ran in the scene's order.
    auto* game = obj->AddComponent<GameController>();
    game->board = Ref<Board>(board);
    const GameControllerConfig& g = config.game;
    game->generation = Ref<Generation>(BuildGeneration(*obj, *board, g));
    game->events = Ref<EventSchedule>(BuildEventSchedule(*obj, g, *board));
    // The boss fight and its windows have no Start or Update: the front runs the fight's clock.
    auto* fight = obj->AddComponent<BossFight>();
    fight->board = Ref<Board>(board);
    game->bossFight = Ref<BossFight>(fight);
    game->bossWindows = Ref<BossWindows>(obj->AddComponent<BossWindows>());
    game->moneyLabels = Ref<MoneyLabels>(obj->AddComponent<MoneyLabels>());

    board->usualPosSprite = Sprite(config.board.usualPosSprite, {220, 220});
    board->activePosSprite = Sprite(config.board.activePosSprite, {220, 220});
    board->balance = config.balance;
    board->itemSprites.clear();
    const float iconPixels = config.element.iconSize * 100;  // sprites are 100 pixels per unit
    for (const std::string& key : config.itemSprites) {
        board->itemSprites.emplace_back(key, Vec2{iconPixels, iconPixels});
    }

    board->itemTemplate = MakeElementTemplate(config.element);
    board->mergeEffect = MakeMergeEffectTemplate(style, config.mergeEffectSprite);
    board->touchEffect = BuildTouchEffect(rt, style, config.touchEffectSprite);

    board->elementsPositions = std::move(positions);
    board->saveElementsList = config.saveElementsList;

    board->wallet.moneyTimer = g.moneyTimer;
    board->maxGlobalTimer = g.maxGlobalTimer;
    board->maxTimerTick = g.maxTimerTick;
    board->timerTick = g.maxTimerTick;
    fight->bossPenaltyPersent = g.bossPenaltyPersent;
    fight->maxBossFightTime = g.maxBossFightTime;
    return game;
}

}  // namespace mi
