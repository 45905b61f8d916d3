// The driver's command parser: any line gets exactly one reply, a JSON object with "ok" and,
// when refused, an "error". Every command of the real table is reachable by name with its
// real argument list; "num" runs for real (it touches no game), the others read their
// arguments through every typed reader instead of acting on a game that is not running.

#include <string>
#include <vector>

#include "app/Application.h"
#include "app/driver/Driver.h"
#include "fuzz/FuzzSupport.h"

namespace mi::driver {
json Num(Session&, const Args&);  // NumCommand.cpp
}

namespace {

using namespace mi::driver;

json ReadEveryWay(Session&, const Args& args) {
    for (const auto& [key, value] : args.raw().items()) {
        if (key == "cmd") continue;
        for (int way = 0; way < 4; ++way) {
            try {
                switch (way) {
                    case 0: (void)Args::AsBool(key, value); break;
                    case 1: (void)Args::AsNumber(key, value); break;
                    case 2: (void)Args::AsInteger(key, value); break;
                    default: (void)Args::AsString(key, value); break;
                }
            } catch (const CommandError&) {
            }
        }
    }
    return json::object();
}

std::vector<Command> FuzzCommands() {
    std::vector<Command> commands;
    for (const Command& real : DriverCommands()) {
        commands.push_back({real.name, real.args, real.name == "num" ? Handler(Num) : Handler(ReadEveryWay)});
    }
    return commands;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    mi::fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static mi::Application app({});
    static Session session(app);
    static Driver driver(session, FuzzCommands());
    const std::string reply = driver.Handle(mi::fuzz::Bytes(data, size));
    mi::fuzz::Require(reply.find('\n') == std::string::npos, "a reply is one line");
    const json parsed = json::parse(reply, nullptr, false);
    mi::fuzz::Require(parsed.is_object() && parsed.contains("ok") && parsed["ok"].is_boolean(), "a reply has ok");
    mi::fuzz::Require(parsed["ok"] == true || parsed.contains("error"), "a refusal says why");
    mi::Log::ClearErrors();
    return 0;
}
