#pragma once
// Placeholders in translated texts: "{0}", "{1}", ... stand for the numbers and names a
// label shows ("{0}:{1}" for a time, "{0} x{1}" for a gift), so each language can put them
// where its grammar wants them.

#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace mi {

// `pattern` with every "{N}" replaced by args[N]. A placeholder with no argument, and
// braces around anything but a number, stay as written, so a missing argument shows
// where it belongs instead of vanishing.
std::string FormatText(std::string_view pattern, const std::vector<std::string>& args);

// The numbers of the placeholders in `text`: {0, 1} for "{0}:{1}".
std::set<int> Placeholders(std::string_view text);

// One argument as text: strings as they are, numbers in the default notation.
template <class T>
std::string FormatArg(const T& value) {
    if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return std::string(std::string_view(value));
    } else if constexpr (std::is_integral_v<T>) {
        return std::to_string(value);
    } else {
        std::ostringstream out;
        out << value;
        return out.str();
    }
}

}  // namespace mi
