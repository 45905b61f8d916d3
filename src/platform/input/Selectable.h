#pragma once
// Selection state of an object the player can pick with a finger. TouchSelection selects
// it when a finger goes down on its collider and (with deselectOnUp) deselects it when
// the last of its fingers lifts. The game extends it by subclassing:
//   OnSelect()   runs after the selection is recorded and the onSelect listeners ran;
//   OnDeselect() runs after the selection is cleared and the onDeselect listeners ran,
//                and only for an object that was selected.
// Switching the component off or hiding its object deselects it (a held object lets go)
// and keeps fingers from picking it until it is back; destroying it drops the selection
// without any listener or hook. A subclass that overrides OnDisable must
// call Selectable::OnDisable.

#include <functional>
#include <vector>

#include "platform/engine/Component.h"

namespace mi {

class Selectable : public Component {
public:
    bool deselectOnUp = true;

    std::vector<std::function<void()>> onSelect;
    // A selecting finger lifted (before any deselect it causes).
    std::vector<std::function<void(int fingerId)>> onSelectUp;
    std::vector<std::function<void()>> onDeselect;

    bool isSelected() const { return selected_; }
    bool IsSelectedBy(int fingerId) const;

    // Records the finger; the first one selects (listeners, then OnSelect). A switched-off
    // component refuses. Returns whether the finger now holds this object.
    bool Select(int fingerId);
    // Without a finger (from code): selected with no finger to lift.
    bool Select();
    // The finger lifted: onSelectUp, then a deselect if it was the last and deselectOnUp.
    void FingerUp(int fingerId);
    void Deselect();

    void OnDisable() override;

protected:
    virtual void OnSelect() {}
    virtual void OnDeselect() {}

private:
    bool BecomeSelected();
    std::vector<int> fingers_;
    bool selected_ = false;
};

}  // namespace mi
