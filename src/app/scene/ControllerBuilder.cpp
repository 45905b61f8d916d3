#include <utility>

#include "app/scene/MainSceneParts.h"
#include "board/GameController.h"
#include "platform/engine/Runtime.h"

namespace mi {

GameController* BuildGameController(Runtime& rt, const MainSceneConfig& config, const UiStyle& style,
                                    std::vector<ElementProperty> board) {
    auto* game = rt.CreateObject("GameController")->AddComponent<GameController>();
    const GameControllerConfig& g = config.game;

    game->usualPosSprite = Sprite(config.board.usualPosSprite, {220, 220});
    game->activePosSprite = Sprite(config.board.activePosSprite, {220, 220});
    game->balance = config.balance;
    game->itemSprites.clear();
    const float iconPixels = config.element.iconSize * 100;  // sprites are 100 pixels per unit
    for (const std::string& key : config.itemSprites) {
        game->itemSprites.emplace_back(key, Vec2{iconPixels, iconPixels});
    }

    game->itemTemplate = MakeElementTemplate(config.element);
    game->mergeEffect = MakeMergeEffectTemplate(style, config.mergeEffectSprite);
    game->touchEffect = BuildTouchEffect(rt, style, config.touchEffectSprite);

    game->elementsPositions = std::move(board);
    game->saveElementsList = config.saveElementsList;
    game->elementsInMemory = g.elementsInMemory;
    game->elementsSurpriseInMemory = g.elementsSurpriseInMemory;

    game->moneyTimer = g.moneyTimer;
    game->maxGlobalTimer = g.maxGlobalTimer;
    game->especialTimerMax = g.especialTimerMax;
    game->maxTimerTick = g.maxTimerTick;
    game->timerTick = g.maxTimerTick;
    game->timerSurprise = g.timerSurprise;
    game->maxTimerSurprise = g.maxTimerSurprise;
    game->sceneMaxTimerSurprise = g.maxTimerSurprise;
    game->minTimerSurprise = g.minTimerSurprise;
    game->surpriceProbability = g.surpriceProbability;
    game->happyTimeDelay = g.happyTimeDelay;
    game->happyTimeProbability = g.happyTimeProbability;
    game->happyObjectTimeLife = g.happyObjectTimeLife;
    game->happyTimerDuration = g.happyTimerDuration;
    game->piggyDelay = g.piggyDelay;
    game->piggyProbability = g.piggyProbability;
    game->piggyMoneyCount = g.piggyMoneyCount;
    game->bossDelay = g.bossDelay;
    game->bossProbability = g.bossProbability;
    game->bossPenaltyPersent = g.bossPenaltyPersent;
    game->maxBossFightTime = g.maxBossFightTime;
    return game;
}

}  // namespace mi
