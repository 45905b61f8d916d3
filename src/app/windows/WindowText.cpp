#include "app/windows/WindowText.h"

#include "data/localization/TranslateText.h"
#include "platform/engine/GameObject.h"

namespace mi {

void ApplyTextId(GameObject& obj, TextLabel&, const std::string& id) {
    // Setting the id writes the text at once, so a window built hidden already reads right.
    obj.AddComponent<TranslateText>()->SetID(id);
}

}  // namespace mi
