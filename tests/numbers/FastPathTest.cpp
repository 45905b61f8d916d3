// The big number replaces its log10f and powf calls by start-up tables. These tests hold it
// to the step-by-step form (LiteralNumbers) bit for bit, over every float where the game's
// amounts, mantissas and sums live and around every point where the decimal exponent steps.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <random>
#include <thread>
#include <vector>

#include "numbers/DecimalTables.h"
#include "numbers/EndlessFloat.h"
#include "numbers/LargeNumber.h"
#include "numbers/LiteralNumbers.h"

namespace mi {
namespace {

float FromBits(uint32_t bits) { return std::bit_cast<float>(bits); }
uint32_t Bits(float f) { return std::bit_cast<uint32_t>(f); }

// Checks fast == literal for every bit pattern in [begin, end) on all cores; returns the
// first pattern that differs, or 0 when none does.
template <class Check>
uint32_t FirstMismatch(uint64_t begin, uint64_t end, Check check) {
    const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    std::atomic<uint32_t> first{0};
    std::vector<std::thread> pool;
    const uint64_t span = (end - begin + threads - 1) / threads;
    for (unsigned t = 0; t < threads; ++t) {
        pool.emplace_back([&, t] {
            const uint64_t lo = begin + t * span;
            const uint64_t hi = std::min(end, lo + span);
            for (uint64_t b = lo; b < hi && first.load(std::memory_order_relaxed) == 0; ++b) {
                if (!check(static_cast<uint32_t>(b))) {
                    uint32_t none = 0;
                    first.compare_exchange_strong(none, static_cast<uint32_t>(b));
                }
            }
        });
    }
    for (auto& th : pool) th.join();
    return first.load();
}

bool ExponentMatches(uint32_t bits) {
    const float x = FromBits(bits);
    return decimal::TruncLog10(x) == decimal::LiteralTruncLog10(x);
}

TEST(DecimalExponent, MatchesLog10fOnEveryFloatBetweenTenToMinus12AndTenTo12) {
    // Every float in [2^-40, 2^40), about 9e-13 to 1.1e12: amounts, mantissas, mantissa
    // powers and the sums of addition all fall here.
    const uint64_t begin = Bits(std::ldexp(1.0f, -40));
    const uint64_t end = Bits(std::ldexp(1.0f, 40));
    const uint32_t bad = FirstMismatch(begin, end, ExponentMatches);
    EXPECT_EQ(bad, 0u) << "differs at " << FromBits(bad);
}

TEST(DecimalExponent, MatchesLog10fAroundEveryDecadeStep) {
    // Wherever the truncated exponent changes (next to each power of ten) and around the
    // float nearest each power of ten, over the whole float range.
    std::vector<uint32_t> centres;
    for (int n = 1; n < 255; ++n) centres.push_back(decimal::Get().binade[n].stepBits);
    for (int k = decimal::kMinPow; k <= decimal::kMaxPow; ++k) {
        centres.push_back(Bits(static_cast<float>(std::pow(10.0, k))));
    }
    constexpr uint32_t kReach = 1u << 16;
    for (uint32_t c : centres) {
        const uint64_t lo = c > kReach ? c - kReach : 1;
        const uint64_t hi = std::min<uint64_t>(c + kReach, Bits(FLT_MAX) + 1ull);
        const uint32_t bad = FirstMismatch(lo, hi, ExponentMatches);
        ASSERT_EQ(bad, 0u) << "differs at " << FromBits(bad);
    }
}

TEST(DecimalExponent, MatchesLog10fOnASpreadOverAllFloats) {
    // Every 509th positive float from the smallest subnormal to FLT_MAX.
    const uint64_t count = (Bits(FLT_MAX) + 508ull) / 509;
    const uint32_t bad = FirstMismatch(0, count, [](uint32_t i) {
        const uint64_t bits = 1 + uint64_t{i} * 509;
        return bits > Bits(FLT_MAX) || ExponentMatches(static_cast<uint32_t>(bits));
    });
    EXPECT_EQ(bad, 0u) << "differs at sample " << bad;
}

TEST(PowerOfTen, MatchesPowfForEveryExponentTheTableHolds) {
    for (int k = decimal::kMinPow; k <= decimal::kMaxPow; ++k) {
        EXPECT_EQ(Bits(decimal::PowerOfTen(k)), Bits(decimal::LiteralPowerOfTen(k))) << k;
    }
}

// Floats of every decade the game meets, the floats next to each power of ten, and small
// whole numbers; both signs.
std::vector<float> SampleFloats() {
    std::vector<float> out;
    std::mt19937 rng(20240611);
    std::uniform_real_distribution<float> mantissa(1.0f, 10.0f);
    for (int k = -38; k <= 38; ++k) {
        const auto p = static_cast<float>(std::pow(10.0, k));
        float below = p, above = p;
        for (int i = 0; i < 64; ++i) {
            out.push_back(below);
            out.push_back(above);
            below = std::nextafter(below, 0.0f);
            above = std::nextafter(above, INFINITY);
        }
        for (int i = 0; i < 2000; ++i) out.push_back(mantissa(rng) * p);
    }
    for (int i = 1; i <= 100000; ++i) out.push_back(static_cast<float>(i));
    out.push_back(FLT_MAX);
    out.push_back(FLT_MIN);
    out.push_back(std::nextafter(0.0f, 1.0f));
    std::erase_if(out, [](float f) { return !std::isfinite(f); });  // refusals are tested apart
    const size_t n = out.size();
    for (size_t i = 0; i < n; ++i) out.push_back(-out[i]);
    return out;
}

::testing::AssertionResult Same(const EndlessFloat& fast, literal::Number slow) {
    if (Bits(fast.value) == Bits(slow.value) && fast.log == slow.log) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "fast " << fast.value << " e" << fast.log << ", literal " << slow.value << " e" << slow.log;
}

TEST(FastPath, GetFromFloatMatchesLiteral) {
    int pow = -7;
    for (float x : SampleFloats()) {
        EndlessFloat plain, shifted;
        plain.GetFromFloat(x);
        shifted.GetFromFloat(x, pow);
        ASSERT_TRUE(Same(plain, literal::FromFloat(x))) << x;
        ASSERT_TRUE(Same(shifted, literal::FromFloat(x, pow))) << x;
        pow = pow == 40 ? -7 : pow + 1;
    }
}

// Operands as the running game holds them: normal-form amounts, mantissas right at the ends
// of [1, 10), mantissas below one from amounts under one, and negative payments.
std::vector<EndlessFloat> SampleNumbers(std::mt19937& rng, int count) {
    std::uniform_real_distribution<float> mantissa(1.0f, 10.0f);
    std::uniform_int_distribution<int> exponent(-3, 60);
    const float edges[] = {1.0f,
                           std::nextafter(1.0f, 2.0f),
                           std::nextafter(10.0f, 0.0f),
                           9.99f,
                           9.999999f,
                           5.0f,
                           0.5f,
                           0.99f,
                           std::nextafter(1.0f, 0.0f),
                           0.1f,
                           0.0f};
    std::vector<EndlessFloat> out;
    for (int i = 0; i < count; ++i) {
        const int kind = i % 8;
        float v = kind == 0 ? edges[(i / 8) % std::size(edges)] : mantissa(rng);
        if (kind == 1) v = -v;
        out.push_back(v == 0.0f ? EndlessFloat() : EndlessFloat::Raw(v, exponent(rng)));
    }
    return out;
}

TEST(FastPath, ArithmeticMatchesLiteral) {
    std::mt19937 rng(77);
    const std::vector<EndlessFloat> left = SampleNumbers(rng, 400000);
    std::vector<EndlessFloat> right = SampleNumbers(rng, 400000);
    // Most pairs within the nine-order gap, so the sum is really formed.
    std::uniform_int_distribution<int> gap(-12, 12);
    for (size_t i = 0; i < right.size(); ++i) {
        if (i % 4 != 0) right[i].log = left[i].log + gap(rng);
    }
    std::uniform_real_distribution<float> factor(-6.0f, 12.0f);
    for (size_t i = 0; i < left.size(); ++i) {
        const EndlessFloat& l = left[i];
        const EndlessFloat& r = right[i];
        const float f = std::pow(10.0f, factor(rng)) * (i % 5 == 0 ? -1.0f : 1.0f);
        ASSERT_TRUE(Same(l + r, literal::Add(literal::Of(l), literal::Of(r)))) << i;
        ASSERT_TRUE(Same(l - r, literal::Sub(literal::Of(l), literal::Of(r)))) << i;
        ASSERT_TRUE(Same(l * r, literal::Mul(literal::Of(l), literal::Of(r)))) << i;
        ASSERT_TRUE(Same(l * f, literal::MulF(literal::Of(l), f))) << i << " by " << f;
    }
}

TEST(FastPath, PowMatchesLiteral) {
    // Growth factors and start prices of the kind the shop and the board use, and a spread.
    std::vector<float> bases = {1.0f,   1.05f,   1.07f, 1.1f,  1.15f, 1.2f,  1.25f, 1.5f,
                                1.75f,  2.0f,    2.5f,  3.0f,  5.0f,  9.99f, 10.0f, 20.0f,
                                100.0f, 1234.5f, 0.5f,  0.05f, 0.99f, -2.0f, -1.5f};
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> spread(0.0f, 8.0f);
    for (int i = 0; i < 200; ++i) bases.push_back(std::pow(10.0f, spread(rng) - 2.0f));
    // One base at a time (the kept chunk products are reused, and run past their end at
    // b = 320), then the bases in turn (each call meets a base pushed out of the memory).
    for (float a : bases) {
        for (int b = -30; b <= 400; ++b) {
            ASSERT_TRUE(Same(EndlessFloat::Pow(a, b), literal::Pow(a, b))) << a << "^" << b;
        }
    }
    for (int b = 400; b >= -30; b -= 7) {
        for (float a : bases) {
            ASSERT_TRUE(Same(EndlessFloat::Pow(a, b), literal::Pow(a, b))) << a << "^" << b;
        }
    }
}

TEST(FastPath, ToStringMatchesLiteral) {
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> mantissa(1.0f, 10.0f);
    std::uniform_int_distribution<int> exponent(-4, 3100);
    const float edges[] = {1.0f,     9.99f,   9.9995f, 9.9999f, std::nextafter(10.0f, 0.0f),
                           1.5f,     2.25f,   0.5f,    0.99f,   5.07f,
                           1.23456f, 5.6789f, 1.2345f};
    for (int i = 0; i < 300000; ++i) {
        float v = i % 3 == 0 ? edges[(i / 3) % std::size(edges)] : mantissa(rng);
        if (i % 7 == 0) v = -v;
        const int p = i % 2 == 0 ? i % 40 - 4 : exponent(rng);
        const EndlessFloat n = EndlessFloat::Raw(v, p);
        ASSERT_EQ(LargeNumber::ToString(n), literal::ToString(literal::Of(n))) << v << " e" << p;
    }
}

}  // namespace
}  // namespace mi
