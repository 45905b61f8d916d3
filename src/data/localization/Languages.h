#pragma once
// The languages a text can be written in. A member's name is its code: the key of the text
// dictionary, the name of the workbook's sheet and what the flag list, prefs.json and --lang
// carry. The values are stored nowhere, the codes everywhere, so only the codes must never
// change.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace mi {

enum class Languages {
    EN, RU, UR, AR, ZH, DE, DA, ES, FI, FR, ID, HE, HI, IT, JA, KO, MS, NL, FL, PL, PT, RO, SV, TH, TR, UK, VI,
};

inline constexpr int kLanguageCount = 27;

// Every member in value order.
const std::array<Languages, kLanguageCount>& AllLanguages();

// "EN" for Languages::EN; "" for a value outside the enumeration.
std::string_view LanguageCode(Languages language);
inline std::string LanguageName(Languages language) { return std::string(LanguageCode(language)); }

// The member whose code is exactly `code` (case-sensitive: "ru" is no language).
std::optional<Languages> ParseLanguage(std::string_view code);

}  // namespace mi
