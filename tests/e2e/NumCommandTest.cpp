// The big-number calculator of the driver: every op reaches the right operation with its
// operands taken exactly as sent, and bad operands are refused without ending the game.

#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdlib>
#include <functional>

#include "e2e/DriverProcess.h"
#include "numbers/EndlessFloat.h"
#include "numbers/LargeNumber.h"

namespace mi::e2e {
namespace {

// An operand in the form the driver takes it. The float widens to a double in the JSON without
// loss, so the game can get back exactly the same float.
json Big(float value, int log) { return {{"value", value}, {"log", log}}; }

// The full reply expected for a big number, with its text made by the formatter linked into the
// test itself.
json Number(const EndlessFloat& n) { return {{"value", n.value}, {"log", n.log}, {"text", LargeNumber::ToString(n)}}; }

// The keys of `expected` also choose how a reply is checked: with "value" it is compared field by
// field, otherwise as a whole.
struct NumCase {
    const char* name;
    json request;  // without "cmd"
    json expected;  // the reply without "ok"
};

TEST(NumCommand, EveryOpAnswersWithTheLibrarysResult) {
    // With the exponent applied, a is 1500 and b is 200. They differ, so swapped operands show: a
    // - b is 1300, while b - a would be -1300.
    const EndlessFloat a = EndlessFloat::Raw(1.5f, 3);
    const EndlessFloat b = EndlessFloat::Raw(2.0f, 2);
    // Not in normal form: the calculator must not tidy it up before using it.
    const EndlessFloat loose = EndlessFloat::Raw(25.0f, 0);
    // Expected answers come from calling the library directly, so the table checks that each op is
    // routed properly and its operands arrive intact, not that the arithmetic itself is right.
    const std::vector<NumCase> cases = {
        {"from_float", {{"op", "from_float"}, {"a", 12345.0f}}, Number(EndlessFloat(12345.0f))},
        {"from_float zero", {{"op", "from_float"}, {"a", 0}}, Number(EndlessFloat(0.0f))},
        {"add", {{"op", "add"}, {"a", Big(1.5f, 3)}, {"b", Big(2.0f, 2)}}, Number(a + b)},
        {"add loose", {{"op", "add"}, {"a", Big(25.0f, 0)}, {"b", Big(2.0f, 2)}}, Number(loose + b)},
        {"sub", {{"op", "sub"}, {"a", Big(1.5f, 3)}, {"b", Big(2.0f, 2)}}, Number(a - b)},
        {"mul", {{"op", "mul"}, {"a", Big(1.5f, 3)}, {"b", Big(2.0f, 2)}}, Number(a * b)},
        {"mulf", {{"op", "mulf"}, {"a", Big(1.5f, 3)}, {"b", 1.2f}}, Number(a * 1.2f)},
        {"neg", {{"op", "neg"}, {"a", Big(1.5f, 3)}}, Number(-a)},
        {"pow", {{"op", "pow"}, {"a", 1.07f}, {"b", 250}}, Number(EndlessFloat::Pow(1.07f, 250))},
        {"lt big", {{"op", "lt"}, {"a", Big(1.5f, 3)}, {"b", Big(2.0f, 2)}}, {{"bool", a < b}}},
        {"gt big", {{"op", "gt"}, {"a", Big(1.5f, 3)}, {"b", Big(2.0f, 2)}}, {{"bool", a > b}}},
        {"le equal", {{"op", "le"}, {"a", Big(1.5f, 3)}, {"b", Big(1.5f, 3)}}, {{"bool", a <= a}}},
        {"ge big", {{"op", "ge"}, {"a", Big(2.0f, 2)}, {"b", Big(1.5f, 3)}}, {{"bool", b >= a}}},
        // Against a plain float the float is normalised first; against a big number the loose
        // value is compared by exponent, so the two answers differ.
        {"lt float", {{"op", "lt"}, {"a", Big(25.0f, 0)}, {"b", 30.0f}}, {{"bool", loose < 30.0f}}},
        {"lt big loose", {{"op", "lt"}, {"a", Big(25.0f, 0)}, {"b", Big(3.0f, 1)}},
         {{"bool", loose < EndlessFloat::Raw(3.0f, 1)}}},
        {"gt float", {{"op", "gt"}, {"a", Big(1.5f, 3)}, {"b", 1499.0f}}, {{"bool", a > 1499.0f}}},
        {"le float", {{"op", "le"}, {"a", Big(1.5f, 3)}, {"b", 1500.0f}}, {{"bool", a <= 1500.0f}}},
        {"ge float", {{"op", "ge"}, {"a", Big(1.5f, 3)}, {"b", 1501.0f}}, {{"bool", a >= 1501.0f}}},
        {"format", {{"op", "format"}, {"a", Big(2.25f, 31)}}, {{"text", LargeNumber::ToString(EndlessFloat::Raw(2.25f, 31))}}},
        {"format loose", {{"op", "format"}, {"a", Big(25.0f, 0)}}, {{"text", LargeNumber::ToString(loose)}}},
        {"format_double", {{"op", "format_double"}, {"a", 123456789.0}}, {{"text", LargeNumber::ToString(123456789.0)}}},
    };

    TempFolder data;
    DriverProcess game(data.path());
    for (const NumCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The case is const, so a copy takes the "cmd" field.
        json request = c.request;
        request["cmd"] = "num";
        json reply = game.Send(request);
        ASSERT_EQ(reply["ok"], true) << reply;
        // With "ok" checked and removed, what remains can be compared with `expected`, which never
        // holds it.
        reply.erase("ok");
        if (c.expected.contains("value")) {
            // Compared as the float the game holds.
            EXPECT_EQ(reply["value"].get<float>(), c.expected["value"].get<float>());
            EXPECT_EQ(reply["log"], c.expected["log"]);
            EXPECT_EQ(reply["text"], c.expected["text"]);
            // Exactly value, log and text: an extra field in the reply fails here, although the
            // three comparisons above would pass.
            EXPECT_EQ(reply.size(), 3u) << reply;
        } else {
            EXPECT_EQ(reply, c.expected);
        }
    }
    // Spot checks that do not lean on the library: the raw operand reaches the formatter.
    EXPECT_EQ(game.Send({{"cmd", "num"}, {"op", "from_float"}, {"a", 1500}})["log"], 3);
    // 900 against 1000. The mantissas alone, 9 and 1, would give the opposite answer, so the
    // exponents must have arrived and been used.
    EXPECT_EQ(game.Send({{"cmd", "num"}, {"op", "lt"}, {"a", Big(9.0f, 2)}, {"b", Big(1.0f, 3)}})["bool"], true);
}

TEST(NumCommand, BadOperandsAreRefusedAndTheGameKeepsAnswering) {
    // Each request is paired with a piece of the error it must cause, which names the argument at
    // fault. The range cases lie just beyond their types: 5000000000 is above the 32-bit maximum
    // of 2147483647, and 1e39 is above the largest float, about 3.4e38.
    const std::vector<std::pair<json, std::string>> cases = {
        {{{"op", "add"}, {"b", Big(1, 0)}}, "missing argument \"a\""},
        {{{"op", "add"}, {"a", Big(1, 0)}}, "missing argument \"b\""},
        {{{"a", Big(1, 0)}}, "missing argument \"op\""},
        {{{"op", 3}}, "op: expected a string"},
        {{{"op", "add"}, {"a", 5}, {"b", Big(1, 0)}}, "a: expected {\"value\": v, \"log\": l}"},
        {{{"op", "add"}, {"a", {{"value", 1}}}, {"b", Big(1, 0)}}, "a: expected {\"value\": v, \"log\": l}"},
        {{{"op", "add"}, {"a", {{"value", 1}, {"log", 0.5}}}, {"b", Big(1, 0)}}, "a.log: expected a whole number"},
        {{{"op", "add"}, {"a", {{"value", "1"}, {"log", 0}}}, {"b", Big(1, 0)}}, "a.value: expected a number"},
        {{{"op", "add"}, {"a", {{"value", 1}, {"log", 0}, {"sign", 1}}}, {"b", Big(1, 0)}}, "a: unknown field \"sign\""},
        {{{"op", "add"}, {"a", {{"value", 1}, {"log", 5000000000LL}}}, {"b", Big(1, 0)}}, "a.log: expected a 32-bit"},
        {{{"op", "from_float"}, {"a", 1e39}}, "a: expected a number within float range"},
        {{{"op", "mulf"}, {"a", Big(1, 0)}, {"b", Big(1, 0)}}, "b: expected a number"},
        {{{"op", "pow"}, {"a", 2}, {"b", 1.5}}, "b: expected a whole number"},
        {{{"op", "format_double"}, {"a", "12"}}, "a: expected a number"},
        {{{"op", "lt"}, {"a", Big(1, 0)}, {"b", "1"}}, "b: expected {\"value\": v, \"log\": l}"},
        {{{"op", "neg"}, {"a", Big(1, 0)}, {"c", 1}}, "unknown argument \"c\""},
    };
    TempFolder data;
    // One game takes all the bad requests, so if one of them ended it, the sends after it would
    // fail too.
    DriverProcess game(data.path());
    for (const auto& [args, error] : cases) {
        SCOPED_TRACE(args.dump());
        json request = args;
        request["cmd"] = "num";
        const json reply = game.Send(request);
        EXPECT_EQ(reply["ok"], false);
        // A reply with no "error" field gives an empty string here and fails the expectation
        // instead of throwing. The search accepts a longer message around the expected piece.
        EXPECT_NE(reply.value("error", "").find(error), std::string::npos) << reply;
    }
    // An ordinary command still works after the whole run of refusals.
    EXPECT_EQ(game.Send({{"cmd", "state"}})["ok"], true);
}

// A German player reads "1,5 K"; the JSON numbers of the same replies keep ".". The locale is compiled into a folder of the test's own (LOCPATH), so the test
// needs no locale installed on the machine, only the locale sources.
TEST(NumCommand, AmountTextsFollowThePlayersLocaleAndNothingElseDoes) {
    TempFolder locales;
    const std::string compile = "localedef -i de_DE -f UTF-8 " + (locales.path() / "de_DE.UTF-8").string() +
                                " >/dev/null 2>&1";
    // Stopping here keeps a failed locale build from looking like a wrong separator later, and it
    // returns before the environment has been changed.
    ASSERT_EQ(std::system(compile.c_str()), 0) << "localedef could not build de_DE.UTF-8 (package locales)";
    ::setenv("LOCPATH", locales.path().c_str(), 1);
    ::setenv("LC_ALL", "de_DE.UTF-8", 1);
    TempFolder data;
    // Declared outside the block because they are checked after the game has gone.
    json thousands, million, money;
    {
        // The game gets its copy of the environment when it is launched, so both variables are
        // removed straight afterwards. Left set, they would be inherited by games launched from
        // later tests in this process.
        DriverProcess game(data.path());
        ::unsetenv("LOCPATH");
        ::unsetenv("LC_ALL");
        thousands = game.Send({{"cmd", "num"}, {"op", "format"}, {"a", Big(1.5f, 3)}});
        // 1.5 million times 1.5 is 2.25 million. The text is expected to show one decimal, "2,2
        // m", while the value in the same reply stays 2.25.
        million = game.Send({{"cmd", "num"}, {"op", "mulf"}, {"a", Big(1.5f, 6)}, {"b", 1.5}});
        game.ReachMainMenu();
        game.Send({{"cmd", "step"}});
        // 1.25 with log 4 is 12500, which the state should show as "12,5 K".
        game.Send({{"cmd", "debug"}, {"money", {{"value", 1.25}, {"log", 4}}}});
        money = game.Send({{"cmd", "state"}})["money"];
        game.Send({{"cmd", "quit"}});
        EXPECT_NE(game.Log().find("decimal separator \",\""), std::string::npos) << game.Log();
    }
    EXPECT_EQ(thousands["text"], "1,5 K");
    EXPECT_EQ(million["text"], "2,2 m");
    EXPECT_EQ(million["value"].get<float>(), 2.25f);
    EXPECT_EQ(money["text"], "12,5 K");
    EXPECT_EQ(money["value"].get<float>(), 1.25f);
}

}  // namespace
}  // namespace mi::e2e
