#pragma once
// The language list of the settings window: the flags below it, one marked, the settings
// window's current-language picture and name kept in step with the pick. At start it
// marks the flag of the language in use without switching anything.

#include <functional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace mi {

class FlagUI;
class SettingsUI;

class FlagPanel : public Component {
public:
    std::vector<Ref<FlagUI>> flags;
    // Told, in order, of every flag picked: each flag's Deselect, so only that one is marked.
    std::vector<std::function<void(FlagUI*)>> onSelect;
    Ref<SettingsUI> settingsUI;

    void Start() override;

    // Takes every flag below the panel (hidden ones too) and the settings window, links
    // them, and picks the flag of the current language.
    void Init();
    void Select(FlagUI* go);

private:
    void CloseUpHiddenFlags();
};

}  // namespace mi
