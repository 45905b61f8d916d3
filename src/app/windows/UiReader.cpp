/*
 * Reads the keys of one JSON object into typed variables and reports what it cannot use. The typed
 * reads go through Take, which records the key in taken_; the destructor compares that set with
 * the object's keys and logs the leftovers. Only a reference to the node is kept, so the node must
 * outlive the reader. A Read returns true only after writing its output, and on false the output
 * is untouched.
 */
#include "app/windows/UiReader.h"

#include <cmath>

#include "app/windows/UiStyle.h"
#include "platform/engine/Log.h"

namespace mi {

using json = nlohmann::json;

UiReader::UiReader(const json& node, std::string where, const UiStyle* style)
    : node_(node), where_(std::move(where)), style_(style) {}

// A key has to be taken before the reader goes out of scope, or it is logged as unknown. A key
// taken with a wrong type counts as known and gets only its own report.
UiReader::~UiReader() {
    if (!node_.is_object()) return;
    for (auto it = node_.begin(); it != node_.end(); ++it) {
        const std::string& key = it.key();
        if (key.empty() || key[0] == '_' || taken_.count(key) != 0) continue;
        Log::ErrorF(where_, ": unknown key '", key, "' is ignored");
    }
}

// The pointer leads into the node itself, so it is good only while the node lives unchanged. A
// JSON null counts as present and then fails the caller's type check.
const json* UiReader::Take(std::string_view key) {
    if (!node_.is_object()) return nullptr;
    auto it = node_.find(key);
    if (it == node_.end()) return nullptr;
    taken_.emplace(key);
    return &*it;
}

const json* UiReader::TakeObject(std::string_view key) {
    const json* v = Take(key);
    if (v == nullptr || v->is_object()) return v;
    Report(key, "must be an object");
    return nullptr;
}

void UiReader::Report(std::string_view key, std::string_view why) const {
    Log::ErrorF(where_, ": '", key, "' ", why, "; the default is kept");
}

bool UiReader::Read(std::string_view key, bool& out) {
    const json* v = Take(key);
    if (v == nullptr) return false;
    if (!v->is_boolean()) {
        Report(key, "must be true or false");
        return false;
    }
    out = v->get<bool>();
    return true;
}

bool UiReader::Read(std::string_view key, int& out) {
    const json* v = Take(key);
    if (v == nullptr) return false;
    // The range is tested in 64 bits before narrowing, so 5000000000 is refused instead of being
    // cut down to another number. A value written 3.0 is refused too, since the parser stores it
    // as floating point.
    if (!v->is_number_integer() || v->get<int64_t>() < -1000000 || v->get<int64_t>() > 1000000) {
        Report(key, "must be a whole number");
        return false;
    }
    out = v->get<int>();
    return true;
}

bool UiReader::NumberFrom(const json& v, float& out) const {
    if (v.is_number()) {
        const double d = v.get<double>();
        // Layout values are canvas units: far past any screen is a typo, not a layout.
        if (!std::isfinite(d) || std::fabs(d) > 1e6) return false;
        out = static_cast<float>(d);
        return true;
    }
    // A string is only ever a style name, so "12" is looked up as a name and not converted.
    if (v.is_string() && style_ != nullptr) {
        if (std::optional<float> n = style_->Number(v.get<std::string>())) {
            out = *n;
            return true;
        }
    }
    return false;
}

bool UiReader::Read(std::string_view key, float& out) {
    const json* v = Take(key);
    if (v == nullptr) return false;
    if (!NumberFrom(*v, out)) {
        Report(key, "must be a number or the name of a style number");
        return false;
    }
    return true;
}

bool UiReader::Read(std::string_view key, std::string& out) {
    const json* v = Take(key);
    if (v == nullptr) return false;
    if (!v->is_string()) {
        Report(key, "must be a string");
        return false;
    }
    out = v->get<std::string>();
    return true;
}

bool UiReader::Read(std::string_view key, Vec2& out) {
    const json* v = Take(key);
    if (v == nullptr) return false;
    // Filled apart from the output, so a bad y cannot leave a new x beside the old y. The size
    // test comes first and keeps both indexes in range.
    Vec2 value;
    if (!v->is_array() || v->size() != 2 || !NumberFrom((*v)[0], value.x) || !NumberFrom((*v)[1], value.y)) {
        Report(key, "must be [x, y] of numbers or style numbers");
        return false;
    }
    out = value;
    return true;
}

bool UiReader::ReadColor(std::string_view key, Color& out) {
    const json* v = Take(key);
    if (v == nullptr) return false;
    // Stays empty for a value that is no string, so that case shares the report below with bad hex
    // and unknown names.
    std::optional<Color> c;
    if (v->is_string()) {
        c = style_ != nullptr ? style_->ColorOf(v->get<std::string>()) : UiStyle::ParseHex(v->get<std::string>());
    }
    if (!c) {
        Report(key, "must be \"#RRGGBB\", \"#RRGGBBAA\" or a style colour");
        return false;
    }
    out = *c;
    return true;
}

}  // namespace mi
