#include "app/scene/MainSceneParts.h"
#include "board/GameController.h"
#include "platform/engine/Runtime.h"
#include "platform/render/Sprite.h"

namespace mi {
namespace {

// The veil is one rounded panel blown up far past the screen: its corners lie well outside
// any view of the board.
constexpr float kVeilScale = 200;

}  // namespace

void BuildTutorial(Runtime& rt, const TutorialConfig& config, GameController& game) {
    game.freeTutorialGameTime = config.freeTutorialGameTime;
    game.maxBusyTimer = config.maxBusyTimer;
    // The tutorial's two coins are the board's own elements.
    game.tutorialSpawnObject = game.itemTemplate;

    GameObject* veil = rt.CreateObject("mainBlackBackGround");
    veil->transform()->SetLocalScale({kVeilScale, kVeilScale, 1});
    auto* sprite = veil->AddComponent<SpriteRenderer>();
    sprite->SetSprite(Sprite("ui:panel", {96, 96}));
    sprite->SetColor(config.veilColor);
    sprite->SetSortingOrder(config.veilSortingOrder);
    veil->SetActive(false);
    game.mainBlackBackGround = Ref<GameObject>(veil);
}

}  // namespace mi
