/*
 * Converts between Languages members and their codes through one array, so both directions agree
 * as long as its order matches the enumeration. A new member needs its code at the same position
 * and a higher kLanguageCount.
 */
#include "data/localization/Languages.h"

namespace mi {
namespace {

// In value order; the index of a code is its member's value.
constexpr std::array<std::string_view, kLanguageCount> kCodes = {
    "EN", "RU", "UR", "AR", "ZH", "DE", "DA", "ES", "FI", "FR", "ID", "HE", "HI", "IT",
    "JA", "KO", "MS", "NL", "FL", "PL", "PT", "RO", "SV", "TH", "TR", "UK", "VI",
};

}  // namespace

const std::array<Languages, kLanguageCount>& AllLanguages() {
    static const std::array<Languages, kLanguageCount> all = [] {
        std::array<Languages, kLanguageCount> out{};
        for (int i = 0; i < kLanguageCount; ++i) out[static_cast<size_t>(i)] = static_cast<Languages>(i);
        return out;
    }();
    return all;
}

std::string_view LanguageCode(Languages language) {
    const auto index = static_cast<int>(language);
    // Checked before indexing, since a cast can produce a value outside the enumeration.
    if (index < 0 || index >= kLanguageCount) return {};
    return kCodes[static_cast<size_t>(index)];
}

std::optional<Languages> ParseLanguage(std::string_view code) {
    for (int i = 0; i < kLanguageCount; ++i) {
        // The position found is the member's value: "ZH" matches at index 4, which is
        // Languages::ZH.
        if (kCodes[static_cast<size_t>(i)] == code) return static_cast<Languages>(i);
    }
    return std::nullopt;
}

}  // namespace mi
