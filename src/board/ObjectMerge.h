#pragma once
// The drop: where a held element lands decides what happens. On a free position it moves
// there; on an element of another rank the two change places; on an equal element the two
// merge into the next rank; anywhere else, or back on its own position, it returns.

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace mi {

class ElementController;
class GameObject;

class ObjectMerge : public Component {
public:
    Ref<ElementController> elementController;
    // Picked up with merging allowed; cleared by every drop.
    bool isChoose = false;
    // Never merges. An element of the top rank counts as final too (IsFinal): there is no
    // rank above it to become.
    bool isFinalTypeElement = false;
    // Index of the element's position on the board.
    int32_t placeNumber = 0;
    bool isMerge = false;
    Ref<GameObject> titles;
    Ref<GameObject> colliderObject;
    Ref<GameObject> notEqualObject;
    int32_t tempPlaceNumber = 0;

    void Awake() override;

    void ReturnToStartPlace();
    // Sets the lock of the element's own position; unlocking also forgets its object.
    void ChangeStatusLock(bool isFree);
    void OnOffTitles(bool isActive);

    bool IsFinal() const;
    int32_t Rank() const;

private:
    // Moves the element onto position k and writes k's record as holding it.
    void SettleAt(int32_t k);
    void MoveToOwnPosition();
};

}  // namespace mi
