#pragma once
// The big number behind every amount of money, income, price and reward: a single-precision
// mantissa and an integer decimal exponent, value × 10^log. Range comes only from the
// exponent; about seven significant digits survive any operation. Every operation returns a
// new value and leaves its operands alone.

#include <cstdint>

namespace mi {

struct EndlessFloat {
    float value = 0.0f;
    int32_t log = 0;

    EndlessFloat() = default;
    // Same as GetFromFloat(x) on a fresh value.
    EndlessFloat(float x);  // NOLINT: amounts are written as plain floats all over the game
    // Taken as is, not renormalised (saved values, the driver's calculator).
    static EndlessFloat Raw(float value, int32_t log);

    // Sets this value to x in normal form: log = log10|x| truncated toward zero.
    void GetFromFloat(float x);
    // As GetFromFloat(x), then adds pow to the exponent (zero stays zero).
    void GetFromFloat(float x, int pow);

    // a to the power b, built in chunks of ten so the mantissa never overflows.
    static EndlessFloat Pow(float a, int b);

    EndlessFloat operator-() const;
    friend EndlessFloat operator*(const EndlessFloat& l, float r);
    friend EndlessFloat operator*(const EndlessFloat& l, const EndlessFloat& r);
    friend EndlessFloat operator+(const EndlessFloat& l, const EndlessFloat& r);
    friend EndlessFloat operator-(const EndlessFloat& l, const EndlessFloat& r);

    // Ordered by exponent first, mantissa second: exact for positive normalised amounts.
    // Defined here so the checks in every frame's affordability tests inline.
    friend bool operator<(const EndlessFloat& l, const EndlessFloat& r) {
        return l.log < r.log || (l.log == r.log && l.value < r.value);
    }
    friend bool operator>(const EndlessFloat& l, const EndlessFloat& r) {
        return l.log > r.log || (l.log == r.log && l.value > r.value);
    }
    friend bool operator<=(const EndlessFloat& l, const EndlessFloat& r) {
        return l.log < r.log || (l.log == r.log && l.value <= r.value);
    }
    friend bool operator>=(const EndlessFloat& l, const EndlessFloat& r) {
        return l.log > r.log || (l.log == r.log && l.value >= r.value);
    }
    // Against a float, the float is first brought into normal form.
    friend bool operator<(const EndlessFloat& l, float r) { return l < EndlessFloat(r); }
    friend bool operator>(const EndlessFloat& l, float r) { return l > EndlessFloat(r); }
    friend bool operator<=(const EndlessFloat& l, float r) { return l <= EndlessFloat(r); }
    friend bool operator>=(const EndlessFloat& l, float r) { return l >= EndlessFloat(r); }

    // No equality on purpose: two texts of one amount may differ in their last bits.
    bool operator==(const EndlessFloat&) const = delete;
};

}  // namespace mi
