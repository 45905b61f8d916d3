/*
 * Computes decimal floating arithmetic and amount texts with direct log10f, powf and pow calls, as
 * the reference that the tests compare bit for bit. FromFloat splits a float into mantissa and
 * exponent; Add, Sub, MulF and Pow build on it, while ToString picks a text form by exponent. Each
 * float step rounds, so reordering the operations can change the last bit.
 */
#include "numbers/LiteralNumbers.h"

#include <math.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "numbers/LargeNumber.h"

namespace mi::literal {
namespace {

// Through pointers, so the compiler cannot fold or rewrite a single call.
float (*volatile gLog10f)(float) = ::log10f;
float (*volatile gPowf)(float, float) = ::powf;
double (*volatile gPow)(double, double) = static_cast<double (*)(double, double)>(std::pow);

float TenToF(int k) { return gPowf(10.0f, static_cast<float>(k)); }

std::string General(double x) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", x);
    return buf;
}

}  // namespace

Number FromFloat(float x) {
    if (x == 0.0f) return {};
    // The cast cuts toward zero, so amounts under one keep a mantissa below one: 0.05 has log10
    // -1.3, giving exponent -1 and mantissa 0.5.
    const int e = static_cast<int>(gLog10f(std::fabs(x)));
    return {x / TenToF(e), e};
}

Number FromFloat(float x, int pow) {
    Number n = FromFloat(x);
    if (x != 0.0f) n.log += pow;
    return n;
}

Number Mul(Number l, Number r) {
    float m = l.value * r.value;
    int32_t log = l.log + r.log;
    if (m >= 10.0f) {
        m = m / 10.0f;
        log += 1;
    }
    return {m, log};
}

Number MulF(Number l, float f) { return Mul(l, FromFloat(f)); }

Number Add(Number l, Number r) {
    if (std::abs(l.log - r.log) > 9) return l.log > r.log ? l : r;
    // Both mantissas are scaled to the smaller exponent: 5e3 + 7e2 becomes 50 + 7 at p = 2, and 57
    // normalises to 5.7e3.
    const int32_t p = std::min(l.log, r.log);
    const float a = l.value * TenToF(l.log - p);
    const float b = r.value * TenToF(r.log - p);
    return FromFloat(a + b, p);
}

Number Sub(Number l, Number r) {
    // When the right operand dominates, the difference is that operand negated.
    if (std::abs(l.log - r.log) > 9) return l.log > r.log ? l : Number{-r.value, r.log};
    const int32_t p = std::min(l.log, r.log);
    const float a = l.value * TenToF(l.log - p);
    const float b = r.value * TenToF(r.log - p);
    return FromFloat(a - b, p);
}

Number Pow(float a, int b) {
    const Number base = FromFloat(a);
    const float m = base.value;
    const int32_t e = base.log;
    // Negative exponents take this direct path too.
    if (b < 10) {
        Number r = FromFloat(gPowf(m, static_cast<float>(b)));
        r.log += b * e;
        return r;
    }
    const int q = b / 10;
    const int rest = b % 10;
    Number chunk = FromFloat(gPowf(m, 10.0f));
    chunk.log += 10 * e;
    // For b = 25, q is 2 and rest is 5: m^10 times m^10, then times m^5.
    Number acc = chunk;
    for (int i = 0; i < q - 1; ++i) acc = Mul(acc, chunk);
    Number tail = FromFloat(gPowf(m, static_cast<float>(rest)));
    tail.log += rest * e;
    return Mul(acc, tail);
}

std::string ToString(Number n) {
    const int32_t p = n.log;
    const float v = n.value;
    // One of the next unit, for an amount whose rounding reached a thousand of its own.
    const auto next = [v](int32_t log) { return ToString(Number{v < 0 ? -1.0f : 1.0f, log}); };
    if (p < 3) {
        const double d = static_cast<double>(v) * gPow(10.0, p);
        const double r = std::round(d);
        const double shown = std::fabs(d - r) <= 1e-6 * std::max(1.0, std::fabs(d)) ? r : std::trunc(d);
        // Carries only if rounding itself reached 1000; a mantissa of 123 with exponent 1 still
        // prints 1230.
        if (std::fabs(shown) >= 1000 && std::fabs(d) < 1000) return next(3);
        return std::to_string(static_cast<int32_t>(shown));
    }
    if (p <= 5) {
        const double w = std::nearbyint(static_cast<double>(v) * 100.0) / 100.0 * gPow(10.0, p - 3);
        if (std::fabs(w) >= 1000 && std::fabs(v * gPow(10.0, p - 3)) < 1000) return next(6);
        if (w == 0) return "0";
        return General(w) + " K";
    }
    if (p >= 3003) {
        const double m = std::nearbyint(static_cast<double>(v) * 10.0) / 10.0;
        if (std::fabs(m) >= 10 && std::fabs(v) < 10) return next(p + 1);
        if (m == 0) return "0";
        return General(m) + "e" + std::to_string(p);
    }
    // Exponent 7 gives index 1 and a factor of 10, so 2.25e7 shows as 22.5 with the first suffix.
    const auto index = static_cast<uint16_t>(p / 3 - 1);
    double x = gPow(10.0, p % 3) * static_cast<double>(v);
    const double t = std::trunc(x);
    // Negative x never meets this test, since x - t is then zero or less.
    if (x - t > 0.99) x = t + 0.99;
    const double shown = std::nearbyint(x * 10.0) / 10.0;
    if (std::fabs(shown) >= 1000 && std::fabs(x) < 1000) return next(p - p % 3 + 3);
    if (shown == 0) return "0";
    return General(shown) + " " + std::string(LargeNumber::Suffix(index));
}

}  // namespace mi::literal
