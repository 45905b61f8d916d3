#pragma once
// Turns amounts into the short texts the player reads: "998", "1.23 K", "22.5 m", "3 GnA".

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "numbers/EndlessFloat.h"

namespace mi {

struct LargeNumber {
    // Digits of a plain double from a million on: two decimals with group separators.
    static constexpr std::string_view formatString = "N2";
    // A fraction above this is cut to it before rounding, so 19.996 m reads 20 m, not 19.99 m.
    static constexpr double maxFractional = 0.99;
    // Suffixes for exponents 6 to 32, one per three orders of magnitude.
    static constexpr std::array<std::string_view, 9> latin = {"m",  "b",  "t",  "aa", "ab",
                                                              "ac", "ad", "ae", "af"};
    // Letter k stands for the digit k + 1 of the suffix index from exponent 33 on.
    static constexpr std::array<std::string_view, 9> ones = {"A", "B", "C", "D", "E", "F", "G", "H", "I"};
    static constexpr std::array<std::string_view, 9> tens = {"A", "B", "C", "D", "E", "F", "G", "H", "I"};
    static constexpr std::array<std::string_view, 9> hundreds = {"A", "B", "C", "D", "E", "F", "G", "H", "I"};

    static std::string ToString(const EndlessFloat& rawNumber);
    static std::string ToString(double rawNumber);

    // The magnitude suffix for index n = exponent / 3 - 1: latin for 1 to 9, letters for
    // 10 to 999; empty for 0 and from 1000 on, where there is no hundreds letter.
    static std::string_view Suffix(uint16_t n);
};

}  // namespace mi
