#pragma once
// The game's side of picking things up: a finger on an element allows it to merge and
// lights the positions holding its rank; lifting it drops the element (ObjectMerge). On a
// gift box the gift's own tap listener opens its window (the gift's template adds it).

#include "platform/engine/Handle.h"
#include "platform/input/Selectable.h"

namespace mi {

class Board;
class ObjectMerge;

class TouchSelectable : public Selectable {
public:
    Ref<ObjectMerge> objectMerge;
    Ref<Board> gameController;

    void Start() override;

protected:
    void OnSelect() override;
    void OnDeselect() override;
};

}  // namespace mi
