#pragma once
// The scene's language: which one texts are shown in, which ones the flag list offers, and
// the switch between them. Every label a player reads looks its text up here (GetString, or
// a TranslateText on the label, which also redraws it on a switch).
//
//   label->SetText(LanguageManager::GetString(TextId("BUTTON_MENU")));
//   label->SetText(LanguageManager::Format(TextId("GIFT_COUNT"), name, count));  // "{0} x{1}"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/TranslateToExcel.h"
#include "data/localization/Languages.h"
#include "data/localization/LocalDb.h"
#include "data/localization/TextFormat.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Singleton.h"

namespace mi {

// The listeners told after every language switch, in the order they were added. One added
// with an owner does nothing once that object is gone, and is dropped then, so windows
// built and destroyed again and again leave no trail behind.
class ChangeListeners {
public:
    void Add(std::function<void()> call);
    void Add(const Ref<GameObject>& owner, std::function<void()> call);
    // Listeners added while the others run are told from the next switch on.
    void Invoke();
    size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::function<void()> call;
        Ref<GameObject> owner;
        bool owned = false;
        bool Alive() const { return !owned || static_cast<bool>(owner); }
    };
    void DropGone();

    std::vector<Entry> entries_;
    size_t sizeAtLastDrop_ = 0;
};

// A device language by its platform name ("Russian", "ChineseSimplified", "Unknown").
struct DeviceLanguage {
    std::string name;
};

class LanguageManager : public SceneSingleton<LanguageManager> {
public:
    // The dictionary; the scene builder loads it. Without one every text shows its id.
    std::shared_ptr<const LocalDb> localDb;
    // The workbook's translation table, reloaded for every new language.
    TranslateToExcel* translateToExcel = &TranslateToExcel::Instance();
    // The codes the flag list offers, in its order (scene data).
    std::vector<std::string> languages;
    ChangeListeners changeLang;
    // The language texts are shown in. The scene builder starts it from the player's kept
    // choice, --lang, the device or the scene's setting (StartLanguage).
    Languages language = Languages::EN;

    // The text of `id` in the current language; `id` itself when there is no manager in
    // the scene, no dictionary, or no such text.
    static std::string GetString(const std::string& id);
    // GetString(id) with its placeholders "{0}", "{1}", ... filled by `args` in order.
    template <class... Args>
    static std::string Format(const std::string& id, const Args&... args) {
        return FormatText(GetString(id), std::vector<std::string>{FormatArg(args)...});
    }
    // Calls `redraw` on `owner` after every switch for as long as its object lives: how
    // code that writes labels of its own (prices, times, "LVL 3") keeps them in the
    // player's language. Does nothing in a scene without a manager.
    template <class T>
    static void Subscribe(T* owner, void (T::*redraw)()) {
        LanguageManager* manager = Instance();
        if (manager == nullptr || owner == nullptr) return;
        manager->changeLang.Add(Ref<GameObject>(owner->gameObject()), [ref = Ref<T>(owner), redraw] {
            if (T* t = ref.Get()) (t->*redraw)();
        });
    }

    // The sound the translation table names for `id` (the id when it names none).
    static std::string GetConfigSound(const std::string& id);

    // Switches to `newLanguage` and keeps the choice for the next launch: the translation
    // table is reloaded for it and every listener told. Switching to the current language
    // does nothing.
    void ChangeLanguage(Languages newLanguage);
    // `code` is the exact name of a language ("RU"); anything else switches to RU.
    void ChangeLanguage(const std::string& code);
    void ChangeLanguage(const DeviceLanguage& device);

    // The code the device-language table gives `name` ("Catalan" -> "FR"); "RU" when the
    // table has no such row. The code need not be a language the game has.
    static std::string CountryToCode(const std::string& name);
    static std::string CountryToCode(const DeviceLanguage& device) { return CountryToCode(device.name); }
    // The device-language table: platform name -> code, in table order.
    static const std::vector<std::pair<std::string, std::string>>& countriesAndCodes();

    bool IsOffered(Languages candidate) const;
};

// Where a launch's language comes from, first match wins: --lang, then the language the
// player picked on an earlier launch, then the device's (through CountryToCode), then the
// scene's setting. Each of the first three counts only when it names an offered language.
struct StartLanguageSources {
    std::string launchFlag;     // --lang, "" when not given
    std::string kept;           // the code kept in prefs.json, "" when none
    std::string deviceName = "Unknown";  // the device language's platform name
    Languages sceneSetting = Languages::EN;
};
Languages StartLanguage(const StartLanguageSources& sources, const std::vector<std::string>& offered);

}  // namespace mi
