// num: the big-number calculator, so the number rules can be checked from outside the game
// against another implementation.

#include <cfloat>
#include <climits>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "app/driver/Command.h"
#include "numbers/EndlessFloat.h"
#include "numbers/LargeNumber.h"

namespace mi::driver {
namespace {

// The range is checked before the cast, because converting a double beyond float's range is
// undefined behaviour.
float AsFloat(std::string_view what, const json& v) {
    const double d = Args::AsNumber(what, v);
    if (std::fabs(d) > FLT_MAX) throw CommandError(std::string(what) + ": expected a number within float range");
    return static_cast<float>(d);
}

// {"value": v, "log": l}, taken exactly as sent: no renormalising.
EndlessFloat AsBig(std::string_view what, const json& v) {
    const std::string name(what);
    if (!v.is_object()) throw CommandError(name + ": expected {\"value\": v, \"log\": l}");
    for (const auto& [key, unused] : v.items()) {
        if (key != "value" && key != "log") throw CommandError(name + ": unknown field \"" + key + "\"");
    }
    // Both fields are required; a missing log is refused, not taken as 0.
    if (!v.contains("value") || !v.contains("log")) throw CommandError(name + ": expected {\"value\": v, \"log\": l}");
    const float value = AsFloat(name + ".value", v["value"]);
    // Read as 64 bits first, so a log outside 32 bits is refused here instead of wrapping in the
    // cast below.
    const int64_t log = Args::AsInteger(name + ".log", v["log"]);
    if (log < INT32_MIN || log > INT32_MAX) throw CommandError(name + ".log: expected a 32-bit whole number");
    return EndlessFloat::Raw(value, static_cast<int32_t>(log));
}

// Gives the stored pair beside the formatted text, so a client can compare the exact result and
// not just its rounded display.
json Number(const EndlessFloat& n) {
    return {{"value", n.value}, {"log", n.log}, {"text", LargeNumber::ToString(n)}};
}

// Operands are read only when an op asks for them, so "neg" works without a "b" while "add"
// without one is refused.
EndlessFloat A(const Args& args) { return AsBig("a", args.Value("a")); }
EndlessFloat B(const Args& args) { return AsBig("b", args.Value("b")); }

// The right side of a comparison is a big number or a plain float; each has its own rule.
template <class Compare>
json Comparison(const Args& args, Compare compare) {
    // The JSON type of "b" picks the overload: 5 is compared as a float, {"value": 5, "log": 0} as
    // a big number. That is why the lambdas in the table take their right side as const auto&: one
    // lambda has to accept both types.
    const EndlessFloat a = A(args);
    const json& b = args.Value("b");
    const bool result = b.is_number() ? compare(a, AsFloat("b", b)) : compare(a, AsBig("b", b));
    return {{"bool", result}};
}

struct Op {
    const char* name;
    std::function<json(const Args&)> run;
};

// Built once, on the first call. Each entry reads and checks its own operands, so a new op needs
// only a line here; names must be unique, since Num runs the first match.
const std::vector<Op>& Ops() {
    static const std::vector<Op> ops = {
        {"from_float", [](const Args& a) { return Number(EndlessFloat(AsFloat("a", a.Value("a")))); }},
        {"add", [](const Args& a) { return Number(A(a) + B(a)); }},
        {"sub", [](const Args& a) { return Number(A(a) - B(a)); }},
        {"mul", [](const Args& a) { return Number(A(a) * B(a)); }},
        {"mulf", [](const Args& a) { return Number(A(a) * AsFloat("b", a.Value("b"))); }},
        {"neg", [](const Args& a) { return Number(-A(a)); }},
        {"pow", [](const Args& a) {
             // Here "a" is a plain float, not a value and log pair, and "b" is a whole number: 3.0
             // is accepted, 3.5 refused. The range check protects the cast to int.
             const int64_t exponent = a.Integer("b");
             if (exponent < INT_MIN || exponent > INT_MAX) throw CommandError("b: expected a 32-bit whole number");
             return Number(EndlessFloat::Pow(AsFloat("a", a.Value("a")), static_cast<int>(exponent)));
         }},
        {"lt", [](const Args& a) { return Comparison(a, [](const EndlessFloat& l, const auto& r) { return l < r; }); }},
        {"gt", [](const Args& a) { return Comparison(a, [](const EndlessFloat& l, const auto& r) { return l > r; }); }},
        {"le", [](const Args& a) { return Comparison(a, [](const EndlessFloat& l, const auto& r) { return l <= r; }); }},
        {"ge", [](const Args& a) { return Comparison(a, [](const EndlessFloat& l, const auto& r) { return l >= r; }); }},
        {"format", [](const Args& a) { return json{{"text", LargeNumber::ToString(A(a))}}; }},
        {"format_double", [](const Args& a) { return json{{"text", LargeNumber::ToString(a.Number("a"))}}; }},
    };
    return ops;
}

}  // namespace

// An operand error thrown inside run passes straight through, so the driver reports it the same
// way as an unknown op, with the command's name in front.
json Num(Session&, const Args& args) {
    const std::string op = args.String("op");
    for (const Op& o : Ops()) {
        if (op == o.name) return o.run(args);
    }
    throw CommandError("unknown op \"" + op + "\"");
}

}  // namespace mi::driver
