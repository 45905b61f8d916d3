#pragma once
// What a driver command is: a name, the arguments it accepts and a handler that runs it
// against the session and returns the fields of its reply. A handler that cannot do what
// was asked throws CommandError; its reason becomes the reply's "error".

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/FixedStepLoop.h"

namespace mi {
class Application;
}

namespace mi::driver {

using json = nlohmann::json;

struct CommandError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The arguments of one request, read with their types checked. Every failed read throws
// CommandError naming the key and what was expected.
class Args {
public:
    explicit Args(const json& request) : request_(request) {}

    bool Has(std::string_view key) const { return Find(key) != nullptr; }
    const json& raw() const { return request_; }

    // A key that must be there.
    bool Bool(std::string_view key) const { return AsBool(key, Required(key)); }
    double Number(std::string_view key) const { return AsNumber(key, Required(key)); }
    int64_t Integer(std::string_view key) const { return AsInteger(key, Required(key)); }
    std::string String(std::string_view key) const { return AsString(key, Required(key)); }
    const json& Value(std::string_view key) const { return Required(key); }

    // A key that may be left out.
    std::optional<bool> OptionalBool(std::string_view key) const;
    std::optional<double> OptionalNumber(std::string_view key) const;
    std::optional<int64_t> OptionalInteger(std::string_view key) const;

    // The same checks on a value already in hand (an element of an array, a nested field);
    // `what` names it in the error.
    static bool AsBool(std::string_view what, const json& v);
    // Any finite JSON number.
    static double AsNumber(std::string_view what, const json& v);
    // A whole number; 3.0 counts, 3.5 does not.
    static int64_t AsInteger(std::string_view what, const json& v);
    static std::string AsString(std::string_view what, const json& v);

private:
    const json* Find(std::string_view key) const;
    const json& Required(std::string_view key) const;

    const json& request_;
};

// What the commands act on: the application, whose launches restart and crash replace,
// and the fixed-step loop with its sticky frame time.
struct Session {
    explicit Session(Application& application) : app(application), loop(application) {}

    Application& app;
    FixedStepLoop loop;
    bool quit = false;  // set by "quit": the reply goes out, then the process ends
};

using Handler = std::function<json(Session&, const Args&)>;

struct Command {
    std::string name;
    // Every key the command reads besides "cmd"; any other key is refused, so a misspelt
    // argument cannot silently fall back to its default.
    std::vector<std::string> args;
    Handler handler;
};

}  // namespace mi::driver
