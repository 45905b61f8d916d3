/*
 * Maps a locale text to a language name through a fixed table, and picks which environment
 * variable supplies that text. DeviceLanguageName settles on a locale first, then tries the
 * entries of LANGUAGE, and passes each candidate to DeviceLanguageForLocale. "Unknown" doubles as
 * the signal to try the next candidate.
 */
#include "platform/engine/DeviceLanguage.h"

#include <cstdlib>
#include <map>

namespace mi {
namespace {

// ISO 639 language codes to the platform's device-language names. The serbo-croatian
// family shares one name, as do the Norwegian written forms.
const std::map<std::string, std::string, std::less<>>& Names() {
    static const std::map<std::string, std::string, std::less<>> names = {
        {"af", "Afrikaans"},  {"ar", "Arabic"},     {"eu", "Basque"},     {"be", "Belarusian"},
        {"bg", "Bulgarian"},  {"ca", "Catalan"},    {"zh", "Chinese"},    {"cs", "Czech"},
        {"da", "Danish"},     {"nl", "Dutch"},      {"en", "English"},    {"et", "Estonian"},
        {"fo", "Faroese"},    {"fi", "Finnish"},    {"fr", "French"},     {"de", "German"},
        {"el", "Greek"},      {"he", "Hebrew"},     {"iw", "Hebrew"},     {"is", "Icelandic"},
        {"id", "Indonesian"}, {"in", "Indonesian"}, {"it", "Italian"},    {"ja", "Japanese"},
        {"ko", "Korean"},     {"lv", "Latvian"},    {"lt", "Lithuanian"}, {"nb", "Norwegian"},
        {"nn", "Norwegian"},  {"no", "Norwegian"},  {"pl", "Polish"},     {"pt", "Portuguese"},
        {"ro", "Romanian"},   {"ru", "Russian"},    {"sh", "SerboCroatian"}, {"sr", "SerboCroatian"},
        {"hr", "SerboCroatian"}, {"bs", "SerboCroatian"}, {"sk", "Slovak"}, {"sl", "Slovenian"},
        {"es", "Spanish"},    {"sv", "Swedish"},    {"th", "Thai"},       {"tr", "Turkish"},
        {"uk", "Ukrainian"},  {"vi", "Vietnamese"}, {"hu", "Hungarian"},
    };
    return names;
}

// Changes ASCII letters only, so the result does not depend on the C locale in force.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

// "C.UTF-8" counts as plain too; the test is case-sensitive.
bool IsPlainC(std::string_view locale) { return locale.empty() || locale == "C" || locale == "POSIX" || locale.starts_with("C."); }

}  // namespace

std::string DeviceLanguageForLocale(std::string_view locale) {
    if (IsPlainC(locale)) return "Unknown";
    // language[_territory][.codeset][@modifier]
    const size_t end = locale.find_first_of("_.@-");
    // "pt_BR.UTF-8" is cut to "pt". Without a separator end is npos and the whole text is taken.
    const std::string language = Lower(locale.substr(0, end));
    const auto found = Names().find(language);
    if (found == Names().end()) return "Unknown";
    if (found->second != "Chinese") return found->second;
    // Traditional characters in Taiwan, Hong Kong and Macau, or when the script says so.
    const std::string rest = end == std::string_view::npos ? "" : Lower(locale.substr(end));
    // Traditional is tested first, so a script outweighs a territory: "zh_Hant_CN" gives
    // ChineseTraditional.
    for (const char* traditional : {"_tw", "_hk", "_mo", "hant"}) {
        if (rest.find(traditional) != std::string::npos) return "ChineseTraditional";
    }
    for (const char* simplified : {"_cn", "_sg", "hans"}) {
        if (rest.find(simplified) != std::string::npos) return "ChineseSimplified";
    }
    return "Chinese";
}

std::string DeviceLanguageName(const std::function<const char*(const char*)>& getenv) {
    // An unset variable and an empty one look the same to the caller. The views point into the
    // environment's own memory, which must stay unchanged during the call.
    auto value = [&](const char* name) -> std::string_view {
        const char* v = getenv(name);
        return v == nullptr ? std::string_view() : std::string_view(v);
    };
    std::string_view locale = value("LC_ALL");
    if (locale.empty()) locale = value("LC_MESSAGES");
    if (locale.empty()) locale = value("LANG");
    // This comes before LANGUAGE is read, so LC_ALL=C with LANGUAGE=ru still gives "Unknown".
    if (IsPlainC(locale)) return "Unknown";
    // LANGUAGE is a list of preferences ("uk:ru:en"); the first the platform names wins.
    std::string_view list = value("LANGUAGE");
    while (!list.empty()) {
        const size_t colon = list.find(':');
        // For "xx:ru:en" the first entry is unknown and the second returns "Russian". Empty
        // entries are passed over in the same way.
        const std::string name = DeviceLanguageForLocale(list.substr(0, colon));
        if (name != "Unknown") return name;
        list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
    }
    // Reached when LANGUAGE is empty or names nothing in the table.
    return DeviceLanguageForLocale(locale);
}

std::string DeviceLanguageName() {
    return DeviceLanguageName([](const char* name) -> const char* { return std::getenv(name); });
}

}  // namespace mi
