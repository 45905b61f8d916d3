#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "numbers/LargeNumber.h"
#include "numbers/NumberText.h"
#include "platform/engine/Log.h"

namespace mi {
namespace {

struct TextCase {
    EndlessFloat number;
    const char* text;
};

void ExpectTexts(std::initializer_list<TextCase> cases) {
    for (const auto& c : cases) {
        EXPECT_EQ(LargeNumber::ToString(c.number), c.text) << c.number.value << " e" << c.number.log;
    }
}

TEST(LargeNumberText, SmallAmountsAreWholeNumbers) {
    ExpectTexts({
        {EndlessFloat(), "0"},
        {EndlessFloat(5.0f), "5"},
        {EndlessFloat(42.0f), "42"},
        {EndlessFloat::Raw(1.5f, 0), "1"},       // cut toward zero
        {EndlessFloat::Raw(9.9899f, 2), "998"},  // 998.99 is not near enough to 999
        {EndlessFloat::Raw(0.5f, 0), "0"},
        {EndlessFloat(0.05f), "0"},
        {EndlessFloat::Raw(5.0f, -1), "0"},
        {EndlessFloat::Raw(-2.5f, 2), "-250"},
        {EndlessFloat::Raw(-1.5f, 0), "-1"},  // toward zero for penalties too
    });
}

TEST(LargeNumberText, WholeAmountsHeldJustBelowTheirValueShowTheirValue) {
    // 999 is 9.99 x 10^2 = 998.99997 in float; cutting would show 998.
    ExpectTexts({
        {EndlessFloat(999.0f), "999"},
        {EndlessFloat::Raw(9.99f, 2), "999"},
        {EndlessFloat(507.0f), "507"},
        {EndlessFloat::Raw(-9.99f, 2), "-999"},
        {EndlessFloat(123.0f), "123"},
        {EndlessFloat(0.9999999f), "1"},
        {EndlessFloat(0.999998f), "0"},  // two millionths off is cut
    });
}

TEST(LargeNumberText, ThousandsShowTwoDecimalsOfTheMantissa) {
    ExpectTexts({
        {EndlessFloat(1234.0f), "1.23 K"},
        {EndlessFloat(56789.0f), "56.8 K"},
        {EndlessFloat(123456.0f), "123 K"},
        {EndlessFloat(1000.0f), "1 K"},
        {EndlessFloat(-1500.0f), "-1.5 K"},
        // Halves go to the even neighbour: 1.125 and 1.375 are exact in float.
        {EndlessFloat::Raw(1.125f, 3), "1.12 K"},
        {EndlessFloat::Raw(1.375f, 3), "1.38 K"},
    });
}

TEST(LargeNumberText, LargeAmountsShowOneDecimalAndASuffix) {
    ExpectTexts({
        {EndlessFloat(1.5e6f), "1.5 m"},
        {EndlessFloat(2.25e7f), "22.5 m"},
        {EndlessFloat::Raw(1.0f, 8), "100 m"},
        // A fraction above 0.99 is cut to 0.99 before rounding: 19.996 -> 19.99 -> 20.
        {EndlessFloat::Raw(1.9996f, 7), "20 m"},
        {EndlessFloat::Raw(1.25f, 6), "1.2 m"},  // 12.5 tenths, to even
        {EndlessFloat(-1.5e6f), "-1.5 m"},
        {EndlessFloat::Raw(-1.9996f, 7), "-20 m"},
        {EndlessFloat::Raw(2.0f, 9), "2 b"},
        {EndlessFloat::Raw(2.0f, 12), "2 t"},
        {EndlessFloat::Raw(2.0f, 15), "2 aa"},
        {EndlessFloat::Raw(2.0f, 18), "2 ab"},
        {EndlessFloat::Raw(2.0f, 21), "2 ac"},
        {EndlessFloat::Raw(2.0f, 24), "2 ad"},
        {EndlessFloat::Raw(2.0f, 27), "2 ae"},
        {EndlessFloat::Raw(2.0f, 30), "2 af"},
        {EndlessFloat::Raw(2.0f, 32), "200 af"},
        {EndlessFloat::Raw(2.0f, 33), "2 A"},
    });
}

TEST(LargeNumberText, SuffixesOfTheExamplesList) {
    struct Case {
        int exponent;
        const char* suffix;
    };
    const Case cases[] = {
        {33, "A"},    {36, "AA"},   {42, "CA"},   {54, "GnA"},   {63, "B"},
        {72, "CsB"},  {84, "GmB"},  {261, "FxH"}, {294, "GI"},   {303, "A"},
        {312, "CsA"}, {324, "GnA"}, {333, "AA"},  {2424, "GmH"}, {3000, "III"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LargeNumber::ToString(EndlessFloat::Raw(1.0f, c.exponent)), std::string("1 ") + c.suffix)
            << c.exponent;
    }
}

TEST(LargeNumberSuffix, JoiningLettersFollowTheOnesAndTensDigits) {
    struct Case {
        uint16_t n;
        const char* suffix;
    };
    const Case cases[] = {
        // 7 or 9 ones: n before tens 1, 3 to 7; m before 2 and 8; nothing before 9.
        {17, "GnA"},
        {39, "InC"},
        {47, "GnD"},
        {59, "InE"},
        {67, "GnF"},
        {79, "InG"},
        {27, "GmB"},
        {89, "ImH"},
        {97, "GI"},
        {99, "II"},
        // ... and with no tens the hundreds decide: n, m from 800, nothing from 900.
        {107, "GnA"},
        {709, "InG"},
        {807, "GmH"},
        {809, "ImH"},
        {907, "GI"},
        {909, "II"},
        // 3 or 6 ones: s before tens 2 to 5; before 8, x after 6 and s after 3.
        {23, "CsB"},
        {36, "FsC"},
        {43, "CsD"},
        {56, "FsE"},
        {86, "FxH"},
        {83, "CsH"},
        // ... with no tens, s for 100-199, 300-599, 800-899 only.
        {103, "CsA"},
        {106, "FsA"},
        {303, "CsC"},
        {506, "FsE"},
        {803, "CsH"},
        {203, "CB"},
        {606, "FF"},
        {706, "FG"},
        {903, "CI"},
        // ... and nothing before tens 1, 6, 7, 9.
        {13, "CA"},
        {66, "FF"},
        {73, "CG"},
        {96, "FI"},
        {116, "FAA"},
        {193, "CIA"},
        // Other ones never join.
        {21, "AB"},
        {72, "BG"},
        {84, "DH"},
        {95, "EI"},
        {78, "HG"},
        {128, "HBA"},
        // Round numbers and the ends of the table.
        {10, "A"},
        {100, "A"},
        {110, "AA"},
        {250, "EB"},
        {999, "III"},
        {1, "m"},
        {9, "af"},
        {0, ""},
        {1000, ""},
        {65535, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(LargeNumber::Suffix(c.n), c.suffix) << c.n;
}

TEST(LargeNumberText, PastTheLastHundredsLetterShowsMantissaAndExponent) {
    ExpectTexts({
        {EndlessFloat::Raw(2.5f, 3002), "250 III"},
        {EndlessFloat::Raw(2.5f, 3003), "2.5e3003"},
        {EndlessFloat::Raw(2.5f, 4000), "2.5e4000"},
        {EndlessFloat::Raw(1.0f, 100000), "1e100000"},
        {EndlessFloat::Raw(-7.04f, 5000), "-7e5000"},
    });
}

// The texts show at most three integer digits: rounding up to a thousand of the unit shows
// one of the next unit, and rounding to nothing shows a plain 0, whatever the sign.
TEST(LargeNumberText, RoundingUpToAThousandCarriesIntoTheNextUnit) {
    ExpectTexts({
        {EndlessFloat::Raw(9.999999f, 2), "1 K"},   // 999.9999 is near enough to 1000
        {EndlessFloat::Raw(-9.999999f, 2), "-1 K"},
        {EndlessFloat::Raw(9.9995f, 5), "1 m"},
        {EndlessFloat::Raw(9.999f, 5), "1 m"},
        {EndlessFloat::Raw(-9.9995f, 5), "-1 m"},
        {EndlessFloat::Raw(9.9949f, 5), "999 K"},   // 999.49 K rounds down: no carry
        // The float nearest 9.9995 is 9.9995003, whose digits 999.95003 round up.
        {EndlessFloat::Raw(9.9995f, 8), "1 b"},
        {EndlessFloat::Raw(9.9999f, 32), "1 A"},
        {EndlessFloat::Raw(9.9999f, 3002), "1e3003"},  // out of letters: the exponent form
        {EndlessFloat::Raw(9.99f, 3003), "1e3004"},
        {EndlessFloat::Raw(9.96f, 3003), "1e3004"},
        {EndlessFloat::Raw(-9.99f, 3003), "-1e3004"},
        {EndlessFloat::Raw(9.94f, 3003), "9.9e3003"},
    });
}

TEST(LargeNumberText, AnAmountThatRoundsToNothingIsZero) {
    ExpectTexts({
        {EndlessFloat::Raw(-0.001f, 3), "0"},
        {EndlessFloat::Raw(0.001f, 3), "0"},
        {EndlessFloat::Raw(-0.001f, 6), "0"},
        {EndlessFloat::Raw(-0.001f, 4000), "0"},
        {EndlessFloat::Raw(-0.5f, 0), "0"},
    });
}

TEST(LargeNumberText, BrokenMantissasGiveATextAndAnError) {
    Log::SetQuiet(true);
    const TextCase cases[] = {
        {EndlessFloat::Raw(std::numeric_limits<float>::quiet_NaN(), 7), "0"},
        {EndlessFloat::Raw(std::numeric_limits<float>::infinity(), 1), "0"},
        {EndlessFloat::Raw(1e30f, 0), "2147483647"},  // no whole-number text that large
        {EndlessFloat::Raw(-1e30f, 0), "-2147483648"},
    };
    for (const auto& c : cases) {
        Log::ClearErrors();
        EXPECT_EQ(LargeNumber::ToString(c.number), c.text);
        EXPECT_EQ(Log::Errors().size(), 1u) << c.text;
    }
    Log::SetQuiet(false);
}

TEST(LargeNumberText, NonNormalMantissasStillFormat) {
    // Values taken as is from a save or the driver need not be in normal form.
    ExpectTexts({
        {EndlessFloat::Raw(123.0f, 1), "1230"},
        {EndlessFloat::Raw(0.5f, 4), "5 K"},
        {EndlessFloat::Raw(45.0f, 7), "450 m"},
        {EndlessFloat::Raw(std::ldexp(1.0f, 60), 3), "1.15292150460685e+18 K"},  // past 15 digits
    });
}

TEST(LargeNumberDoubleText, BelowAMillionIsPlainOrThousands) {
    struct Case {
        double x;
        const char* text;
    };
    const Case cases[] = {
        {0.0, "0"},          {0.5, "0.5"},         {999.0, "999"},     {999.5, "999.5"},
        {1000.0, "1000"},    {1000.5, "1 K"},      {1234.0, "1.2 K"},  {1250.0, "1.2 K"},
        {56789.0, "56.8 K"}, {999999.0, "1.00 m"}, {-5000.0, "-5000"}, {123456789.0 / 1e6, "123.456789"},
    };
    for (const auto& c : cases) EXPECT_EQ(LargeNumber::ToString(c.x), c.text) << c.x;
}

TEST(LargeNumberDoubleText, FromAMillionShowsTwoDecimalsAndDropsTrailingA) {
    struct Case {
        double x;
        const char* text;
    };
    const Case cases[] = {
        {1e6, "1.00 m"},         {1.5e6, "1.50 m"},     {2.25e7, "22.50 m"},
        {1.23456e8, "123.46 m"}, {1.9996e7, "19.99 m"},  // cut to .99, not rounded afterwards
        {3e9, "3.00 b"},         {1e15, "1.00 "},        // "aa" loses both letters
        {2e16, "20.00 "},        {1e18, "1.00 ab"},     {5e21, "5.00 ac"},
        {1e36, "1.00 AA"},  // only lowercase a is dropped
    };
    for (const auto& c : cases) EXPECT_EQ(LargeNumber::ToString(c.x), c.text) << c.x;
}

TEST(LargeNumberDoubleText, BeyondAFloatIsShownAsItIsWithAnError) {
    Log::SetQuiet(true);
    Log::ClearErrors();
    EXPECT_EQ(LargeNumber::ToString(1e300), "1e+300");
    EXPECT_EQ(Log::Errors().size(), 1u);
    Log::SetQuiet(false);
}

TEST(NumberTextGrouped, RoundsHalvesAwayFromZeroAndGroupsThousands) {
    struct Case {
        double x;
        const char* text;
    };
    const Case cases[] = {
        {0.0, "0.00"},
        {1.5, "1.50"},
        {0.125, "0.13"},        // exact half, away from zero
        {1.005, "1.00"},        // the double is 1.00499999...
        {999.995, "1,000.00"},  // the double is 999.99500000000000454...
        {1234567.891, "1,234,567.89"},
        {-1234.5, "-1,234.50"},
        {100.0, "100.00"},
        {999.0, "999.00"},
        {1000.0, "1,000.00"},
    };
    for (const auto& c : cases) {
        std::string out;
        text::AppendGrouped2(out, c.x);
        EXPECT_EQ(out, c.text) << c.x;
    }
}

TEST(NumberTextScaled, WritesWholeNumbersAsDecimalsWithoutTrailingZeros) {
    struct Case {
        double k;
        int decimals;
        const char* text;
    };
    const Case cases[] = {
        {123.0, 2, "1.23"}, {120.0, 2, "1.2"}, {100.0, 2, "1"},    {5.0, 2, "0.05"},    {50.0, 2, "0.5"},
        {0.0, 1, "0"},      {-0.0, 1, "-0"},   {-15.0, 1, "-1.5"}, {9999.0, 0, "9999"}, {10.0, 1, "1"},
    };
    for (const auto& c : cases) {
        char buf[text::kMaxWritten];
        EXPECT_EQ(std::string(buf, text::WriteScaled(buf, c.k, c.decimals)), c.text)
            << c.k << " / 10^" << c.decimals;
    }
}

// The separators are the player's: every form of the amount text uses them, and only the
// amount texts do.
TEST(NumberTextLocale, AmountTextsUseThePlayersSeparators) {
    const text::NumberLocale english = text::CurrentNumberLocale();
    text::UseNumberLocale({",", "."});
    const std::string thousands = LargeNumber::ToString(EndlessFloat(1234.0f));
    const std::string millions = LargeNumber::ToString(EndlessFloat(1.5e6f));
    const std::string exponent = LargeNumber::ToString(EndlessFloat::Raw(2.5f, 4000));
    const std::string plain = LargeNumber::ToString(1500.5);
    std::string grouped;
    text::AppendGrouped2(grouped, 1234567.891);
    const std::string json = nlohmann::json(1.5).dump();
    text::UseNumberLocale(english);

    EXPECT_EQ(thousands, "1,23 K");
    EXPECT_EQ(millions, "1,5 m");
    EXPECT_EQ(exponent, "2,5e4000");
    EXPECT_EQ(plain, "1,5 K");
    EXPECT_EQ(grouped, "1.234.567,89");
    EXPECT_EQ(json, "1.5");
    EXPECT_EQ(LargeNumber::ToString(EndlessFloat(1.5e6f)), "1.5 m");
}

}  // namespace
}  // namespace mi
