#pragma once
// The window nodes the scene builder wired into the game's fields, by field name. The
// driver's snapshot reads it to say which of them are shown ("bonusWindow") and what their
// labels say ("bonusPriceTexts[0]"), without a table per controller.

#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace mi {

class GameObject;

class WiredFields : public Component {
public:
    struct Field {
        std::string name;
        Ref<GameObject> object;
    };

    // Kept on the scene's WiredFields, if it has one (a window built in a test need not).
    static void Record(std::string name, GameObject* object);
    static WiredFields* Find();

    const std::vector<Field>& fields() const { return fields_; }

private:
    std::vector<Field> fields_;
};

}  // namespace mi
