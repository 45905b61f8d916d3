/*
 * Reads typed values out of a parsed JSON tree and logs whatever does not fit. Each Read looks its
 * key up through Take, which also notes the key as asked for, then checks the JSON type and writes
 * to `out` only once the check has passed. Child and Children return further readers whose paths
 * extend their parent's. The destructor compares the object's keys with the noted ones, so a
 * reader must stay alive until its last read. Readers keep plain pointers into the tree, which has
 * to outlive them.
 */
#include "app/scene/ConfigReader.h"

#include <cmath>
#include <limits>
#include <utility>

#include "platform/engine/Log.h"

namespace mi {
namespace {

using json = nlohmann::json;

// The article is part of the text because it lands straight after "found" in a message: "expected
// a bool, found a string".
const char* TypeOf(const json& v) {
    switch (v.type()) {
        case json::value_t::null:
            return "null";
        case json::value_t::boolean:
            return "a bool";
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
            return "a whole number";
        case json::value_t::number_float:
            return "a number";
        case json::value_t::string:
            return "a string";
        case json::value_t::array:
            return "a list";
        case json::value_t::object:
            return "an object";
        default:
            return "something else";
    }
}

// Goes by how the value was stored, so 5.0 is refused: JSON keeps it as a float although its value
// is whole.
bool IsInteger(const json& v) {
    if (v.is_number_integer() || v.is_number_unsigned()) {
        // Wider than 32 bits does not fit any field of the scene.
        const auto i = v.get<int64_t>();
        // Unsigned values are compared as unsigned, because one above the int64 range would not
        // survive the conversion in `i`. 2147483647 passes and 2147483648 does not.
        return v.is_number_unsigned()
                   ? v.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())
                   : i >= std::numeric_limits<int32_t>::min() && i <= std::numeric_limits<int32_t>::max();
    }
    return false;
}

// Whole numbers pass as well, so a file may write 3 for a float or double field.
bool IsFiniteNumber(const json& v) { return v.is_number() && std::isfinite(v.get<double>()); }
// A number a float field can hold: 1e300 would become infinity in it.
bool IsFloat(const json& v) { return IsFiniteNumber(v) && std::isfinite(static_cast<float>(v.get<double>())); }

// Collects into a local list and moves it to `out` only at the end. With [1, 2, "x"] the third
// item fails the check and `out` still holds what it had. An empty array passes and replaces the
// default with an empty list.
template <class T, class Check, class Get>
bool ReadList(const json& v, std::vector<T>& out, Check check, Get get) {
    if (!v.is_array()) return false;
    std::vector<T> values;
    values.reserve(v.size());
    for (const json& item : v) {
        if (!check(item)) return false;
        values.push_back(get(item));
    }
    out = std::move(values);
    return true;
}

}  // namespace

ConfigReader::ConfigReader(const json* node, std::string path) : node_(node), path_(std::move(path)) {
    // Dropping the node after the message makes this reader act like one for a missing section:
    // later reads find nothing and the destructor stays quiet, so the mistake is logged once.
    if (node_ != nullptr && !node_->is_object()) {
        Log::ErrorF(path_, ": expected an object, found ", TypeOf(*node_), "; using the defaults");
        node_ = nullptr;
    }
}

ConfigReader::ConfigReader(ConfigReader&& other) noexcept
    : node_(other.node_),
      path_(std::move(other.path_)),
      read_(std::move(other.read_)),
      active_(other.active_) {
    // Only the reader that took over the state may report unread keys. Otherwise the emptied one
    // would find nothing in its `read_` and report every key as unknown.
    other.active_ = false;
}

ConfigReader::~ConfigReader() {
    if (!active_ || node_ == nullptr) return;
    for (const auto& [key, value] : node_->items()) {
        // An empty key is tested first, since it has no first character to compare; it is then
        // reported like other unread keys.
        if (!key.empty() && key[0] == '_') continue;
        if (read_.count(key) == 0) Log::ErrorF(PathOf(key), ": unknown key, ignored");
    }
}

// Path "balance" and key "moneyCoaf" give "balance.moneyCoaf"; with an empty path the key stands
// alone, without a leading dot.
std::string ConfigReader::PathOf(std::string_view key) const {
    std::string p = path_;
    if (!p.empty()) p += '.';
    p += key;
    return p;
}

// Does not count as reading: a key that is only tested here is still reported as unknown by the
// destructor.
bool ConfigReader::Has(std::string_view key) const {
    return node_ != nullptr && node_->contains(std::string(key));
}

const json* ConfigReader::Take(std::string_view key) {
    if (node_ == nullptr) return nullptr;
    auto it = node_->find(std::string(key));
    if (it == node_->end()) return nullptr;
    // Noted before the caller checks the type, so a value of the wrong type gets its own message
    // and is not reported again as an unknown key.
    read_.emplace(key);
    return &*it;
}

void ConfigReader::ReportWrongType(std::string_view key, std::string_view expected, const json& found) const {
    Log::ErrorF(PathOf(key), ": expected ", expected, ", found ", TypeOf(found), "; keeping the default");
}

void ConfigReader::ReportInvalid(std::string_view key, std::string_view why) const {
    Log::ErrorF(PathOf(key), ": ", why, "; keeping the default");
}

ConfigReader ConfigReader::Child(std::string_view key) {
    const json* v = Take(key);
    if (v != nullptr && !v->is_object()) {
        ReportWrongType(key, "an object", *v);
        // A null node keeps the constructor from logging the same mistake a second time.
        v = nullptr;
    }
    return ConfigReader(v, PathOf(key));
}

std::vector<ConfigReader> ConfigReader::Children(std::string_view key) {
    std::vector<ConfigReader> out;
    const json* v = Take(key);
    if (v == nullptr) return out;
    if (!v->is_array()) {
        ReportWrongType(key, "a list of objects", *v);
        return out;
    }
    out.reserve(v->size());
    for (size_t i = 0; i < v->size(); ++i) {
        // An element that is not an object is reported by the constructor under its index, as in
        // "giftKinds[2]", and still takes its place as an empty reader. Positions in the result
        // therefore match those in the file.
        out.emplace_back(&(*v)[i], PathOf(key) + "[" + std::to_string(i) + "]");
    }
    return out;
}

bool ConfigReader::Read(std::string_view key, bool& out) {
    const json* v = Take(key);
    if (v == nullptr) return false;
    if (!v->is_boolean()) {
        ReportWrongType(key, "a bool", *v);
        return false;
    }
    out = v->get<bool>();
    return true;
}

bool ConfigReader::Read(std::string_view key, int32_t& out) {
    const json* v = Take(key);
    if (v == nullptr) return false;
    if (!IsInteger(*v)) {
        ReportWrongType(key, "a whole number", *v);
        return false;
    }
    out = v->get<int32_t>();
    return true;
}

bool ConfigReader::Read(std::string_view key, float& out) {
    const json* v = Take(key);
    if (v == nullptr) return false;
    if (!IsFiniteNumber(*v)) {
        ReportWrongType(key, "a number", *v);
        return false;
    }
    // Kept apart from the check above so the message fits the cause: 1e300 is a proper number, but
    // it is infinite once narrowed to float.
    if (!IsFloat(*v)) {
        ReportInvalid(key, v->dump() + " is too large a number for its field");
        return false;
    }
    out = v->get<float>();
    return true;
}

bool ConfigReader::Read(std::string_view key, double& out) {
    const json* v = Take(key);
    if (v == nullptr) return false;
    if (!IsFiniteNumber(*v)) {
        ReportWrongType(key, "a number", *v);
        return false;
    }
    out = v->get<double>();
    return true;
}

bool ConfigReader::Read(std::string_view key, std::string& out) {
    const json* v = Take(key);
    if (v == nullptr) return false;
    if (!v->is_string()) {
        ReportWrongType(key, "a string", *v);
        return false;
    }
    out = v->get<std::string>();
    return true;
}

bool ConfigReader::Read(std::string_view key, Vec2& out) {
    const json* v = Take(key);
    if (v == nullptr) return false;
    // A local list, because the length is known only after the elements are read: [1, 2, 3] reads
    // well as floats but must not reach `out`.
    std::vector<float> xy;
    if (!ReadList(*v, xy, IsFloat, [](const json& j) { return j.get<float>(); }) || xy.size() != 2) {
        ReportWrongType(key, "a list of two numbers", *v);
        return false;
    }
    out = {xy[0], xy[1]};
    return true;
}

bool ConfigReader::Read(std::string_view key, Vec3& out) {
    const json* v = Take(key);
    if (v == nullptr) return false;
    std::vector<float> xyz;
    if (!ReadList(*v, xyz, IsFloat, [](const json& j) { return j.get<float>(); }) || xyz.size() != 3) {
        ReportWrongType(key, "a list of three numbers", *v);
        return false;
    }
    out = {xyz[0], xyz[1], xyz[2]};
    return true;
}

bool ConfigReader::Read(std::string_view key, std::vector<int32_t>& out) {
    const json* v = Take(key);
    if (v == nullptr) return false;
    if (!ReadList(*v, out, IsInteger, [](const json& j) { return j.get<int32_t>(); })) {
        ReportWrongType(key, "a list of whole numbers", *v);
        return false;
    }
    return true;
}

bool ConfigReader::Read(std::string_view key, std::vector<Vec2>& out) {
    const json* v = Take(key);
    if (v == nullptr) return false;
    auto isPoint = [](const json& j) {
        // The order matters: j[0] and j[1] are looked at only once the item is known to be an
        // array of two.
        return j.is_array() && j.size() == 2 && IsFloat(j[0]) && IsFloat(j[1]);
    };
    if (!ReadList(*v, out, isPoint, [](const json& j) { return Vec2{j[0].get<float>(), j[1].get<float>()}; })) {
        ReportWrongType(key, "a list of [x, y] points", *v);
        return false;
    }
    return true;
}

bool ConfigReader::Read(std::string_view key, std::vector<float>& out) {
    const json* v = Take(key);
    if (v == nullptr) return false;
    if (!ReadList(*v, out, IsFloat, [](const json& j) { return j.get<float>(); })) {
        ReportWrongType(key, "a list of numbers", *v);
        return false;
    }
    return true;
}

bool ConfigReader::Read(std::string_view key, std::vector<std::string>& out) {
    const json* v = Take(key);
    if (v == nullptr) return false;
    if (!ReadList(
            *v, out, [](const json& j) { return j.is_string(); },
            [](const json& j) { return j.get<std::string>(); })) {
        ReportWrongType(key, "a list of strings", *v);
        return false;
    }
    return true;
}

}  // namespace mi
