#pragma once
// Writing numbers the way the amount texts show them: the general format (up to 15
// significant digits, no trailing zeros, the current locale's decimal separator) and the
// two-decimal grouped format of plain doubles.

#include <cstdint>
#include <string>
#include <string_view>

namespace mi::text {

// The current locale's decimal separator, the same one localeconv reports ("." in "C").
std::string_view DecimalPoint();

// Writers into a buffer, returning the end: the amount texts are short and built for
// every label every frame, so they are put together in place and copied once.
// Every buffer must hold kMaxWritten characters.
inline constexpr int kMaxWritten = 40;

// x in the general format, as printf's "%.15g" writes it in the current locale.
char* WriteGeneral(char* out, double x);

// The general text of the double k / 10^decimals, written from the integer k directly.
// k must be a whole number below 10^15 in magnitude and decimals 0 to 3: such a double lies
// well within half a unit of its 15th digit from k / 10^decimals, so "%.15g" would print
// exactly those digits. The sign of k is kept, down to the "-0" printf writes for -0.0.
char* WriteScaled(char* out, double k, int decimals);

// x with two decimals, halves rounded away from zero, and group separators every three
// integer digits (the locale's, or "," where it has none, as in "C").
void AppendGrouped2(std::string& out, double x);

}  // namespace mi::text
