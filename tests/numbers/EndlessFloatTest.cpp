/*
 * Pins the arithmetic of a number held as a float mantissa and a 32-bit decimal exponent:
 * conversion from a float, multiplication, addition, subtraction, powers and ordering. Most tests
 * walk a table of cases, and results go to one helper that checks mantissa and exponent
 * separately, so 15 with exponent 0 fails where 1.5 with exponent 1 is expected. Operands come
 * either from a float, which is converted and scaled, or from Raw, which keeps unscaled forms that
 * the tables need. Tests of refused input share the global log: they silence it, clear its errors
 * before each case, count them after it, and turn it back on at the end.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

#include "numbers/EndlessFloat.h"
#include "platform/engine/Log.h"

namespace mi {
namespace {

// The exact form a result must have, which need not be a scaled one: some rows expect -15 with
// exponent 0 or 0.5 with exponent 3.
struct Expected {
    float value;
    int32_t log;
};

// Mantissas within a few float steps (they come out of float arithmetic), exponents exact.
void ExpectNumber(const EndlessFloat& n, Expected e, const std::string& what) {
    // EXPECT_FLOAT_EQ allows 4 units in the last place and treats -0 and 0 as equal, so the sign
    // of a zero goes unchecked.
    EXPECT_FLOAT_EQ(n.value, e.value) << what;
    EXPECT_EQ(n.log, e.log) << what;
}

struct FromFloatCase {
    float x;
    Expected out;
};

// The exponent is the decimal logarithm cut toward zero. For 0.002 the logarithm is about -2.7,
// cut to -2, which leaves the mantissa 0.2; for 250 it is about 2.4, cut to 2, which leaves 2.5.
// Exact powers such as 1000 must land on exponent 3 and not on 9.99 with exponent 2.
TEST(EndlessFloatFromFloat, TruncatesTheDecimalExponentTowardZero) {
    const FromFloatCase cases[] = {
        {0.0f, {0.0f, 0}},
        {-0.0f, {0.0f, 0}},
        {123.45f, {1.2345f, 2}},
        {-250.0f, {-2.5f, 2}},
        {1.0f, {1.0f, 0}},
        {10.0f, {1.0f, 1}},
        {999.0f, {9.99f, 2}},
        {1000.0f, {1.0f, 3}},
        {1.5e30f, {1.5f, 30}},
        {FLT_MAX, {3.4028235f, 38}},
        // Below one the exponent moves toward zero, not down: mantissas land in (0.1, 1].
        {0.05f, {0.5f, -1}},
        {0.99f, {0.99f, 0}},
        {0.5f, {0.5f, 0}},
        {0.002f, {0.2f, -2}},
        {-0.0025f, {-0.25f, -2}},
    };
    for (const auto& c : cases) {
        EndlessFloat n;
        n.GetFromFloat(c.x);
        ExpectNumber(n, c.out, "GetFromFloat(" + std::to_string(c.x) + ")");
        // The constructor must agree with the method, since the later tables build most operands
        // through it.
        ExpectNumber(EndlessFloat(c.x), c.out, "EndlessFloat(" + std::to_string(c.x) + ")");
    }
}

// The shift is added after the float's own exponent is found: 250 is 2.5 with exponent 2, and a
// shift of 3 makes that 5. Zero drops the shift, because ordering looks at the exponent first and
// a zero with exponent 7 would outrank 1000.
TEST(EndlessFloatFromFloat, AddsTheShiftUnlessZero) {
    struct Case {
        float x;
        int pow;
        Expected out;
    };
    const Case cases[] = {
        {0.0f, 7, {0.0f, 0}},  {2.5f, 3, {2.5f, 3}},       {250.0f, 3, {2.5f, 5}},
        {0.05f, 4, {0.5f, 3}}, {-7.0f, -10, {-7.0f, -10}},
    };
    for (const auto& c : cases) {
        EndlessFloat n;
        n.GetFromFloat(c.x, c.pow);
        ExpectNumber(n, c.out, std::to_string(c.x) + " shifted by " + std::to_string(c.pow));
    }
}

TEST(EndlessFloatFromFloat, RefusesInfinityAndNaNWithZeroAndAnError) {
    Log::SetQuiet(true);
    for (float bad : {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                      std::numeric_limits<float>::quiet_NaN()}) {
        Log::ClearErrors();
        // Starting from a nonzero number shows that a refusal overwrites the old value instead of
        // leaving it, and that the shift of 5 is not added to the zero.
        EndlessFloat n = EndlessFloat::Raw(3.0f, 4);
        n.GetFromFloat(bad, 5);
        ExpectNumber(n, {0.0f, 0}, "refused amount");
        EXPECT_EQ(Log::Errors().size(), 1u);
    }
    // The quiet flag outlives the test, so it is reset here. The checks above are EXPECTs, which
    // do not return early and so cannot skip this line.
    Log::SetQuiet(false);
}

TEST(EndlessFloatRaw, KeepsNonNormalFormsAsGiven) {
    const EndlessFloat n = EndlessFloat::Raw(123.0f, -5);
    EXPECT_EQ(n.value, 123.0f);
    EXPECT_EQ(n.log, -5);
}

struct BinaryCase {
    EndlessFloat l;
    EndlessFloat r;
    Expected out;
    const char* what;
};

// A product of ten or more is divided by ten once and its exponent raised by one: 5e3 times 4e2 is
// 20 with exponent 5, stored as 2 with exponent 6. With a raw 50 times 9 the mantissa is 450, and
// the single division leaves 45.
TEST(EndlessFloatMultiply, RenormalisesAtMostOnceAndOnlyUpward) {
    const BinaryCase cases[] = {
        {EndlessFloat(5.0f), EndlessFloat(3.0f), {1.5f, 1}, "5 x 3"},
        {EndlessFloat(9.0f), EndlessFloat(9.0f), {8.1f, 1}, "9 x 9"},
        {EndlessFloat::Raw(5.0f, 3), EndlessFloat::Raw(4.0f, 2), {2.0f, 6}, "exponents add"},
        {EndlessFloat::Raw(2.0f, 3), EndlessFloat::Raw(3.0f, 2), {6.0f, 5}, "product below ten stays"},
        {EndlessFloat::Raw(0.5f, 0), EndlessFloat(1.5f), {0.75f, 0}, "below one is not lifted"},
        {EndlessFloat::Raw(50.0f, 0), EndlessFloat(9.0f), {45.0f, 1}, "one division only"},
        {EndlessFloat::Raw(-5.0f, 0), EndlessFloat(3.0f), {-15.0f, 0}, "negative products are not lifted"},
        {EndlessFloat(), EndlessFloat::Raw(7.0f, 12), {0.0f, 12}, "zero keeps the other exponent"},
    };
    for (const auto& c : cases) ExpectNumber(c.l * c.r, c.out, c.what);
}

// The float takes the same cut exponent as in conversion, so 2.5e6 joins as 2.5 with exponent 6.
// Times 4e20 that gives a mantissa of exactly 10, which is still divided, ending at 1 with
// exponent 27.
TEST(EndlessFloatMultiply, ByAFloatConvertsTheFloatFirst) {
    struct Case {
        EndlessFloat l;
        float f;
        Expected out;
    };
    const Case cases[] = {
        {EndlessFloat(5.0f), 3.0f, {1.5f, 1}},
        {EndlessFloat::Raw(2.0f, 10), 0.05f, {1.0f, 9}},  // 0.05 is 0.5 e-1
        {EndlessFloat::Raw(4.0f, 20), 2.5e6f, {1.0f, 27}},
        {EndlessFloat::Raw(0.5f, 0), 1.5f, {0.75f, 0}},
        {EndlessFloat::Raw(3.0f, 8), 0.0f, {0.0f, 8}},
        {EndlessFloat::Raw(3.0f, 8), -2.0f, {-6.0f, 8}},
    };
    for (const auto& c : cases) ExpectNumber(c.l * c.f, c.out, "times " + std::to_string(c.f));
}

// The gap between exponents decides whether the smaller amount counts. At gap 9 the sum is worked
// out and rescaled, so 0.5e9 + 1 becomes 5e8; at gap 10 the operand with the larger exponent comes
// back unscaled as 0.5e10.
TEST(EndlessFloatAdd, AddsWithinNineOrdersAndDropsBeyond) {
    const BinaryCase cases[] = {
        {EndlessFloat(1e15f), EndlessFloat(1.0f), {1.0f, 15}, "1e15 + 1, gap 15"},
        {EndlessFloat(1.0f), EndlessFloat(1e15f), {1.0f, 15}, "1 + 1e15, right dominates"},
        {EndlessFloat(1e9f), EndlessFloat(1.0f), {1.0f, 9}, "1e9 + 1, gap 9 is computed"},
        // A mantissa below one tells computed from dropped: only the sum is renormalised.
        {EndlessFloat::Raw(0.5f, 9), EndlessFloat(1.0f), {5.0f, 8}, "gap 9 renormalises"},
        {EndlessFloat::Raw(0.5f, 10), EndlessFloat(1.0f), {0.5f, 10}, "gap 10 returns the larger as is"},
        {EndlessFloat::Raw(1.5f, 3), EndlessFloat::Raw(2.5f, 2), {1.75f, 3}, "1500 + 250"},
        {EndlessFloat(9.0f), EndlessFloat(1.0f), {1.0f, 1}, "crosses a power of ten"},
        {EndlessFloat(9500.0f), EndlessFloat(600.0f), {1.01f, 4}, "9500 + 600"},
        {EndlessFloat::Raw(5.0f, 3), -EndlessFloat::Raw(2.0f, 3), {3.0f, 3}, "paying with a negative amount"},
        {EndlessFloat(), EndlessFloat(5.0f), {5.0f, 0}, "zero + 5"},
        {EndlessFloat(), EndlessFloat::Raw(5.0f, 20), {5.0f, 20}, "zero + 5e20"},
        // Zero's exponent is 0, so it outweighs amounts far below one.
        {EndlessFloat::Raw(5.0f, -12), EndlessFloat(), {0.0f, 0}, "5e-12 + zero"},
    };
    for (const auto& c : cases) ExpectNumber(c.l + c.r, c.out, c.what);
}

// A small mantissa is rescaled when the exponents differ, as 1 - 0.5e9 gives -5e8, but not when
// they are equal: 1.5e3 - 1.0e3 stays 0.5 with exponent 3. Beyond gap 9 a dominant right operand
// must come back negated, not merely returned.
TEST(EndlessFloatSubtract, SubtractsWithinNineOrdersAndNegatesADominantRight) {
    const BinaryCase cases[] = {
        {EndlessFloat(2000.0f), EndlessFloat(2000.0f), {0.0f, 0}, "2000 - 2000 is zero"},
        {EndlessFloat(5000.0f), EndlessFloat(4000.0f), {1.0f, 3}, "5000 - 4000"},
        {EndlessFloat(5.0f), EndlessFloat(1e12f), {-1.0f, 12}, "5 - 1e12, right dominates"},
        {EndlessFloat(1e12f), EndlessFloat(5.0f), {1.0f, 12}, "1e12 - 5, left dominates"},
        {EndlessFloat(1.0f), EndlessFloat::Raw(0.5f, 9), {-5.0f, 8}, "gap 9 is computed"},
        {EndlessFloat(1.0f), EndlessFloat::Raw(0.5f, 10), {-0.5f, 10}, "gap 10 negates as is"},
        {EndlessFloat(1.0f), EndlessFloat(3.0f), {-2.0f, 0}, "below zero"},
        {EndlessFloat(1.5e3f), EndlessFloat(1.0e3f), {0.5f, 3}, "cancellation leaves a mantissa below one"},
    };
    for (const auto& c : cases) ExpectNumber(c.l - c.r, c.out, c.what);
}

TEST(EndlessFloatNegate, FlipsTheMantissaOnly) {
    ExpectNumber(-EndlessFloat::Raw(2.5f, 7), {-2.5f, 7}, "negate");
    ExpectNumber(-EndlessFloat::Raw(-0.5f, -1), {0.5f, -1}, "negate a negative");
}

TEST(EndlessFloatPow, BuildsPowersInChunksOfTen) {
    struct Case {
        float a;
        int b;
        Expected out;
    };
    const Case cases[] = {
        {2.0f, 3, {8.0f, 0}},      {2.0f, 10, {1.024f, 3}},   {2.0f, 25, {3.3554432f, 7}},
        {20.0f, 11, {2.048f, 14}}, {7.5f, 0, {1.0f, 0}},      {1234.0f, 0, {1.0f, 0}},
        {2.0f, -1, {0.5f, 0}},     {200.0f, -2, {0.25f, -4}},  // 2^-2 is 0.25, e -2 twice
        {10.0f, 20, {1.0f, 20}},   {0.05f, 3, {0.125f, -3}},   // (0.5 e-1)^3: the mantissa power below one is
                                                               // kept
        {-2.0f, 11, {-2.048f, 3}}, {-2.0f, 10, {1.024f, 3}},  {0.0f, 5, {0.0f, 0}},
        {0.0f, 25, {0.0f, 0}},     {1.0f, 200, {1.0f, 0}},
    };
    for (const auto& c : cases) {
        ExpectNumber(EndlessFloat::Pow(c.a, c.b), c.out, std::to_string(c.a) + "^" + std::to_string(c.b));
    }
}

TEST(EndlessFloatPow, FollowsTheTrueValueOfLongPriceCurves) {
    // About seven digits survive each step; a long curve loses a few more.
    for (float a : {1.07f, 1.15f, 1.5f, 3.0f, 25.0f}) {
        for (int b : {15, 50, 99, 100, 101, 200, 333}) {
            const EndlessFloat n = EndlessFloat::Pow(a, b);
            // Logarithms are compared because the powers themselves outgrow a double: 25^333 is
            // about 1e465. A tolerance of 1e-4 here allows a relative error of about 0.02 percent.
            const double exact = b * std::log10(static_cast<double>(a));
            const double got = n.log + std::log10(static_cast<double>(n.value));
            EXPECT_NEAR(got, exact, 1e-4) << a << "^" << b;
            // The logarithm alone would also accept an unscaled form of the same amount, so the
            // mantissa range is checked as well.
            EXPECT_GE(n.value, 1.0f);
            EXPECT_LT(n.value, 10.0f);
        }
    }
}

// Too large a power stops at exponent INT32_MAX with mantissa 1 or -1, the sign kept because that
// exponent is odd; too small a power becomes plain zero. Either way exactly one error is logged.
TEST(EndlessFloatPow, RefusesExponentsBeyondTheIntegerRange) {
    Log::SetQuiet(true);
    struct Case {
        float a;
        int b;
        Expected out;
    };
    const Case cases[] = {
        {10.0f, INT32_MAX, {1.0f, INT32_MAX}},
        {-10.0f, INT32_MAX, {-1.0f, INT32_MAX}},
        {0.1f, INT32_MAX, {0.0f, 0}},
        {10.0f, -INT32_MAX, {0.0f, 0}},
    };
    for (const auto& c : cases) {
        Log::ClearErrors();
        ExpectNumber(EndlessFloat::Pow(c.a, c.b), c.out, std::to_string(c.a) + "^" + std::to_string(c.b));
        EXPECT_EQ(Log::Errors().size(), 1u);
    }
    Log::SetQuiet(false);
}

// All four answers are spelled out, so that no operator is checked merely as the opposite of
// another.
struct CompareCase {
    EndlessFloat l;
    EndlessFloat r;
    bool lt, gt, le, ge;
    const char* what;
};

// The mantissa counts only when exponents tie: 999 has the larger mantissa, 9.99 against 1, yet
// loses on exponent 2 against 3. This follows the true order only for positive amounts with
// mantissas from 1 up to 10.
TEST(EndlessFloatCompare, OrdersByExponentThenMantissa) {
    const CompareCase cases[] = {
        {EndlessFloat(999.0f), EndlessFloat(1000.0f), true, false, true, false, "999 against 1000"},
        {EndlessFloat(1000.0f), EndlessFloat(1000.0f), false, false, true, true, "equal"},
        {EndlessFloat::Raw(2.0f, 3), EndlessFloat::Raw(3.0f, 3), true, false, true, false, "same exponent"},
        {EndlessFloat::Raw(1.0f, 40), EndlessFloat::Raw(9.0f, 39), false, true, false, true,
         "exponent first"},
        // Zero's exponent 0 is above 0.05's -1: zero counts as the larger.
        {EndlessFloat(), EndlessFloat(0.05f), false, true, false, true, "zero against 0.05"},
        // Only positive amounts are compared in the game; a negative mantissa does not flip the order.
        {EndlessFloat(-5000.0f), EndlessFloat(1.0f), false, true, false, true, "negative by exponent"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.l < c.r, c.lt) << c.what;
        EXPECT_EQ(c.l > c.r, c.gt) << c.what;
        EXPECT_EQ(c.l <= c.r, c.le) << c.what;
        EXPECT_EQ(c.l >= c.r, c.ge) << c.what;
    }
}

// These operators must rank a float just as they rank the number built from it, so zero is again
// above 0.05, which converts to exponent -1.
TEST(EndlessFloatCompare, AgainstAFloatConvertsTheFloatFirst) {
    struct Case {
        EndlessFloat l;
        float r;
        bool lt, gt, le, ge;
    };
    const Case cases[] = {
        {EndlessFloat(999.0f), 1000.0f, true, false, true, false},
        {EndlessFloat(1000.0f), 1000.0f, false, false, true, true},
        {EndlessFloat::Raw(1.0f, 3), 999.0f, false, true, false, true},
        {EndlessFloat(), 0.05f, false, true, false, true},
        {EndlessFloat::Raw(5.0f, 30), 1e30f, false, true, false, true},
    };
    for (const auto& c : cases) {
        const std::string what =
            std::to_string(c.l.value) + "e" + std::to_string(c.l.log) + " vs " + std::to_string(c.r);
        EXPECT_EQ(c.l < c.r, c.lt) << what;
        EXPECT_EQ(c.l > c.r, c.gt) << what;
        EXPECT_EQ(c.l <= c.r, c.le) << what;
        EXPECT_EQ(c.l >= c.r, c.ge) << what;
    }
}

}  // namespace
}  // namespace mi
