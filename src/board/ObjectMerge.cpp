/*
 * Settles a dropped element by finding the nearest position and reading that position's record of
 * lock, rank and object. TouchSelectable sets isChoose on pickup and calls ReturnToStartPlace on
 * release, unless isMerge is already set. An element and its record refer to each other, through
 * placeNumber one way and instanceObject the other, so a move has to update both. A drop that gets
 * past the opening checks marks the board part of the save dirty.
 */
#include "board/ObjectMerge.h"

#include <limits>

#include "board/Board.h"
#include "board/ElementController.h"
#include "board/TouchSelectable.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "save/SaveSchedule.h"

namespace mi {
namespace {

// An object already being destroyed counts as gone, even while its handle still yields a pointer.
bool Alive(const GameObject* obj) { return obj != nullptr && !obj->IsDestroying(); }

void SetSelectable(GameObject* obj, bool on) {
    if (auto* selectable = obj->GetComponent<TouchSelectable>()) selectable->SetEnabled(on);
}

}  // namespace

void ObjectMerge::Awake() { elementController = gameObject()->GetComponent<ElementController>(); }

// Looks the component up again while the handle is empty, such as before Awake has run.
int32_t ObjectMerge::Rank() const {
    const ElementController* element = elementController.Get();
    if (element == nullptr) element = gameObject()->GetComponent<ElementController>();
    return element != nullptr ? element->currentTypeElement : kNoElement;
}

// Ranks count from 0, so with 10 ranks rank 9 is final. Without a board only the flag decides.
bool ObjectMerge::IsFinal() const {
    if (isFinalTypeElement) return true;
    const Board* game = Board::Instance();
    return game != nullptr && Rank() >= game->maxElementsRang - 1;
}

// Neither frees the record the element leaves nor changes placeNumber; a move does both around
// this call. k must be a valid index.
void ObjectMerge::SettleAt(int32_t k) {
    Board* game = Board::Instance();
    ElementProperty& pos = game->elementsPositions[static_cast<size_t>(k)];
    transform()->SetPosition(pos.WorldPosition());
    pos.isLock = true;
    pos.typeElement = Rank();
    pos.instanceObject = gameObject();
}

void ObjectMerge::MoveToOwnPosition() {
    Board* game = Board::Instance();
    transform()->SetPosition(game->elementsPositions[static_cast<size_t>(placeNumber)].WorldPosition());
}

// True locks the position and false unlocks it. typeElement keeps its value either way, and an
// index off the board is ignored.
void ObjectMerge::ChangeStatusLock(bool isFree) {
    Board* game = Board::Instance();
    if (game == nullptr || placeNumber < 0 ||
        static_cast<size_t>(placeNumber) >= game->elementsPositions.size()) {
        return;
    }
    ElementProperty& pos = game->elementsPositions[static_cast<size_t>(placeNumber)];
    pos.isLock = isFree;
    if (!isFree) pos.instanceObject = nullptr;
}

void ObjectMerge::OnOffTitles(bool isActive) {
    if (GameObject* t = titles.Get()) t->SetActive(isActive);
}

void ObjectMerge::ReturnToStartPlace() {
    Board* game = Board::Instance();
    if (game == nullptr || game->elementsPositions.empty()) return;
    auto& board = game->elementsPositions;
    if (placeNumber < 0 || static_cast<size_t>(placeNumber) >= board.size()) {
        Log::ErrorF("ObjectMerge: element stands on position ", placeNumber,
                    ", which the board does not have");
        return;
    }

    // The nearest position; on a tie the first in board order.
    const Vec3 here = transform()->position();
    // There is no distance limit: a drop far off the board still goes to whichever position is
    // closest.
    float best = std::numeric_limits<float>::infinity();
    int32_t nearest = 0;
    for (size_t i = 0; i < board.size(); ++i) {
        const float d = Vec3::Distance(here, board[i].WorldPosition());
        if (d < best) {
            best = d;
            nearest = static_cast<int32_t>(i);
        }
    }

    auto returnHome = [&] {
        MoveToOwnPosition();
        SettleAt(placeNumber);
        isChoose = false;
        SaveSchedule::MarkDirty(SavePart::Board);
    };
    // Moving from 3 to 7 unlocks record 3, fills record 7 and then sets placeNumber to 7; the old
    // record is found through placeNumber, so that changes last.
    auto moveTo = [&](bool forgetOldObject) {
        ElementProperty& old = board[static_cast<size_t>(placeNumber)];
        old.isLock = false;
        old.typeElement = kNoElement;
        if (forgetOldObject) old.instanceObject = nullptr;
        SettleAt(nearest);
        placeNumber = nearest;
        isChoose = false;
        SaveSchedule::MarkDirty(SavePart::Board);
    };

    if (nearest == placeNumber) return returnHome();
    ElementProperty& target = board[static_cast<size_t>(nearest)];
    if (!target.isLock) return moveTo(true);
    GameObject* targetObj = target.instanceObject.Get();
    // Locked, but whatever locked it is gone: the position is really free.
    if (!Alive(targetObj)) return moveTo(false);
    ElementController* other = targetObj->GetComponent<ElementController>();
    ObjectMerge* otherMerge = targetObj->GetComponent<ObjectMerge>();
    // A gift box, a thief or an offer pickup: nothing to do with them. Nor with an element
    // the magnet is merging this moment.
    if (other == nullptr || otherMerge == nullptr || otherMerge->isMerge) return returnHome();

    // Rank 2 dropped on rank 4 swaps, while 4 on 4 falls through to the merge checks. Neither
    // element can be selected during the swap.
    if (other->currentTypeElement != Rank()) {
        SetSelectable(gameObject(), false);
        SetSelectable(targetObj, false);
        game->Swap(this, otherMerge);
        isChoose = false;
        otherMerge->isChoose = false;
        SetSelectable(gameObject(), true);
        SetSelectable(targetObj, true);
    } else if (!isChoose || IsFinal()) {
        // Equal ranks stay apart when the element was not picked up for merging or has no rank
        // above it.
        MoveToOwnPosition();
        ChangeStatusLock(true);
        isChoose = false;
    } else {
        // Set before anything is destroyed: OnDeselect then skips the drop, and another element
        // dropped on this one goes home.
        isMerge = true;
        if (ElementController* mine = elementController.Get()) {
            mine->MergeGenerateNewElement(target.WorldPosition(), otherMerge->placeNumber);
        }
        // The new element was given the target's place number, so only the dragged element's own
        // position is unlocked.
        ChangeStatusLock(false);
        // Both leave the stack so that the income tick stops paying them.
        game->RemoveFromStack(other);
        game->RemoveFromStack(elementController.Get());
        Destroy(targetObj);
        Destroy(gameObject());
    }
    SaveSchedule::MarkDirty(SavePart::Board);
}

}  // namespace mi
