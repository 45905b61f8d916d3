// EndlessFloat::Pow: every exponential price and income curve of the game goes through here.
//
// Pow(a, b) is GetFromFloat(a) = m × 10^e, then chunks of m^10 multiplied together b div 10
// times and one tail m^(b mod 10). The game asks for a handful of bases (an income factor per
// rank, a price factor per upgrade) at many levels, so the tail powers and the running chunk
// products of recent bases are kept: each kept value is the very result the step-by-step
// computation produces, so a reused one gives the same bits (tests/numbers checks this).

#include <bit>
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

[[gnu::cold]] EndlessFloat OutOfRange(float a, int b) {
    const bool grows = (std::fabs(a) > 1.0f) == (b > 0);
    Log::ErrorF("EndlessFloat::Pow: ", a, " to the power ", b, " is out of range, using ",
                grows ? "the largest amount" : "0");
    if (!grows) return EndlessFloat();
    const bool negative = a < 0.0f && (b % 2 != 0);
    return EndlessFloat::Raw(negative ? -1.0f : 1.0f, INT32_MAX);
}

// m^k in normal form with k × e added to its exponent (ExponentFits keeps k × e in range).
EndlessFloat MantissaPower(float m, int32_t e, int k) {
    EndlessFloat r(decimal::Powf(m, static_cast<float>(k)));
    r.log = static_cast<int32_t>(static_cast<uint32_t>(r.log) + static_cast<uint32_t>(k * e));
    return r;
}

// What is kept of one base. chain[i] is the accumulator after i multiplications, the chunk
// itself at i = 0; levels up to 10 × kChain - 1 are answered from it.
constexpr int kChain = 32;
constexpr int kBases = 8;

struct Memo {
    uint32_t baseBits;
    bool used;
    float m;
    int32_t e;
    uint16_t tailKnown;  // bit r: tail[r] holds MantissaPower(m, e, r)
    int chainLength;     // chain[0 .. chainLength - 1] are filled
    EndlessFloat tail[10];
    EndlessFloat chain[kChain];
};

// Per thread, so nothing is shared; trivially constructed, so no guard on access.
thread_local Memo tMemo[kBases];
thread_local unsigned tNextSlot;

Memo& Find(float a, float m, int32_t e) {
    const uint32_t bits = std::bit_cast<uint32_t>(a);
    for (Memo& memo : tMemo) {
        if (memo.used && memo.baseBits == bits) return memo;
    }
    Memo& memo = tMemo[tNextSlot];
    tNextSlot = (tNextSlot + 1) % kBases;
    memo.baseBits = bits;
    memo.used = true;
    memo.m = m;
    memo.e = e;
    memo.tailKnown = 0;
    memo.chainLength = 0;
    return memo;
}

const EndlessFloat& Tail(Memo& memo, int r) {
    if (!(memo.tailKnown & (1u << r))) {
        memo.tail[r] = MantissaPower(memo.m, memo.e, r);
        memo.tailKnown = static_cast<uint16_t>(memo.tailKnown | (1u << r));
    }
    return memo.tail[r];
}

// The chunk raised to the power q (q >= 1), as q - 1 multiplications in a row would give it.
EndlessFloat ChunkPower(Memo& memo, int q) {
    if (memo.chainLength == 0) {
        memo.chain[0] = MantissaPower(memo.m, memo.e, 10);
        memo.chainLength = 1;
    }
    const EndlessFloat chunk = memo.chain[0];
    // The running product stays in registers; the kept copies are only written.
    int length = memo.chainLength;
    EndlessFloat acc = memo.chain[length - 1];
    for (const int target = q < kChain ? q : kChain; length < target; ++length) {
        acc = acc * chunk;
        memo.chain[length] = acc;
    }
    memo.chainLength = length;
    if (q <= kChain) return memo.chain[q - 1];
    for (int i = kChain; i < q; ++i) acc = acc * chunk;
    return acc;
}

}  // namespace

EndlessFloat EndlessFloat::Pow(float a, int b) {
    const EndlessFloat base(a);
    const float m = base.value;
    const int32_t e = base.log;
    if (m != 0.0f && !ExponentFits(a, e, b)) [[unlikely]] {
        return OutOfRange(a, b);
    }
    if (b < 0) return MantissaPower(m, e, b);
    Memo& memo = Find(a, m, e);
    if (b < 10) return Tail(memo, b);
    // Chunks of ten keep every mantissa power far inside the float range.
    return ChunkPower(memo, b / 10) * Tail(memo, b % 10);
}

}  // namespace mi
