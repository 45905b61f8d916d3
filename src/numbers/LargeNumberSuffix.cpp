// The magnitude suffixes: "m" to "af" for the first nine steps of three orders of magnitude,
// then letters for the ones, tens and hundreds digits of the step, joined where the spoken
// forms of the old Latin number names would join them ("GnA", "CsB", "FxH").

#include <array>

#include "numbers/LargeNumber.h"

namespace mi {
namespace {

constexpr int kSuffixCount = 1000;  // indices 0 to 999; exponents up to 3002

// The letter between the ones and the tens part; empty unless a rule gives one.
constexpr std::string_view JoiningLetter(int u, int t, int n) {
    if (u == 7 || u == 9) {
        if (t == 2 || t == 8) return "m";
        if (t == 9) return "";
        if (t != 0) return "n";  // tens 1, 3 to 7
        // No tens digit: the hundreds decide.
        if (n >= 800 && n <= 899) return "m";
        if (n >= 900 && n <= 999) return "";
        return "n";
    }
    if (u == 3 || u == 6) {
        if (t >= 2 && t <= 5) return "s";
        if (t == 8) return u == 6 ? "x" : "s";
        if (t == 0) {
            const bool joined = (n >= 100 && n <= 199) || (n >= 300 && n <= 599) || (n >= 800 && n <= 899);
            return joined ? "s" : "";
        }
    }
    return "";
}

struct SuffixText {
    char text[5] = {};
    uint8_t size = 0;

    constexpr void Append(std::string_view part) {
        for (char c : part) text[size++] = c;
    }
    constexpr std::string_view View() const { return {text, size}; }
};

constexpr SuffixText Build(int n) {
    SuffixText s;
    if (n == 0) return s;
    if (n <= 9) {
        s.Append(LargeNumber::latin[n - 1]);
        return s;
    }
    const int u = n % 10;
    const int t = (n / 10) % 10;
    const int h = n / 100;
    if (u != 0) {
        s.Append(LargeNumber::ones[u - 1]);
        s.Append(JoiningLetter(u, t, n));
    }
    if (t != 0) s.Append(LargeNumber::tens[t - 1]);
    if (n >= 100) s.Append(LargeNumber::hundreds[h - 1]);
    return s;
}

constexpr std::array<SuffixText, kSuffixCount> BuildAll() {
    std::array<SuffixText, kSuffixCount> all{};
    for (int n = 0; n < kSuffixCount; ++n) all[n] = Build(n);
    return all;
}

constexpr std::array<SuffixText, kSuffixCount> kSuffixes = BuildAll();

}  // namespace

std::string_view LargeNumber::Suffix(uint16_t n) {
    if (n >= kSuffixCount) return {};
    return kSuffixes[n].View();
}

}  // namespace mi
