#include "board/TouchSelectable.h"

#include "board/Board.h"
#include "board/ObjectMerge.h"
#include "platform/engine/GameObject.h"

namespace mi {

void TouchSelectable::Start() {
    objectMerge = gameObject()->GetComponent<ObjectMerge>();
    gameController = gameObject()->GetComponent<Board>();
}

void TouchSelectable::OnSelect() {
    // Looked up here too: an element can be picked up in the frame it appeared, before Start.
    if (!objectMerge) objectMerge = gameObject()->GetComponent<ObjectMerge>();
    ObjectMerge* merge = objectMerge.Get();
    if (merge == nullptr) return;
    merge->isChoose = true;
    merge->colliderObject = nullptr;
    if (Board* game = Board::Instance()) game->SelectObject(merge);
    merge->OnOffTitles(false);
}

void TouchSelectable::OnDeselect() {
    ObjectMerge* merge = objectMerge.Get();
    if (merge == nullptr) return;
    merge->OnOffTitles(true);
    if (Board* game = Board::Instance()) game->DeactivatePositions();
    if (!merge->isMerge) merge->ReturnToStartPlace();
}

}  // namespace mi
