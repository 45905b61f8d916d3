#include "numbers/EndlessFloat.h"

#include <cfloat>
#include <cmath>

#include "numbers/DecimalTables.h"
#include "platform/engine/Log.h"

namespace mi {
namespace {

// Exponents are added modulo 2^32: no amount the game reaches comes near the limit, and a
// wrapped exponent is a wrong number rather than undefined behaviour.
constexpr int32_t AddLog(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

// A product of two mantissas is brought back below ten once; a product below one (possible
// only when a mantissa is below one) or a negative one is left as it is.
EndlessFloat Multiply(float lv, int32_t ll, float rv, int32_t rl) {
    float m = lv * rv;
    int32_t log = AddLog(ll, rl);
    if (m >= 10.0f) {
        m /= 10.0f;
        log = AddLog(log, 1);
    }
    return EndlessFloat::Raw(m, log);
}

}  // namespace

EndlessFloat::EndlessFloat(float x) { GetFromFloat(x); }

EndlessFloat EndlessFloat::Raw(float value, int32_t log) {
    EndlessFloat r;
    r.value = value;
    r.log = log;
    return r;
}

void EndlessFloat::GetFromFloat(float x) {
    if (x == 0.0f) {
        value = 0.0f;
        log = 0;
        return;
    }
    const float magnitude = std::fabs(x);
    if (!(magnitude <= FLT_MAX)) {
        // An infinite or undefined amount can only come from a broken calculation; zero keeps
        // the money and the prices usable.
        Log::ErrorF("EndlessFloat: cannot hold ", x, ", using 0");
        value = 0.0f;
        log = 0;
        return;
    }
    const int e = decimal::TruncLog10(magnitude);
    log = e;
    value = x / decimal::PowerOfTen(e);
}

void EndlessFloat::GetFromFloat(float x, int pow) {
    GetFromFloat(x);
    if (value != 0.0f) log = AddLog(log, pow);
}

EndlessFloat EndlessFloat::operator-() const { return Raw(-value, log); }

EndlessFloat operator*(const EndlessFloat& l, float r) {
    const EndlessFloat f(r);
    return Multiply(l.value, l.log, f.value, f.log);
}

EndlessFloat operator*(const EndlessFloat& l, const EndlessFloat& r) {
    return Multiply(l.value, l.log, r.value, r.log);
}

namespace {

// Both operands brought to the smaller exponent; the caller has checked the gap is at most 9.
// Each product is rounded to float on its own before the two are combined.
template <bool kSubtract>
EndlessFloat Combine(const EndlessFloat& l, const EndlessFloat& r) {
    const int32_t p = l.log < r.log ? l.log : r.log;
    const float a = l.value * decimal::PowerOfTen(l.log - p);
    const float b = r.value * decimal::PowerOfTen(r.log - p);
    EndlessFloat s;
    s.GetFromFloat(kSubtract ? a - b : a + b, p);
    return s;
}

// Beyond nine orders of magnitude the smaller operand cannot reach the seven digits the
// mantissa keeps, so it is dropped; exactly nine is still added.
constexpr int64_t kMaxGap = 9;

int64_t Gap(const EndlessFloat& l, const EndlessFloat& r) {
    return static_cast<int64_t>(l.log) - static_cast<int64_t>(r.log);
}

}  // namespace

EndlessFloat operator+(const EndlessFloat& l, const EndlessFloat& r) {
    const int64_t gap = Gap(l, r);
    if (gap > kMaxGap) return l;
    if (gap < -kMaxGap) return r;
    return Combine<false>(l, r);
}

EndlessFloat operator-(const EndlessFloat& l, const EndlessFloat& r) {
    const int64_t gap = Gap(l, r);
    if (gap > kMaxGap) return l;
    if (gap < -kMaxGap) return -r;
    return Combine<true>(l, r);
}

}  // namespace mi
