#include "numbers/EndlessFloat.h"

#include <cstddef>
#include <type_traits>

#include "platform/engine/Log.h"

namespace mi {

// Saved and passed around as its two fields, mantissa first.
static_assert(sizeof(EndlessFloat) == 8 && std::is_trivially_copyable_v<EndlessFloat>);
static_assert(offsetof(EndlessFloat, value) == 0 && offsetof(EndlessFloat, log) == 4);

void EndlessFloat::ReportRefused(float x) { Log::ErrorF("EndlessFloat: cannot hold ", x, ", using 0"); }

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
