#include "data/localization/FlagPanel.h"

#include "data/localization/FlagUI.h"
#include "data/localization/LanguageManager.h"
#include "data/localization/SettingsUI.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/render/RectTransform.h"

namespace mi {

void FlagPanel::Start() {
    CloseUpHiddenFlags();
    Init();
}

void FlagPanel::Init() {
    std::vector<FlagUI*> below;
    gameObject()->GetComponentsInChildren<FlagUI>(below, true);
    flags.clear();
    for (FlagUI* f : below) flags.emplace_back(f);
    settingsUI = Ref<SettingsUI>(FindObjectOfType<SettingsUI>());

    const Ref<FlagPanel> self(this);
    const Ref<SettingsUI> settings = settingsUI;
    for (FlagUI* f : below) {
        onSelect.push_back([flag = Ref<FlagUI>(f)](FlagUI* go) {
            if (FlagUI* own = flag.Get()) own->Deselect(go);
        });
        f->onSelect.push_back([self](FlagUI* go) {
            if (FlagPanel* panel = self.Get()) panel->Select(go);
        });
        f->onSelect.push_back([settings](FlagUI* go) {
            if (SettingsUI* s = settings.Get()) s->ChangeLang(go);
        });
    }
    // The language in use is picked as a tap would pick it: the switch does nothing, but
    // the marks and the settings window show it.
    const LanguageManager* manager = LanguageManager::Instance();
    if (manager == nullptr) return;
    for (FlagUI* f : below) {
        if (f->lang == manager->language) {
            f->Select();
            return;
        }
    }
}

void FlagPanel::Select(FlagUI* go) {
    const std::vector<std::function<void(FlagUI*)>> listeners = onSelect;
    for (const auto& listener : listeners) listener(go);
}

void FlagPanel::CloseUpHiddenFlags() {
    // The list is laid out for every flag it holds; the flags of languages not offered
    // hide, and those offered move up into the first places, in their order, so no gap
    // shows where a hidden one was.
    const LanguageManager* manager = LanguageManager::Instance();
    if (manager == nullptr) return;
    std::vector<FlagUI*> below;
    gameObject()->GetComponentsInChildren<FlagUI>(below, true);
    std::vector<RectTransform*> rects;
    std::vector<Vec2> places;
    for (FlagUI* f : below) {
        RectTransform* rect = f->gameObject()->GetComponent<RectTransform>();
        if (rect == nullptr) return;  // a list not laid out has no places to close up
        rects.push_back(rect);
        places.push_back(rect->anchoredPosition());
    }
    size_t next = 0;
    for (size_t i = 0; i < below.size(); ++i) {
        if (manager->IsOffered(below[i]->lang)) rects[i]->SetAnchoredPosition(places[next++]);
    }
}

}  // namespace mi
