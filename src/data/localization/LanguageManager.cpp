#include "data/localization/LanguageManager.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/store/Preferences.h"
#include "save/SaveKeys.h"

namespace mi {

void ChangeListeners::Add(std::function<void()> call) { entries_.push_back({std::move(call), {}, false}); }

void ChangeListeners::Add(const Ref<GameObject>& owner, std::function<void()> call) {
    // Dropping the dead now and then keeps a scene that builds windows over and over from
    // growing the list without bound; twice the live count keeps the cost per Add constant.
    if (entries_.size() >= 2 * sizeAtLastDrop_ + 16) DropGone();
    entries_.push_back({std::move(call), owner, true});
}

void ChangeListeners::Invoke() {
    DropGone();
    // A listener may add listeners (a label built by a redraw); those wait for the next switch.
    const std::vector<Entry> snapshot = entries_;
    for (const Entry& e : snapshot) {
        if (e.Alive() && e.call) e.call();
    }
}

void ChangeListeners::DropGone() {
    std::erase_if(entries_, [](const Entry& e) { return !e.Alive(); });
    sizeAtLastDrop_ = entries_.size();
}

std::string LanguageManager::GetString(const std::string& id) {
    const LanguageManager* manager = Instance();
    if (manager == nullptr || manager->localDb == nullptr) return id;
    return manager->localDb->GetLocal(LanguageName(manager->language), id);
}

std::string LanguageManager::GetConfigSound(const std::string& id) {
    const LanguageManager* manager = Instance();
    const TranslateToExcel& table = manager != nullptr && manager->translateToExcel != nullptr
                                        ? *manager->translateToExcel
                                        : TranslateToExcel::Instance();
    return table.GetTranslateSound(id);
}

void LanguageManager::ChangeLanguage(Languages newLanguage) {
    if (newLanguage == language) return;
    language = newLanguage;
    // A table that cannot be read is logged there; the switch goes on.
    if (translateToExcel != nullptr) translateToExcel->InitTranslateList(LanguageName(language));
    // Kept so the next launch opens in the language the player picked.
    Preferences::SetString(keys::kLanguage, LanguageName(language));
    changeLang.Invoke();
}

void LanguageManager::ChangeLanguage(const std::string& code) {
    const std::optional<Languages> parsed = ParseLanguage(code);
    if (!parsed) Log::ErrorF("language: \"", code, "\" is no language code; switching to RU");
    ChangeLanguage(parsed.value_or(Languages::RU));
}

void LanguageManager::ChangeLanguage(const DeviceLanguage& device) { ChangeLanguage(CountryToCode(device)); }

std::string LanguageManager::CountryToCode(const std::string& name) {
    for (const auto& [device, code] : countriesAndCodes()) {
        if (device == name) return code;
    }
    return "RU";
}

const std::vector<std::pair<std::string, std::string>>& LanguageManager::countriesAndCodes() {
    // The names are the platform's device-language names. Some rows are as the table has
    // always been and not what a linguist would choose (Catalan -> FR, Faroese -> DE), and
    // thirteen codes are languages the game has no member for; Hungarian comes last.
    static const std::vector<std::pair<std::string, std::string>> table = {
        {"Afrikaans", "EN"},  {"Arabic", "AR"},     {"Basque", "EN"},   {"Belarusian", "BE"},
        {"Bulgarian", "BG"},  {"Catalan", "FR"},    {"Chinese", "ZH"},  {"Czech", "CS"},
        {"Danish", "DA"},     {"Dutch", "NL"},      {"English", "EN"},  {"Estonian", "ET"},
        {"Faroese", "DE"},    {"Finnish", "FI"},    {"French", "FR"},   {"German", "DE"},
        {"Greek", "EL"},      {"Hebrew", "HE"},     {"Icelandic", "IS"}, {"Indonesian", "ID"},
        {"Italian", "IT"},    {"Japanese", "JA"},   {"Korean", "KO"},   {"Latvian", "LV"},
        {"Lithuanian", "LT"}, {"Norwegian", "NB"},  {"Polish", "PL"},   {"Portuguese", "PT"},
        {"Romanian", "RO"},   {"Russian", "RU"},    {"SerboCroatian", "HR"}, {"Slovak", "SK"},
        {"Slovenian", "SL"},  {"Spanish", "ES"},    {"Swedish", "SV"},  {"Thai", "TH"},
        {"Turkish", "TR"},    {"Ukrainian", "UK"},  {"Vietnamese", "VI"}, {"ChineseSimplified", "ZH"},
        {"ChineseTraditional", "ZH"}, {"Unknown", "EN"}, {"Hungarian", "HU"},
    };
    return table;
}

bool LanguageManager::IsOffered(Languages candidate) const {
    return std::find(languages.begin(), languages.end(), LanguageName(candidate)) != languages.end();
}

Languages StartLanguage(const StartLanguageSources& sources, const std::vector<std::string>& offered) {
    auto offeredMember = [&](const std::string& code) -> std::optional<Languages> {
        if (std::find(offered.begin(), offered.end(), code) == offered.end()) return std::nullopt;
        return ParseLanguage(code);
    };
    if (!sources.launchFlag.empty()) {
        if (auto flag = offeredMember(sources.launchFlag)) return *flag;
        Log::ErrorF("language: --lang ", sources.launchFlag, " is not offered here; ignored");
    }
    if (!sources.kept.empty()) {
        if (auto kept = offeredMember(sources.kept)) return *kept;
        Log::ErrorF("language: the kept language \"", sources.kept, "\" is not offered; it is not used");
    }
    // Until a player picks a language the game follows the device's, when it has it.
    if (auto device = offeredMember(LanguageManager::CountryToCode(sources.deviceName))) return *device;
    return sources.sceneSetting;
}

}  // namespace mi
