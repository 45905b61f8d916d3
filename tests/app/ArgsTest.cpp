// Reading driver arguments: each accessor takes exactly its type and names the key and the
// offending value when it refuses.

#include <gtest/gtest.h>

#include "app/driver/Command.h"

namespace mi::driver {
namespace {

// Checks how Args reads typed values out of a JSON request. The tests wrap a request object in an
// Args, call its accessors and compare either the value that comes back or the reason given for
// refusing it. Refusal runs one read and turns a CommandError into its text. A read that succeeds
// gives an empty string, which matches no expected reason, and an exception of another type passes
// through and fails the test.
std::string Refusal(const std::function<void()>& read) {
    try {
        read();
    } catch (const CommandError& e) {
        return e.what();
    }
    return "";
}

TEST(DriverArgs, IntegersTakeWholeNumbersOnly) {
    // nullopt marks a value that must be refused. The json library stores 4.0 and 4.5 both as
    // floating point, so the fraction decides, not the stored type. 9007199254740992.0 is 2^53,
    // which a double holds exactly.
    const std::vector<std::pair<json, std::optional<int64_t>>> cases = {
        {5, 5},
        {-3, -3},
        {0, 0},
        {4.0, 4},                  // a whole number written as a float
        {9007199254740992.0, 9007199254740992LL},
        {4.5, std::nullopt},
        {"4", std::nullopt},
        {true, std::nullopt},
        {nullptr, std::nullopt},
        {json::array({1}), std::nullopt},
        {18446744073709551615ULL, std::nullopt},  // past int64
        {1e300, std::nullopt},
    };
    for (const auto& [value, expected] : cases) {
        SCOPED_TRACE(value.dump());
        const json request = {{"n", value}};
        const Args args(request);
        if (expected) {
            EXPECT_EQ(args.Integer("n"), *expected);
        } else {
            const std::string why = Refusal([&] { args.Integer("n"); });
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test: the reason has to open with the key.
            EXPECT_EQ(why.rfind("n: expected a", 0), 0u) << why;
            EXPECT_NE(why.find("got "), std::string::npos) << why;
        }
    }
}

TEST(DriverArgs, NumbersBoolsAndStringsKeepTheirTypes) {
    const json request = {{"x", 0.25}, {"i", 3}, {"b", false}, {"s", "hi"}, {"z", nullptr}};
    const Args args(request);
    EXPECT_EQ(args.Number("x"), 0.25);
    EXPECT_EQ(args.Number("i"), 3.0);
    EXPECT_FALSE(args.Bool("b"));
    EXPECT_EQ(args.String("s"), "hi");

    EXPECT_EQ(Refusal([&] { args.Number("s"); }), "s: expected a number, got \"hi\"");
    EXPECT_EQ(Refusal([&] { args.Number("b"); }), "b: expected a number, got false");
    EXPECT_EQ(Refusal([&] { args.Bool("i"); }), "i: expected true or false, got 3");
    EXPECT_EQ(Refusal([&] { args.String("x"); }), "x: expected a string, got 0.25");
    // A key that is present but null counts as a value of the wrong type; the missing-argument
    // reason below is for a key that is not there.
    EXPECT_EQ(Refusal([&] { args.Bool("z"); }), "z: expected true or false, got null");
    EXPECT_EQ(Refusal([&] { args.Number("missing"); }), "missing argument \"missing\"");
}

TEST(DriverArgs, OptionalKeysMayBeAbsentButNotWrong) {
    const json request = {{"dt", "slow"}, {"frames", 2}};
    const Args args(request);
    EXPECT_EQ(args.OptionalInteger("frames"), 2);
    EXPECT_EQ(args.OptionalInteger("absent"), std::nullopt);
    EXPECT_EQ(args.OptionalNumber("absent"), std::nullopt);
    EXPECT_EQ(args.OptionalBool("absent"), std::nullopt);
    // The key is present, so its type is checked as strictly as for a required one.
    EXPECT_EQ(Refusal([&] { args.OptionalNumber("dt"); }), "dt: expected a number, got \"slow\"");
}

TEST(DriverArgs, AHugeOffendingValueIsCutShortInTheReason) {
    // Moved, never copied: copying a value nested this deep would itself run out of stack.
    auto why = [](json value) {
        json request = json::object();
        request["s"] = std::move(value);
        return Refusal([&] { Args(request).Number("s"); });
    };
    // The shown value is cut to 40 characters: an opening quote, 36 letters and the three dots, or
    // a bracket, a quote, 35 letters and the dots. Nesting is cut as well: five brackets are
    // shown, here the object and its four arrays, and the 1 inside them becomes dots.
    const std::vector<std::pair<json, std::string>> cases = {
        {std::string(500, 'x'), "s: expected a number, got \"" + std::string(36, 'x') + "..."},
        {json::array({1, "two", json::object({{"k", nullptr}})}), "s: expected a number, got [1,\"two\",{\"k\":null}]"},
        {json::object({{"a", json::array({json::array({json::array({json::array({1})})})})}}),
         "s: expected a number, got {\"a\":[[[[...]]]]}"},
        {json::array({std::string(100, 'y')}), "s: expected a number, got [\"" + std::string(35, 'y') + "..."},
    };
    for (const auto& [value, expected] : cases) EXPECT_EQ(why(value), expected);
    // Nested past any stack: shown by its first levels only.
    json deep = json::array();
    // Wraps the value in one more array on each pass by moving it, so the depth grows without
    // copying what is already built.
    for (int i = 0; i < 100000; ++i) deep = json::array({std::move(deep)});
    EXPECT_EQ(why(std::move(deep)), "s: expected a number, got [[[[[...]]]]]");
}

}  // namespace
}  // namespace mi::driver
