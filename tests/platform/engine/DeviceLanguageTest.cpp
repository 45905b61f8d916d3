// The device's language as the environment's locale gives it.
#include <gtest/gtest.h>

#include <map>

#include "platform/engine/DeviceLanguage.h"

namespace mi {
namespace {

// Checks how locale strings and locale variables turn into language names. The first test passes
// whole strings: encoding, modifier and letter case make no difference, while the territory
// separates the two Chinese scripts. The second passes a lookup function over a map, so the
// outcome doesn't depend on the real environment.
TEST(DeviceLanguageTest, LocalesNameTheirLanguage) {
    const std::pair<const char*, const char*> cases[] = {
        {"ru_RU.UTF-8", "Russian"},
        {"en_US", "English"},
        {"pt_BR.utf8", "Portuguese"},
        {"uk_UA.UTF-8", "Ukrainian"},
        {"ca_ES@valencia", "Catalan"},
        {"sr_RS@latin", "SerboCroatian"},
        {"nb_NO.UTF-8", "Norwegian"},
        {"zh_TW.UTF-8", "ChineseTraditional"},
        {"zh_CN", "ChineseSimplified"},
        {"zh", "Chinese"},
        {"DE", "German"},
        {"C", "Unknown"},
        {"C.UTF-8", "Unknown"},
        {"POSIX", "Unknown"},
        {"", "Unknown"},
        {"tlh_US", "Unknown"},
    };
    for (const auto& [locale, name] : cases) EXPECT_EQ(DeviceLanguageForLocale(locale), name) << locale;
}

TEST(DeviceLanguageTest, TheVariablesAreReadInTheCLibrarysOrder) {
    using Env = std::map<std::string, std::string>;
    auto name = [](const Env& env) {
        return DeviceLanguageName([&](const char* key) -> const char* {
            auto it = env.find(key);
            // A missing key gives null, as getenv does, while a key set to "" gives an empty
            // string, so the two cases stay distinct.
            return it == env.end() ? nullptr : it->second.c_str();
        });
    };
    EXPECT_EQ(name({}), "Unknown");
    EXPECT_EQ(name({{"LANG", "de_DE.UTF-8"}}), "German");
    EXPECT_EQ(name({{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "fr_FR"}}), "French");
    // LC_ALL beats LC_MESSAGES, which beats LANG.
    EXPECT_EQ(name({{"LANG", "de_DE"}, {"LC_MESSAGES", "fr_FR"}, {"LC_ALL", "es_ES"}}), "Spanish");
    EXPECT_EQ(name({{"LANG", "de_DE"}, {"LC_ALL", ""}}), "German") << "an empty variable counts as unset";
    // xx names no known language, so the search moves on to uk.
    EXPECT_EQ(name({{"LANG", "de_DE"}, {"LANGUAGE", "xx:uk:ru"}}), "Ukrainian") << "the first named preference";
    EXPECT_EQ(name({{"LANG", "C"}, {"LANGUAGE", "uk"}}), "Unknown") << "LANGUAGE is ignored in the C locale";
}

}  // namespace
}  // namespace mi
