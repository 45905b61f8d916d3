/*
 * Tests the conversions between C++ values and JSON without touching the disk. Reading is strict:
 * FromJson throws ShapeError when the stored value has another type or does not fit, but takes a
 * number written another way if its value fits. Writing has to give short text that still reads
 * back to the same float bits. Two further checks cover what may be written: one for valid UTF-8
 * in a text, and one that looks through a whole document for content JSON cannot hold.
 */
#include "platform/store/StoreJson.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>

namespace mi::store {
namespace {

using nlohmann::json;

// Names a FromJson target type as data, so that a table row can choose at run time a template
// argument that is fixed at compile time.
enum class Kind { Bool, Int32, Float, Double, Text, Time, IntList };

// Reads `j` as `kind`; returns the error text, or empty when it was accepted.
std::string Reject(Kind kind, const json& j) {
    // Only a ShapeError counts as a refusal. An exception of another kind leaves this function and
    // fails the test, so a raw parser error cannot pass for a proper message.
    try {
        switch (kind) {
            case Kind::Bool: (void)FromJson<bool>(j); break;
            case Kind::Int32: (void)FromJson<int32_t>(j); break;
            case Kind::Float: (void)FromJson<float>(j); break;
            case Kind::Double: (void)FromJson<double>(j); break;
            case Kind::Text: (void)FromJson<std::string>(j); break;
            case Kind::Time: (void)FromJson<DateTime>(j); break;
            case Kind::IntList: (void)FromJson<std::vector<int32_t>>(j); break;
        }
    } catch (const ShapeError& e) {
        return e.what();
    }
    return {};
}

TEST(StoreJsonTest, RefusesValuesOfAnotherShape) {
    struct Case {
        const char* stored;
        Kind kind;
        const char* mentions;  // part of the error text
    };
    // The int rows sit just outside the range: 2147483648 is one above the int32 maximum and
    // -2147483649 one below the minimum. 18446744073709551615 is parsed as an unsigned 64-bit
    // number, and a plain cast to int32 would turn it into -1. List entries are counted from 0, so
    // in [1, 2.5] the bad one is entry 1.
    const Case cases[] = {
        {"1", Kind::Bool, "true or false"},
        {"\"true\"", Kind::Bool, "true or false"},
        {"null", Kind::Bool, "null"},
        {"2.5", Kind::Int32, "32-bit int"},
        {"true", Kind::Int32, "32-bit int"},
        {"\"3\"", Kind::Int32, "string"},
        {"2147483648", Kind::Int32, "2147483648"},
        {"-2147483649", Kind::Int32, "32-bit int"},
        {"3e9", Kind::Int32, "32-bit int"},
        {"18446744073709551615", Kind::Int32, "32-bit int"},
        {"1e39", Kind::Float, "float"},
        {"-1e39", Kind::Float, "float"},
        {"\"1.5\"", Kind::Float, "float"},
        {"false", Kind::Float, "float"},
        {"[1.5]", Kind::Double, "number"},
        {"5", Kind::Text, "text"},
        {"{\"a\": 1}", Kind::Text, "object"},
        {"\"yesterday\"", Kind::Time, "date-time"},
        {"1798020900123", Kind::Time, "date-time"},
        {"[1, \"a\", 3]", Kind::IntList, "entry 1"},
        {"[1, 2.5]", Kind::IntList, "entry 1"},
        {"5", Kind::IntList, "list"},
        {"{}", Kind::IntList, "list"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        const std::string why = Reject(c.kind, json::parse(c.stored));
        // An empty text means the value was accepted. ASSERT then ends the whole test, so the rows
        // after it do not run.
        ASSERT_FALSE(why.empty()) << "accepted";
        EXPECT_NE(why.find(c.mentions), std::string::npos) << why;
    }
}

TEST(StoreJsonTest, AcceptsNumbersWrittenAnotherWayWhenTheyFit) {
    // 3.0 parses as a double and is taken because its value is whole. Both int32 limits are
    // inclusive, and the minimum is also accepted as -2147483648.0.
    EXPECT_EQ(FromJson<int32_t>(json::parse("3.0")), 3);
    EXPECT_EQ(FromJson<int32_t>(json::parse("-2147483648")), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(FromJson<int32_t>(json::parse("2147483647")), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(FromJson<int32_t>(json::parse("-2147483648.0")), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(FromJson<float>(json::parse("5")), 5.0f);
    EXPECT_EQ(FromJson<double>(json::parse("-7")), -7.0);
    EXPECT_EQ(FromJson<std::vector<int32_t>>(json::parse("[]")), std::vector<int32_t>{});
}

TEST(StoreJsonTest, FloatsReadBackBitForBitThroughText) {
    // The values cover short decimals, a repeating fraction, negative zero, both ends of the range
    // and the smallest denormal. For the last two, writing the shortest float digits and narrowing
    // the parsed double would round twice and land on another float, so that simple way fails
    // here.
    const float cases[] = {1.2f,
                           0.1f,
                           1.0f / 3.0f,
                           123456.789f,
                           -0.0f,
                           FLT_MAX,
                           -FLT_MAX,
                           FLT_MIN,
                           std::numeric_limits<float>::denorm_min(),
                           // Its shortest text, read as a double, rounds to a neighbour.
                           7.038531e-26f,
                           -7.038531e-26f};
    for (const float f : cases) {
        SCOPED_TRACE(f);
        const std::string text = ToJson(f).dump();
        const float back = FromJson<float>(json::parse(text));
        EXPECT_EQ(std::memcmp(&f, &back, sizeof f), 0) << text;
    }
    // The file says what the designer typed, not 1.2000000476837158.
    EXPECT_EQ(ToJson(1.2f).dump(), "1.2");
    EXPECT_EQ(ToJson(std::vector<float>{0.1f, 2.5f}).dump(), "[0.1,2.5]");
}

TEST(StoreJsonTest, ValidUtf8) {
    struct Case {
        std::string_view text;
        bool valid;
    };
    // C0 AF and E0 80 AF both decode to 2F, which must be written as a single byte. ED A0 80 gives
    // D800, the first surrogate, and F4 90 80 80 gives 110000, one past the last code point. E2
    // announces three bytes, but only two are there.
    const Case cases[] = {
        {"", true},
        {"plain", true},
        {"\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82", true},  // Привет
        {"\xF0\x9F\x8E\x81", true},                                  // gift emoji
        {"\xC0\xAF", false},                                         // overlong '/'
        {"\xE0\x80\xAF", false},                                     // overlong, three bytes
        {"\xED\xA0\x80", false},                                     // UTF-16 surrogate
        {"\xF4\x90\x80\x80", false},                                 // past U+10FFFF
        {"\xE2\x82", false},                                         // cut short
        {"ab\x80", false},                                           // stray continuation byte
        {"\xFF", false},
    };
    for (const Case& c : cases) {
        // PrintToString escapes unprintable bytes, so a failing row stays readable in the test
        // output.
        SCOPED_TRACE(::testing::PrintToString(std::string(c.text)));
        EXPECT_EQ(IsValidUtf8(c.text), c.valid);
    }
}

TEST(StoreJsonTest, CheckWritableFindsWhatJsonCannotHoldAtAnyDepth) {
    std::string why;
    EXPECT_TRUE(CheckWritable(json{{"a", {1, 2.5, "x"}}, {"b", {{"c", true}}}}, why));

    json nan = json::object();
    // The NaN sits inside a list inside an object, so a check of the top level alone would miss
    // it.
    nan["list"] = json::array({1.0, std::nan("")});
    EXPECT_FALSE(CheckWritable(nan, why));
    EXPECT_NE(why.find("not finite"), std::string::npos);

    EXPECT_FALSE(CheckWritable(json{{"title", std::string("\xC0\xAF")}}, why));
    EXPECT_NE(why.find("UTF-8"), std::string::npos);

    json badName = json::object();
    badName[std::string("\xFF")] = 1;
    // Keys are checked as well as values; here the bad one belongs to an object inside a list.
    EXPECT_FALSE(CheckWritable(json::array({badName}), why));
}

}  // namespace
}  // namespace mi::store
