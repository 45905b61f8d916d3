#include "board/TouchSelectable.h"

#include "board/GameController.h"
#include "board/ObjectMerge.h"
#include "platform/engine/GameObject.h"

namespace mi {

void TouchSelectable::Start() {
    objectMerge = gameObject()->GetComponent<ObjectMerge>();
    gameController = gameObject()->GetComponent<GameController>();
}

void TouchSelectable::OnSelect() {
    // Looked up here too: an element can be picked up in the frame it appeared, before Start.
    if (!objectMerge) objectMerge = gameObject()->GetComponent<ObjectMerge>();
    if (ObjectMerge* merge = objectMerge.Get()) {
        merge->isChoose = true;
        merge->colliderObject = nullptr;
        if (GameController* game = GameController::Instance()) game->SelectObject(merge);
        merge->OnOffTitles(false);
    }
}

void TouchSelectable::OnDeselect() {
    ObjectMerge* merge = objectMerge.Get();
    if (merge == nullptr) return;
    merge->OnOffTitles(true);
    if (GameController* game = GameController::Instance()) game->DeactivatePositions();
    if (!merge->isMerge) merge->ReturnToStartPlace();
}

}  // namespace mi
