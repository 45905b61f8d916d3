#include "board/TouchSelectable.h"

#include "board/Board.h"
#include "board/ObjectMerge.h"
#include "events/SpecialElement.h"
#include "platform/engine/GameObject.h"

namespace mi {

void TouchSelectable::Start() {
    objectMerge = gameObject()->GetComponent<ObjectMerge>();
    if (!objectMerge) specialElement = gameObject()->GetComponent<SpecialElement>();
    gameController = gameObject()->GetComponent<Board>();
}

void TouchSelectable::OnSelect() {
    // Looked up here too: an element can be picked up in the frame it appeared, before Start.
    if (!objectMerge) objectMerge = gameObject()->GetComponent<ObjectMerge>();
    if (ObjectMerge* merge = objectMerge.Get()) {
        merge->isChoose = true;
        merge->colliderObject = nullptr;
        if (Board* game = Board::Instance()) game->SelectObject(merge);
        merge->OnOffTitles(false);
        return;
    }
    // A gift box: the finger on it opens its window. Looked up here too, for a tap in the
    // frame the gift appeared.
    if (!specialElement) specialElement = gameObject()->GetComponent<SpecialElement>();
    if (SpecialElement* gift = specialElement.Get()) gift->OpenSurpriseWindow();
}

void TouchSelectable::OnDeselect() {
    ObjectMerge* merge = objectMerge.Get();
    if (merge == nullptr) return;
    merge->OnOffTitles(true);
    if (Board* game = Board::Instance()) game->DeactivatePositions();
    if (!merge->isMerge) merge->ReturnToStartPlace();
}

}  // namespace mi
