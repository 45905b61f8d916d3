#include "app/scene/MainSceneParts.h"
#include "board/Board.h"
#include "platform/engine/Runtime.h"
#include "platform/render/Sprite.h"

namespace mi {
namespace {

// The veil is one rounded panel blown up far past the screen: its corners lie well outside
// any view of the board.
constexpr float kVeilScale = 200;

}  // namespace

void BuildTutorial(Runtime& rt, const TutorialConfig& config, Board& board) {
    board.freeTutorialGameTime = config.freeTutorialGameTime;
    board.maxBusyTimer = config.maxBusyTimer;
    // The tutorial's two coins are the board's own elements.
    board.tutorialSpawnObject = board.itemTemplate;

    GameObject* veil = rt.CreateObject("mainBlackBackGround");
    veil->transform()->SetLocalScale({kVeilScale, kVeilScale, 1});
    auto* sprite = veil->AddComponent<SpriteRenderer>();
    sprite->SetSprite(Sprite("ui:panel", {96, 96}));
    sprite->SetColor(config.veilColor);
    sprite->SetSortingOrder(config.veilSortingOrder);
    veil->SetActive(false);
    board.mainBlackBackGround = Ref<GameObject>(veil);
}

}  // namespace mi
