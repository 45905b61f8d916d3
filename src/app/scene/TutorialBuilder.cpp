#include "app/scene/GameController.h"
#include "app/scene/MainSceneParts.h"
#include "board/Board.h"
#include "platform/engine/Runtime.h"
#include "platform/render/Sprite.h"
#include "progress/TutorialController.h"

namespace mi {
namespace {

// The veil is one rounded panel blown up far past the screen: its corners lie well outside
// any view of the board.
constexpr float kVeilScale = 200;

}  // namespace

void BuildTutorial(Runtime& rt, const TutorialConfig& config, GameController& game) {
    Board& board = *game.board;
    // Beside the board on the controller's object; it has no Start or Update of its own,
    // the controller runs its blocks.
    auto* tutorial = board.gameObject()->AddComponent<TutorialController>();
    tutorial->board = Ref<Board>(&board);
    board.tutorialState = InterfaceRef<TutorialState>(tutorial);
    game.tutorial = Ref<TutorialController>(tutorial);
    tutorial->freeTutorialGameTime = config.freeTutorialGameTime;
    tutorial->maxBusyTimer = config.maxBusyTimer;
    // The tutorial's two coins are the board's own elements.
    tutorial->tutorialSpawnObject = board.itemTemplate;

    GameObject* veil = rt.CreateObject("mainBlackBackGround");
    veil->transform()->SetLocalScale({kVeilScale, kVeilScale, 1});
    auto* sprite = veil->AddComponent<SpriteRenderer>();
    sprite->SetSprite(Sprite("ui:panel", {96, 96}));
    sprite->SetColor(config.veilColor);
    sprite->SetSortingOrder(config.veilSortingOrder);
    veil->SetActive(false);
    tutorial->mainBlackBackGround = Ref<GameObject>(veil);
}

}  // namespace mi
