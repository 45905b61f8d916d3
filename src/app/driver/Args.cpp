#include "app/driver/Command.h"

#include <cmath>
#include <limits>

namespace mi::driver {
namespace {

constexpr size_t kShownLength = 40;
constexpr int kShownDepth = 4;

// Writes v as JSON text until the text is long enough to be cut, and nests no deeper than
// kShownDepth, so a value nested a hundred thousand levels deep cannot exhaust the stack.
void AppendShown(std::string& out, const json& v, int depth) {
    if (out.size() > kShownLength) return;
    if (!v.is_structured()) {
        out += v.dump(-1, ' ', false, json::error_handler_t::replace);
        return;
    }
    const bool array = v.is_array();
    out += array ? '[' : '{';
    if (depth >= kShownDepth && !v.empty()) {
        out += "...";
    } else {
        bool first = true;
        for (auto it = v.begin(); it != v.end() && out.size() <= kShownLength; ++it) {
            if (!first) out += ',';
            first = false;
            if (!array) out += json(it.key()).dump(-1, ' ', false, json::error_handler_t::replace) + ':';
            AppendShown(out, it.value(), depth + 1);
        }
    }
    out += array ? ']' : '}';
}

// The offending value as it was sent, cut short so a huge array cannot flood the reply.
std::string Shown(const json& v) {
    std::string text;
    AppendShown(text, v, 0);
    if (text.size() > kShownLength) text = text.substr(0, kShownLength - 3) + "...";
    return text;
}

[[noreturn]] void Expected(std::string_view what, std::string_view expected, const json& v) {
    throw CommandError(std::string(what) + ": expected " + std::string(expected) + ", got " + Shown(v));
}

}  // namespace

const json* Args::Find(std::string_view key) const {
    if (!request_.is_object()) return nullptr;
    auto it = request_.find(key);
    return it == request_.end() ? nullptr : &*it;
}

const json& Args::Required(std::string_view key) const {
    const json* v = Find(key);
    if (v == nullptr) throw CommandError("missing argument \"" + std::string(key) + "\"");
    return *v;
}

std::optional<bool> Args::OptionalBool(std::string_view key) const {
    const json* v = Find(key);
    return v ? std::optional<bool>(AsBool(key, *v)) : std::nullopt;
}

std::optional<double> Args::OptionalNumber(std::string_view key) const {
    const json* v = Find(key);
    return v ? std::optional<double>(AsNumber(key, *v)) : std::nullopt;
}

std::optional<int64_t> Args::OptionalInteger(std::string_view key) const {
    const json* v = Find(key);
    return v ? std::optional<int64_t>(AsInteger(key, *v)) : std::nullopt;
}

bool Args::AsBool(std::string_view what, const json& v) {
    if (!v.is_boolean()) Expected(what, "true or false", v);
    return v.get<bool>();
}

double Args::AsNumber(std::string_view what, const json& v) {
    if (!v.is_number()) Expected(what, "a number", v);
    const double d = v.get<double>();
    // Whole numbers beyond the double range cannot happen in JSON text, but floats can
    // overflow to infinity while parsing ("1e999").
    if (!std::isfinite(d)) Expected(what, "a finite number", v);
    return d;
}

int64_t Args::AsInteger(std::string_view what, const json& v) {
    if (v.is_number_unsigned()) {
        const uint64_t u = v.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) Expected(what, "a smaller whole number", v);
        return static_cast<int64_t>(u);
    }
    if (v.is_number_integer()) return v.get<int64_t>();
    if (v.is_number_float()) {
        const double d = v.get<double>();
        // 2^63 is the first double past the int64 range.
        if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9.2233720368547758e18) {
            return static_cast<int64_t>(d);
        }
    }
    Expected(what, "a whole number", v);
}

std::string Args::AsString(std::string_view what, const json& v) {
    if (!v.is_string()) Expected(what, "a string", v);
    return v.get<std::string>();
}

}  // namespace mi::driver
