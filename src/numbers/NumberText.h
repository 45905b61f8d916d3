#pragma once
// Writing numbers the way the amount texts show them: the general format (up to 15
// significant digits, no trailing zeros, the player's decimal separator) and the
// two-decimal grouped format of plain doubles.
//
// The separators are the player's, read once at start (UseLocaleFromEnvironment), and
// only the amount texts use them. The process's own C locale stays "C", so files, logs
// and the driver's JSON keep "." whatever the player's language.

#include <cstdint>
#include <string>
#include <string_view>

namespace mi::text {

// How the player's language writes numbers: "1.5" and "1,000.00" in English, "1,5" and
// "1.000,00" in German.
struct NumberLocale {
    std::string decimalPoint = ".";
    std::string groupSeparator = ",";
};

// The separators of the locale the environment names for numbers (LC_ALL, LC_NUMERIC,
// LANG); the English ones when it names none or one this machine does not have. A locale
// whose group separator is empty (as "C") keeps ",", since the two-decimal form always
// groups.
NumberLocale NumberLocaleFromEnvironment();
// The separators every amount text uses from now on; "." and "," until called.
void UseNumberLocale(NumberLocale locale);
// Reads the environment's separators and uses them: once, at start.
void UseLocaleFromEnvironment();
const NumberLocale& CurrentNumberLocale();

// The decimal separator amount texts use.
std::string_view DecimalPoint();

// Writers into a buffer, returning the end: the amount texts are short and built for
// every label every frame, so they are put together in place and copied once.
// Every buffer must hold kMaxWritten characters.
inline constexpr int kMaxWritten = 40;

// x in the general format, as printf's "%.15g" writes it, with the player's decimal point.
char* WriteGeneral(char* out, double x);

// The general text of the double k / 10^decimals, written from the integer k directly.
// k must be a whole number below 10^15 in magnitude and decimals 0 to 3: such a double lies
// well within half a unit of its 15th digit from k / 10^decimals, so "%.15g" would print
// exactly those digits. The sign of k is kept, down to the "-0" printf writes for -0.0.
char* WriteScaled(char* out, double k, int decimals);

// x with two decimals, halves rounded away from zero, and group separators every three
// integer digits (the player's).
void AppendGrouped2(std::string& out, double x);

}  // namespace mi::text
