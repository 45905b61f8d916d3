// The text writer against the document it stands in for: every value the stores save must
// come out as the very bytes nlohmann's dump of ToJson(value) gives, so a file written either
// way reads the same and a value saved twice is seen as unchanged.
#include "platform/store/JsonText.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <chrono>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "platform/store/StoreJson.h"

namespace mi::store {
namespace {

// Returns whatever the writer appended to out. When why is given it receives the reason for a
// refusal, or null if the value was accepted; the reason is read after the writer is gone, so it
// must point at text that outlives it.
template <class T>
std::string Written(const T& value, const char** why = nullptr) {
    std::string out;
    JsonText w(out);
    WriteJson(w, value);
    if (why != nullptr) *why = w.why();
    return out;
}

// Compact, with non-ASCII characters left as they are. The replace handler makes nlohmann
// substitute invalid UTF-8 instead of throwing, and these are the same dump settings the store's
// own file is compared with.
template <class T>
std::string Dumped(const T& value) {
    return ToJson(value).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

TEST(JsonTextTest, EveryKindIsWrittenAsTheDocumentDumpsIt) {
    // Covers signed zero, the smallest subnormal, the largest finite float, and 16777217, which a
    // float cannot hold and which rounds to 16777216.
    for (const float f : {0.0f, -0.0f, 1.0f, 3.0f, 1.2f, 0.1f, -2.5f, 1e-30f, 3.4e38f, FLT_MIN, FLT_MAX,
                          FLT_TRUE_MIN, 123456789.0f, 1e7f, 1e16f, 0.3333333f, 16777217.0f}) {
        EXPECT_EQ(Written(f), Dumped(f)) << f;
    }
    // The floats whose shortest decimal would round the other way through double.
    for (uint32_t bits = 0x3f800000; bits < 0x3f800000 + 20000; bits += 7) {
        // The bits start at 1.0f and each step of 7 skips to a nearby float, giving 2858 values up
        // to about 1.0024. Copying the bytes reaches exact neighbours that decimal literals would
        // be awkward to name.
        float f;
        std::memcpy(&f, &bits, sizeof f);
        ASSERT_EQ(Written(f), Dumped(f)) << bits;
    }
    for (const double d : {0.0, -0.0, 1.0, 0.1, 1e300, -1e-300, DBL_MAX, DBL_MIN, 5e-324, 1234567.125, 1e21, 1e22}) {
        EXPECT_EQ(Written(d), Dumped(d)) << d;
    }
    for (const int32_t i : {0, -1, 7, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()}) {
        EXPECT_EQ(Written(i), Dumped(i));
    }
    for (const int64_t i : {std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max()}) {
        EXPECT_EQ(Written(i), Dumped(i));
    }
    EXPECT_EQ(Written(std::numeric_limits<uint64_t>::max()), Dumped(std::numeric_limits<uint64_t>::max()));
    EXPECT_EQ(Written(true), Dumped(true));
    EXPECT_EQ(Written(false), Dumped(false));
    const std::string texts[] = {
        "", "plain", "quote \" and backslash \\", "tab\tnew line\nreturn\rfeed\fback\b",
        std::string("nul \0 and \x01\x1f", 12), "delete \x7f stays", "Кириллица и ✓ и 😀", "/slash/",
    };
    for (const std::string& t : texts) EXPECT_EQ(Written(t), Dumped(t)) << t;
    // The 123 milliseconds make the fraction of a second part of the comparison.
    const DateTime moment = std::chrono::sys_days{std::chrono::year{2026} / 12 / 23} + std::chrono::hours{10} +
                            std::chrono::milliseconds{123};
    EXPECT_EQ(Written(moment), Dumped(moment));
    EXPECT_EQ(Written(std::vector<int32_t>{}), Dumped(std::vector<int32_t>{}));
    EXPECT_EQ(Written(std::vector<int32_t>{1, -2, 3}), Dumped(std::vector<int32_t>{1, -2, 3}));
    EXPECT_EQ(Written(std::vector<std::string>{"a", "b\"c"}), Dumped(std::vector<std::string>{"a", "b\"c"}));
    EXPECT_EQ(Written(std::vector<float>{1.5f, 0.1f}), Dumped(std::vector<float>{1.5f, 0.1f}));
}

TEST(JsonTextTest, ObjectsAndListsNestWithTheirCommas) {
    std::string out;
    JsonText w(out);
    // A comma belongs before every element but the first, and never between a key and its value.
    // The empty array and object check that closing a container returns to the state of the one
    // around it: "c" still needs its comma after [], and so does null after the second object.
    w.BeginArray();
    for (int i = 0; i < 2; ++i) {
        w.BeginObject();
        w.Key("a");
        w.Int(i);
        w.Key("b");
        w.BeginArray();
        w.EndArray();
        w.Key("c");
        w.BeginObject();
        w.EndObject();
        w.EndObject();
    }
    w.Null();
    w.EndArray();
    EXPECT_TRUE(w.ok());
    EXPECT_EQ(out, R"([{"a":0,"b":[],"c":{}},{"a":1,"b":[],"c":{}},null])");
    // Parsing and dumping gives the same bytes only because the keys were written in sorted order;
    // the writer keeps the order of the calls, while nlohmann sorts.
    EXPECT_EQ(nlohmann::json::parse(out).dump(), out);
}

TEST(JsonTextTest, WhatJsonCannotHoldIsRefusedWithItsReason) {
    struct Case {
        const char* what;
        // A plain function pointer, which works because the lambdas below capture nothing.
        std::string (*write)(const char**);
        const char* why;
    };
    // In the list and field name cases more is written after the refused part, so the reason must
    // survive later valid calls instead of being cleared by them.
    const Case cases[] = {
        {"NaN", [](const char** why) { return Written(std::nan(""), why); }, "a number that is not finite"},
        {"infinite float", [](const char** why) { return Written(std::numeric_limits<float>::infinity(), why); },
         "a number that is not finite"},
        {"NaN deep in a list", [](const char** why) { return Written(std::vector<double>{1, std::nan(""), 2}, why); },
         "a number that is not finite"},
        {"text cut in a character", [](const char** why) { return Written(std::string("\xD0"), why); },
         "a text that is not valid UTF-8"},
        {"overlong form", [](const char** why) { return Written(std::string("\xC0\xAF"), why); },
         "a text that is not valid UTF-8"},
        {"field name", [](const char** why) {
             std::string out;
             JsonText w(out);
             w.BeginObject();
             w.Key("\xFF");
             w.Int(1);
             w.EndObject();
             *why = w.why();
             return out;
         }, "a field name that is not valid UTF-8"},
    };
    for (const Case& c : cases) {
        const char* why = nullptr;
        c.write(&why);
        ASSERT_NE(why, nullptr) << c.what;
        EXPECT_STREQ(why, c.why) << c.what;
    }
    // Starts as a non-null text, so the null checked below can only come from the writer accepting
    // 1.5.
    const char* why = "unset";
    Written(1.5, &why);
    EXPECT_EQ(why, nullptr);
}

}  // namespace
}  // namespace mi::store
