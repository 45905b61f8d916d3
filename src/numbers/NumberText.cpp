#include "numbers/NumberText.h"

#include <langinfo.h>
#include <locale.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

namespace mi::text {

namespace {

NumberLocale& Current() {
    static NumberLocale locale;
    return locale;
}

}  // namespace

NumberLocale NumberLocaleFromEnvironment() {
    NumberLocale result;
    // A locale object of its own: setlocale would change how every file and log line
    // writes its numbers too.
    const locale_t env = ::newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr));
    if (env == static_cast<locale_t>(nullptr)) return result;
    const std::string point = ::nl_langinfo_l(RADIXCHAR, env);
    const std::string group = ::nl_langinfo_l(THOUSEP, env);
    ::freelocale(env);
    if (!point.empty()) result.decimalPoint = point;
    if (!group.empty()) result.groupSeparator = group;
    return result;
}

void UseNumberLocale(NumberLocale locale) { Current() = std::move(locale); }
void UseLocaleFromEnvironment() { UseNumberLocale(NumberLocaleFromEnvironment()); }
const NumberLocale& CurrentNumberLocale() { return Current(); }

std::string_view DecimalPoint() { return Current().decimalPoint; }

char* WriteGeneral(char* out, double x) {
    // The process's C locale is "C", so printf writes '.'; the player's separator replaces it.
    const int n = std::clamp(std::snprintf(out, kMaxWritten, "%.15g", x), 0, kMaxWritten - 1);
    char* end = out + n;
    const std::string_view point = DecimalPoint();
    if (point == ".") return end;
    char* dot = std::find(out, end, '.');
    if (dot == end) return end;
    // A longer separator (some locales use a multi-byte one) moves the rest to the right.
    const std::string rest(dot + 1, end);
    if ((dot - out) + point.size() + rest.size() >= static_cast<size_t>(kMaxWritten)) return end;
    char* w = std::copy(point.begin(), point.end(), dot);
    return std::copy(rest.begin(), rest.end(), w);
}

char* WriteScaled(char* out, double k, int decimals) {
    if (std::signbit(k)) *out++ = '-';
    uint64_t mag = static_cast<uint64_t>(std::fabs(k));
    // Trailing zeros of the fraction are not written.
    while (decimals > 0 && mag % 10 == 0) {
        mag /= 10;
        --decimals;
    }
    uint64_t scale = 1;
    for (int i = 0; i < decimals; ++i) scale *= 10;
    out = std::to_chars(out, out + 20, mag / scale).ptr;
    if (decimals == 0) return out;
    for (const char c : DecimalPoint()) *out++ = c;
    uint64_t fraction = mag % scale;
    for (int i = decimals - 1; i >= 0; --i) {
        out[i] = static_cast<char>('0' + fraction % 10);
        fraction /= 10;
    }
    return out + decimals;
}

void AppendGrouped2(std::string& out, double x) {
    if (!std::isfinite(x)) {
        char buf[kMaxWritten];
        out.append(buf, WriteGeneral(buf, x));
        return;
    }
    // The exact decimal expansion of the double (every double has one of at most 1074
    // fractional digits), so the third decimal alone decides the rounding.
    char exact[1500];
    const auto r = std::to_chars(exact, exact + sizeof exact, std::fabs(x), std::chars_format::fixed, 1074);
    const char* point = std::find(exact, r.ptr, '.');

    std::string digits(static_cast<const char*>(exact), point);  // integer digits
    digits += point[1];
    digits += point[2];
    if (point[3] >= '5') {
        // Carry through the digits; a carry out of the first one adds a leading 1.
        int i = static_cast<int>(digits.size()) - 1;
        for (; i >= 0; --i) {
            if (digits[i] == '9') {
                digits[i] = '0';
            } else {
                ++digits[i];
                break;
            }
        }
        if (i < 0) digits.insert(digits.begin(), '1');
    }
    const bool zero = digits.find_first_not_of('0') == std::string::npos;
    if (std::signbit(x) && !zero) out += '-';

    const std::string_view group = Current().groupSeparator;
    const size_t intDigits = digits.size() - 2;
    for (size_t i = 0; i < intDigits; ++i) {
        if (i > 0 && (intDigits - i) % 3 == 0) out += group;
        out += digits[i];
    }
    out += DecimalPoint();
    out.append(digits, intDigits, 2);
}

}  // namespace mi::text
