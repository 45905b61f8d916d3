#include "numbers/DecimalTables.h"

#include <math.h>

namespace mi::decimal {
namespace {

// Called through pointers the optimiser cannot see through, so the tables hold what the
// C library returns at run time and never a value folded at compile time with other rounding.
float (*volatile gLog10f)(float) = ::log10f;
float (*volatile gPowf)(float, float) = ::powf;

}  // namespace

Tables Build() {
    Tables t{};
    for (int k = kMinPow; k <= kMaxPow; ++k) t.pow10[k - kMinPow] = LiteralPowerOfTen(k);

    // A binade [2^n, 2^(n+1)) spans less than one decade, so the truncated exponent steps up
    // at most once inside it; find that step by bisection over the bit patterns.
    t.binade[0] = {kSlow, 0};    // subnormals: many decades share one binary exponent
    t.binade[255] = {kSlow, 0};  // infinities and NaN never get here
    for (uint32_t n = 1; n < 255; ++n) {
        const uint32_t first = n << 23;
        const uint32_t last = first | 0x7FFFFFu;
        const int lo = LiteralTruncLog10(std::bit_cast<float>(first));
        const int hi = LiteralTruncLog10(std::bit_cast<float>(last));
        if (hi == lo) {
            t.binade[n] = {lo, last + 1};
        } else if (hi == lo + 1) {
            uint32_t below = first, at = last;  // exponent(below) == lo, exponent(at) == hi
            while (at - below > 1) {
                const uint32_t mid = below + (at - below) / 2;
                if (LiteralTruncLog10(std::bit_cast<float>(mid)) == lo) {
                    below = mid;
                } else {
                    at = mid;
                }
            }
            t.binade[n] = {lo, at};
        } else {
            t.binade[n] = {kSlow, 0};  // a library that jumps here is asked every time
        }
    }
    return t;
}

int LiteralTruncLog10(float magnitude) { return static_cast<int>(gLog10f(magnitude)); }

float LiteralPowerOfTen(int k) { return gPowf(10.0f, static_cast<float>(k)); }

float Powf(float base, float exponent) { return gPowf(base, exponent); }

}  // namespace mi::decimal
