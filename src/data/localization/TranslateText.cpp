#include "data/localization/TranslateText.h"

#include <exception>

#include "data/localization/LanguageManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/render/Text.h"

namespace mi {

void TranslateText::SetID(std::string id) {
    id_ = std::move(id);
    Refresh();
}

void TranslateText::SetArgs(std::vector<std::string> args) {
    args_ = std::move(args);
    Refresh();
}

bool TranslateText::FindLabel() {
    if (!text_ && !mesh_) {
        text_ = gameObject()->GetComponent<TextLabel>();
        mesh_ = gameObject()->GetComponent<TextMesh>();
    }
    return text_ || mesh_;
}

void TranslateText::Start() {
    if (!FindLabel()) return;
    // The handle makes the listener a no-op once this label is gone; the manager then drops it.
    if (LanguageManager* manager = LanguageManager::Instance()) {
        manager->changeLang.Add(Ref<GameObject>(gameObject()), [self = Ref<TranslateText>(this)] {
            if (TranslateText* t = self.Get()) t->Refresh();
        });
    }
    Refresh();
}

void TranslateText::Refresh() {
    // A label built with its id already shows its text before it starts (a window built
    // hidden, read by the driver); only a started one follows language switches.
    if (!FindLabel()) return;
    try {
        const std::string shown = FormatText(LanguageManager::GetString(id_), args_);
        if (TextLabel* label = text_.Get()) label->SetText(shown);
        if (TextMesh* mesh = mesh_.Get()) mesh->SetText(shown);
    } catch (const std::exception&) {
        // The label keeps what it showed.
        Log::ErrorF("Текста нет, а сприпт есть", gameObject()->name);
    }
}

void ShowTextId(TextLabel* label, std::string id, std::vector<std::string> args) {
    if (label == nullptr) return;
    GameObject* obj = label->gameObject();
    TranslateText* text = obj->GetComponent<TranslateText>();
    if (text == nullptr) text = obj->AddComponent<TranslateText>();
    text->SetArgs(std::move(args));
    text->SetID(std::move(id));
}

}  // namespace mi
