// The language list of the settings window: a FlagUI on every flag of menu_window.json's
// languagePanel, the FlagPanel over them and the SettingsUI that shows the language in use.

#include <optional>
#include <string>
#include <string_view>

#include "app/scene/InterfaceParts.h"
#include "data/localization/FlagPanel.h"
#include "data/localization/FlagUI.h"
#include "data/localization/LanguageManager.h"
#include "data/localization/SettingsUI.h"
#include "data/localization/TextId.h"
#include "data/localization/TranslateText.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/render/Button.h"
#include "ui/GameUI.h"

namespace mi {
namespace {

constexpr const char* kFile = "menu_window.json";

// "flags[DE]" -> "DE"; "" for a name of another shape.
std::string CodeOf(const std::string& name) {
    constexpr std::string_view kPrefix = "flags[";
    if (!name.starts_with(kPrefix) || !name.ends_with(']')) return "";
    return name.substr(kPrefix.size(), name.size() - kPrefix.size() - 1);
}

// A flag's button must pass its own language, or a tap would switch to another one.
bool PassesItsLanguage(GameObject& node, Languages lang) {
    const Button* button = node.GetComponent<Button>();
    if (button != nullptr && button->binding().operation == "FlagUI.Select" &&
        button->binding().arg == static_cast<int>(lang)) {
        return true;
    }
    Log::ErrorF(kFile, ": languagePanel/", node.name, ": the button must call FlagUI.Select with \"arg\" ",
                static_cast<int>(lang), " (", LanguageName(lang), "); the flag is left out");
    return false;
}

Image* ImageOf(const BuiltWindow& menu, const std::string& path) {
    GameObject* node = menu.Find(path);
    return node != nullptr ? node->GetComponent<Image>() : nullptr;
}

void WireFlag(const BuiltWindow& menu, GameObject& node, Languages lang, const LocalDb* db) {
    // Recorded, so the driver's state tells which flags show.
    const std::string path = "languagePanel/" + node.name;
    menu.Object(path);
    auto* flag = node.AddComponent<FlagUI>();
    flag->lang = lang;
    flag->flag = Ref<Image>(ImageOf(menu, path + "/flag"));
    flag->radioImage = Ref<Image>(ImageOf(menu, path + "/radioImage"));
    // Each language's name in itself, whatever the current language: a player who cannot
    // read the texts on screen still finds theirs.
    GameObject* name = menu.Find(path + "/name");
    TextLabel* label = name != nullptr ? name->GetComponent<TextLabel>() : nullptr;
    if (label != nullptr && db != nullptr)
        label->SetText(db->GetLocal(LanguageName(lang), TextId("LANGUAGE_NAME")));
}

}  // namespace

void WireLanguageList(const InterfaceTargets& t) {
    GameObject* root = t.gameUI.menuWindow.Get();
    if (root == nullptr) return;
    // The menu window is built with the other menu windows; its nodes are taken here.
    const BuiltWindow menu(kFile, root);
    auto* settings = root->AddComponent<SettingsUI>();
    settings->langImage = menu.Component<Image>("langImage");
    settings->langText = menu.Component<TranslateText>("langText");

    GameObject* panel = menu.Find("languagePanel");
    if (panel == nullptr) return;
    const LanguageManager* manager = LanguageManager::Instance();
    const LocalDb* db = manager != nullptr ? manager->localDb.get() : nullptr;
    for (Transform* child : panel->transform()->children()) {
        GameObject& node = *child->gameObject();
        const std::optional<Languages> lang = ParseLanguage(CodeOf(node.name));
        if (!lang) {
            Log::ErrorF(kFile, ": languagePanel/", node.name,
                        ": a flag is named flags[<language code>]; left out");
        }
        if (!lang || !PassesItsLanguage(node, *lang)) {
            node.SetActive(false);
            continue;
        }
        WireFlag(menu, node, *lang, db);
    }
    panel->AddComponent<FlagPanel>();
}

}  // namespace mi
