#include <utility>

#include "app/scene/MainSceneParts.h"
#include "board/GameController.h"
#include "platform/engine/Runtime.h"

namespace mi {

GameController* BuildGameController(Runtime& rt, const MainSceneConfig& config,
                                    std::vector<ElementProperty> board, const Hud& hud) {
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

    game->moneyScoresText = hud.money;
    game->elementSpawnBar = hud.spawnBar;
    game->mainCanvas = hud.canvas;

    game->itemTemplate = MakeElementTemplate(config.element);
    game->mergeEffect = MakeMergeEffectTemplate(config.mergeEffectSprite);
    game->touchEffect = BuildTouchEffect(rt, config.touchEffectSprite);
    // The tap sparkles come off the bar. The canvas is 100 units per world unit on the 9:16
    // screen the scene is laid out for, its bottom edge at the camera's lower edge.
    const Vec3 barAt{hud.spawnBarCentre.x / 100, -config.camera.orthographicSize + hud.spawnBarCentre.y / 100, 0};
    game->particleSystemSpawnBar = BuildSpawnBarEffect(rt, config.touchEffectSprite, barAt);
    if (Button* tap = hud.tapButton.Get()) {
        tap->Bind("GameController.SpawnElementTimeReduction", [game] { game->SpawnElementTimeReduction(); });
    }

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
