#pragma once
// The language the device is set to, by the platform's name for it ("Russian",
// "ChineseTraditional", "Unknown"), read from the environment's locale the way the C
// library picks the language of messages: LC_ALL, then LC_MESSAGES, then LANG; GNU's
// LANGUAGE list goes first when the locale is not plain C.

#include <functional>
#include <string>
#include <string_view>

namespace mi {

// The name for a locale text such as "pt_BR.UTF-8", "zh_TW" or "sr@latin"; "Unknown" for
// "C", "POSIX", "" and languages the platform has no name for.
std::string DeviceLanguageForLocale(std::string_view locale);

// The device's language from the process environment.
std::string DeviceLanguageName();
// The same with another environment (tests): `getenv` answers nullptr for an unset variable.
std::string DeviceLanguageName(const std::function<const char*(const char*)>& getenv);

}  // namespace mi
