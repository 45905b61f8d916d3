#pragma once
// The thief and the swipe fight as the main scene builds them: the thief template, the
// fight's world (curtain, boss, blade) and its windows.

#include "app/scene/MainSceneConfig.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Template.h"

namespace mi {

class Blade;
class UiOperations;
class UiStyle;
struct InterfaceTargets;
class BossController;
class Runtime;
class Transform;

// The thief: its picture slid in from below, the finger the tutorial points with, and the
// circle a tap catches it by.
Template MakeThiefTemplate(const ThiefConfig& config);

// The fight's world under `parent` (the fight canvas, so it shows and hides with it): a
// curtain over the board, the boss with its hit animation and strike effect ("bossStrike"
// of the style's effects), and the blade
// with its trail. The boss's health bar is given later, from the fight window.
struct BossArena {
    Ref<BossController> boss;
    Ref<Blade> blade;
};
BossArena BuildBossArena(Runtime& rt, Transform* parent, const BossFightConfig& config, const UiStyle& style);

// The thief template into the board, the thief-attack window on the board's canvas and the
// fight's canvas with its world, wired into the board's fields.
void WireBossFight(Runtime& rt, Transform* mainCanvas, const UiStyle& style, const UiOperations& ops,
                   const MainSceneConfig& config, const InterfaceTargets& targets);

}  // namespace mi
