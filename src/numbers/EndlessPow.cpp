// EndlessFloat::Pow: every exponential price and cost curve of the game goes through here.

#include <cmath>
#include <cstdlib>

#include "numbers/DecimalTables.h"
#include "numbers/EndlessFloat.h"
#include "platform/engine/Log.h"

namespace mi {
namespace {

// Results whose exponent could leave the 32-bit range are refused; the margin leaves room
// for the renormalising steps of the chunk products.
constexpr int64_t kMaxReach = INT32_MAX - (1 << 24);

// |log10| of a mantissa in normal form is below one, so |b| * (|e| + 1) bounds the result's
// exponent; only when that cheap bound fails is the real size worked out.
bool ExponentFits(float a, int32_t e, int b) {
    const int64_t bound = std::llabs(static_cast<int64_t>(b)) * (std::llabs(static_cast<int64_t>(e)) + 1);
    if (bound <= kMaxReach) return true;
    const double reach = std::fabs(static_cast<double>(b) * std::log10(std::fabs(static_cast<double>(a))));
    return reach <= static_cast<double>(kMaxReach);
}

// m^k in normal form with k × e added to its exponent.
EndlessFloat MantissaPower(float m, int32_t e, int k) {
    EndlessFloat r(decimal::Powf(m, static_cast<float>(k)));
    r.log = static_cast<int32_t>(static_cast<uint32_t>(r.log) + static_cast<uint32_t>(k * e));
    return r;
}

}  // namespace

EndlessFloat EndlessFloat::Pow(float a, int b) {
    const EndlessFloat base(a);
    const float m = base.value;
    const int32_t e = base.log;
    if (m != 0.0f && !ExponentFits(a, e, b)) {
        const bool grows = (std::fabs(a) > 1.0f) == (b > 0);
        Log::ErrorF("EndlessFloat::Pow: ", a, " to the power ", b, " is out of range, using ",
                    grows ? "the largest amount" : "0");
        if (!grows) return EndlessFloat();
        const bool negative = a < 0.0f && (b % 2 != 0);
        return Raw(negative ? -1.0f : 1.0f, INT32_MAX);
    }
    if (b < 10) return MantissaPower(m, e, b);

    // Chunks of ten keep every mantissa power far inside the float range.
    const int q = b / 10;
    const EndlessFloat chunk = MantissaPower(m, e, 10);
    EndlessFloat acc = chunk;
    for (int i = 1; i < q; ++i) acc = acc * chunk;
    return acc * MantissaPower(m, e, b % 10);
}

}  // namespace mi
