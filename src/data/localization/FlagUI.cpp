#include "data/localization/FlagUI.h"

#include "data/localization/LanguageManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"

namespace mi {

void FlagUI::Start() {
    const LanguageManager* manager = LanguageManager::Instance();
    if (manager == nullptr || !manager->IsOffered(lang)) gameObject()->SetActive(false);
}

void FlagUI::Select() {
    if (Image* mark = radioImage.Get()) mark->SetEnabled(true);
    if (LanguageManager* manager = LanguageManager::Instance()) manager->ChangeLanguage(lang);
    // A listener may add listeners; those hear of the next pick.
    const std::vector<std::function<void(FlagUI*)>> listeners = onSelect;
    for (const auto& listener : listeners) listener(this);
}

void FlagUI::Deselect(FlagUI* go) {
    if (Image* mark = radioImage.Get()) mark->SetEnabled(go == this);
}

void FlagUI::SelectShown(int language) {
    // Only shown flags are found, so a hidden one (a language not offered) stays unpickable.
    for (FlagUI* f : FindObjectsOfType<FlagUI>()) {
        if (static_cast<int>(f->lang) == language) {
            f->Select();
            return;
        }
    }
}

}  // namespace mi
