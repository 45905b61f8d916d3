#pragma once
// The game's side of picking things up: a finger on an element allows it to merge and
// lights the positions holding its rank; lifting it drops the element (ObjectMerge). On a
// gift box the same finger opens the gift's window.

#include "platform/engine/Handle.h"
#include "platform/input/Selectable.h"

namespace mi {

class Board;
class ObjectMerge;
class SpecialElement;

class TouchSelectable : public Selectable {
public:
    Ref<ObjectMerge> objectMerge;
    Ref<SpecialElement> specialElement;
    Ref<Board> gameController;

    void Start() override;

protected:
    void OnSelect() override;
    void OnDeselect() override;
};

}  // namespace mi
