#pragma once
// The big number behind every amount of money, income, price and reward: a single-precision
// mantissa and an integer decimal exponent, value × 10^log. Range comes only from the
// exponent; about seven significant digits survive any operation. Every operation returns a
// new value and leaves its operands alone.

#include <cfloat>
#include <cmath>
#include <cstdint>

#include "numbers/DecimalTables.h"

namespace mi {

struct EndlessFloat {
    float value = 0.0f;
    int32_t log = 0;

    EndlessFloat() = default;
    // Same as GetFromFloat(x) on a fresh value.
    EndlessFloat(float x) {
        GetFromFloat(x);
    }  // NOLINT: amounts are written as plain floats all over the game
    // Taken as is, not renormalised (saved values, the driver's calculator).
    static EndlessFloat Raw(float value, int32_t log) {
        EndlessFloat r;
        r.value = value;
        r.log = log;
        return r;
    }

    // Sets this value to x in normal form: log = log10|x| truncated toward zero.
    void GetFromFloat(float x);
    // As GetFromFloat(x), then adds pow to the exponent (zero stays zero).
    void GetFromFloat(float x, int pow);

    // a to the power b, built in chunks of ten so the mantissa never overflows.
    static EndlessFloat Pow(float a, int b);

    EndlessFloat operator-() const { return Raw(-value, log); }
    friend EndlessFloat operator*(const EndlessFloat& l, float r);
    friend EndlessFloat operator*(const EndlessFloat& l, const EndlessFloat& r);
    friend EndlessFloat operator+(const EndlessFloat& l, const EndlessFloat& r);
    friend EndlessFloat operator-(const EndlessFloat& l, const EndlessFloat& r);

    // Ordered by exponent first, mantissa second: exact for positive normalised amounts.
    // Defined here so the checks in every frame's affordability tests inline.
    // Both orders are formed and the exponents pick one, which compiles to a conditional
    // move: no branch to guess wrong on the coin toss of which amount is larger.
    friend bool operator<(const EndlessFloat& l, const EndlessFloat& r) {
        const bool byValue = l.value < r.value;
        const bool byLog = l.log < r.log;
        return l.log == r.log ? byValue : byLog;
    }
    friend bool operator>(const EndlessFloat& l, const EndlessFloat& r) {
        const bool byValue = l.value > r.value;
        const bool byLog = l.log > r.log;
        return l.log == r.log ? byValue : byLog;
    }
    friend bool operator<=(const EndlessFloat& l, const EndlessFloat& r) {
        const bool byValue = l.value <= r.value;
        const bool byLog = l.log < r.log;
        return l.log == r.log ? byValue : byLog;
    }
    friend bool operator>=(const EndlessFloat& l, const EndlessFloat& r) {
        const bool byValue = l.value >= r.value;
        const bool byLog = l.log > r.log;
        return l.log == r.log ? byValue : byLog;
    }
    // Against a float, the float is first brought into normal form.
    friend bool operator<(const EndlessFloat& l, float r) { return l < EndlessFloat(r); }
    friend bool operator>(const EndlessFloat& l, float r) { return l > EndlessFloat(r); }
    friend bool operator<=(const EndlessFloat& l, float r) { return l <= EndlessFloat(r); }
    friend bool operator>=(const EndlessFloat& l, float r) { return l >= EndlessFloat(r); }

    // No equality on purpose: two texts of one amount may differ in their last bits.
    bool operator==(const EndlessFloat&) const = delete;

private:
    // Logs an infinite or NaN amount. Static, so no value's address escapes from the inline
    // paths and results stay in registers.
    [[gnu::cold]] static void ReportRefused(float x);
};

// Inline: every price, reward and comparison against a float starts here. The exponent and
// the power of ten come from tables filled from log10f and powf (numbers/DecimalTables.h).
inline void EndlessFloat::GetFromFloat(float x) {
    if (x == 0.0f) {
        value = 0.0f;
        log = 0;
        return;
    }
    const float magnitude = std::fabs(x);
    if (!(magnitude <= FLT_MAX)) [[unlikely]] {
        // Only a broken calculation gets here; zero keeps the money and the prices usable.
        ReportRefused(x);
        value = 0.0f;
        log = 0;
        return;
    }
    const int e = decimal::TruncLog10(magnitude);
    log = e;
    value = x / decimal::PowerOfTen(e);
}

inline void EndlessFloat::GetFromFloat(float x, int pow) {
    GetFromFloat(x);
    // Added modulo 2^32: no amount of the game comes near the limit, and a wrapped exponent
    // is a wrong number rather than undefined behaviour.
    if (value != 0.0f) log = static_cast<int32_t>(static_cast<uint32_t>(log) + static_cast<uint32_t>(pow));
}

// A product of two mantissas is brought back below ten once; a product below one (possible
// only when a mantissa is below one) or a negative one is left as it is.
inline EndlessFloat operator*(const EndlessFloat& l, const EndlessFloat& r) {
    float m = l.value * r.value;
    uint32_t log = static_cast<uint32_t>(l.log) + static_cast<uint32_t>(r.log);
    if (m >= 10.0f) {
        m /= 10.0f;
        log += 1;
    }
    return EndlessFloat::Raw(m, static_cast<int32_t>(log));
}

inline EndlessFloat operator*(const EndlessFloat& l, float r) { return l * EndlessFloat(r); }

}  // namespace mi
