#include "app/scene/GameController.h"
#include "app/scene/InterfaceParts.h"
#include "app/scene/MainSceneParts.h"
#include "board/Board.h"
#include "platform/render/RectTransform.h"
#include "ui/BossWindows.h"
#include "ui/GameUI.h"
#include "ui/MoneyLabels.h"
#include "ui/SpawnBar.h"

namespace mi {

void WireHud(const BuiltWindow& hud, const MainSceneConfig& config, const UiStyle& style, const InterfaceTargets& t) {
    Board& board = t.board;
    if (BossWindows* fightWindows = t.game.bossWindows.Get()) {
        fightWindows->mainCanvas = hud.Object("mainCanvas");
    }
    if (MoneyLabels* labels = t.game.moneyLabels.Get()) {
        labels->moneyScoresText = hud.Component<TextLabel>("moneyScoresText");
    }
    auto* spawnBar = hud.root()->AddComponent<SpawnBar>();
    spawnBar->elementSpawnBar = hud.Component<Image>("elementSpawnBar");

    // The tap sparkles come off the bar. The canvas is 100 units per world unit on the 9:16
    // screen the scene is laid out for, its bottom edge at the camera's lower edge, and the
    // bar hangs from the middle of that edge.
    if (GameObject* frame = hud.Find("spawnBarFrame")) {
        const Vec2 at = frame->GetComponent<RectTransform>()->anchoredPosition();
        const Vec3 world{at.x / 100, -config.camera.orthographicSize + at.y / 100, 0};
        spawnBar->particleSystemSpawnBar = BuildSpawnBarEffect(*frame->runtime(), style, config.touchEffectSprite, world);
    }

    GameUI& ui = t.gameUI;
    ui.tapButton = hud.Component<Button>("tapButton");
    ui.bottomPanel = hud.Component<CanvasGroup>("bottomPanel");
    ui.buttonUpgrade = hud.Object("buttonUpgrade");
    ui.buttonBonus = hud.Object("buttonBonus");
    ui.buttonProfile = hud.Object("buttonProfile");
    ui.buttonCloseProfile = hud.Object("buttonCloseProfile");
    ui.bonusTimeAttantion = hud.Object("bonusTimeAttantion");
    ui.magnetUI = hud.Object("magnetUI");
    // The five places of the bottom bar; the profile's place holds its open and close buttons.
    for (const char* name : {"buttonUpgrade", "buttonBonus", "buttonCollection", "profileSlot", "buttonMenu"}) {
        ui.mainButtons.push_back(hud.Object(name));
    }
}

}  // namespace mi
