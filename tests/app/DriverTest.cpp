// The dispatcher of the automation protocol, with a table of test commands: what a request
// must look like, and that every request, good or bad, gets exactly one one-line reply.

#include <gtest/gtest.h>

#include "app/Application.h"
#include <set>

#include "app/driver/Driver.h"
#include "app/driver/Snapshot.h"
#include "platform/engine/Log.h"

namespace mi::driver {
namespace {

// Feeds request lines to a Driver built over a small table of test commands and checks the
// replies. Reply passes a line to Handle, requires text without a line break and parses it, so
// tests can compare whole JSON objects. The commands cover a handler that reads an argument, one
// that refuses, one that throws something unexpected and one that returns null. The members are
// declared in the order they depend on each other: the session takes the application and the
// driver takes the session.
class DriverDispatch : public testing::Test {
protected:
    DriverDispatch()
        : app_({}),
          session_(app_),
          driver_(session_, {
                                {"echo", {"x", "y"}, [this](Session&, const Args& a) {
                                     // Throws for a missing or ill-typed x before the counter
                                     // moves. The table allows y as well, but the handler never
                                     // reads it.
                                     const int64_t x = a.Integer("x");
                                     ++calls_;  // only once the arguments passed
                                     return json{{"x", x}};
                                 }},
                                {"refuse", {}, [](Session&, const Args&) -> json { throw CommandError("not now"); }},
                                {"break", {}, [](Session&, const Args&) -> json { throw std::logic_error("bug"); }},
                                {"nothing", {}, [](Session&, const Args&) { return json(); }},
                            }) {
        Log::SetQuiet(true);
        // The error log is shared by the whole process, so lines left by an earlier test would
        // spoil the checks that it is empty or holds one line.
        Log::ClearErrors();
    }
    ~DriverDispatch() override { Log::SetQuiet(false); }

    json Reply(std::string_view line) {
        const std::string text = driver_.Handle(line);
        EXPECT_EQ(text.find('\n'), std::string::npos) << "a reply is one line";
        return json::parse(text);
    }

    Application app_;  // never launched: the test commands do not touch it
    Session session_;
    Driver driver_;
    int calls_ = 0;
};

TEST_F(DriverDispatch, RequestsThatAreNotCommandsAreRefused) {
    // The rows go from the outside in: the text must parse, be an object, carry a string cmd, name
    // a known command in its exact case and use known arguments. The last three are refusals
    // thrown by the handler itself, which the driver prefixes with the command's name.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "malformed JSON"},
        {"{", "malformed JSON"},
        {"{\"cmd\":\"echo\"} trailing", "malformed JSON"},
        {"\"echo\"", "expected a JSON object, got string"},
        {"null", "expected a JSON object, got null"},
        {"{}", "missing \"cmd\""},
        {"{\"cmd\":null}", "\"cmd\" must be a string"},
        {"{\"cmd\":\"Echo\",\"x\":1}", "unknown command \"Echo\""},
        {"{\"cmd\":\"echo\",\"x\":1,\"z\":2}", "echo: unknown argument \"z\""},
        {"{\"cmd\":\"echo\",\"x\":\"1\"}", "echo: x: expected a whole number, got \"1\""},
        {"{\"cmd\":\"echo\"}", "echo: missing argument \"x\""},
        {"{\"cmd\":\"refuse\"}", "refuse: not now"},
    };
    for (const auto& [line, error] : cases) {
        SCOPED_TRACE(line);
        EXPECT_EQ(Reply(line), json({{"ok", false}, {"error", error}}));
    }
    EXPECT_EQ(calls_, 0) << "no refused request takes effect";
    EXPECT_TRUE(Log::Errors().empty()) << "a bad request is the client's fault, not an error of the game";
}

TEST_F(DriverDispatch, AFaultInsideAHandlerIsRefusedAndLogged) {
    // A logic_error is not a CommandError, so the reply says "break failed" instead of "break:",
    // and the fault is logged as well. The echo request below shows that the driver goes on
    // serving afterwards.
    EXPECT_EQ(Reply(R"({"cmd":"break"})"), json({{"ok", false}, {"error", "break failed: bug"}}));
    ASSERT_EQ(Log::Errors().size(), 1u);
    EXPECT_NE(Log::Errors()[0].find("bug"), std::string::npos);
    EXPECT_EQ(Reply(R"({"cmd":"echo","x":2})")["ok"], true);
}

TEST_F(DriverDispatch, RepliesCarryOkAndTheHandlersFields) {
    EXPECT_EQ(Reply(R"({"cmd":"echo","x":7,"y":"ignored"})"), json({{"ok", true}, {"x", 7}}));
    // A handler that returns null adds no fields, so the reply holds ok alone.
    EXPECT_EQ(Reply(R"({"cmd":"nothing"})"), json({{"ok", true}}));
    EXPECT_EQ(calls_, 1);
}

TEST_F(DriverDispatch, TextThatIsNotUtf8CannotBreakAReply) {
    // The bytes FF and FE never occur in UTF-8, and the json library by default throws when asked
    // to write such a string. The reply has to get past that and still parse.
    Log::Error("bad bytes \xff\xfe here");
    Driver driver(session_, {{"errors", {}, [](Session&, const Args&) { return json{{"log", Log::Errors()}}; }}});
    const std::string text = driver.Handle(R"({"cmd":"errors"})");
    const json reply = json::parse(text);
    EXPECT_EQ(reply["ok"], true);
    // Looks for the readable part only, so the test does not fix what the bad bytes turn into.
    EXPECT_NE(reply["log"][0].get<std::string>().find("bad bytes"), std::string::npos);
}

// Other subsystems add their lines to these tables; a second line with the same name would
// silently never run (the first wins), so names must stay unique.
TEST(DriverTable, CommandNamesAndSnapshotKeysAreUnique) {
    std::set<std::string> names;
    // insert reports false in second when the name is already in the set, and the message then
    // shows which name is repeated.
    for (const Command& c : DriverCommands()) EXPECT_TRUE(names.insert(c.name).second) << c.name;
    std::set<std::string> keys;
    for (const SnapshotKey& k : SnapshotKeys()) EXPECT_TRUE(keys.insert(k.key).second) << k.key;
}

}  // namespace
}  // namespace mi::driver
