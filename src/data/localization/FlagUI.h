#pragma once
// One flag of the language list in the settings window: its picture, the mark that shows
// it is the language in use, and the language it stands for. A flag whose language the
// game does not offer hides itself when it starts, so it can never be picked.

#include <functional>
#include <vector>

#include "data/localization/Languages.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/render/Image.h"

namespace mi {

class FlagUI : public Component {
public:
    Ref<Image> flag;
    Ref<Image> radioImage;
    Languages lang = Languages::EN;
    // Told, in order, after this flag was picked (the panel's marks, the settings window).
    std::vector<std::function<void(FlagUI*)>> onSelect;

    void Start() override;

    // The flag's button: marks it, switches to its language and tells the listeners.
    void Select();
    // Marks this flag exactly when it is `go`, the one picked.
    void Deselect(FlagUI* go);

    // What a flag's button calls: every button passes its language as a number (the
    // member's value, 1 for RU), and the flag of that language that shows is picked.
    static void SelectShown(int language);
};

}  // namespace mi
