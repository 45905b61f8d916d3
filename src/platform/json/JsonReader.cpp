/*
 * Reads typed values out of one parsed JSON object and logs what it refuses. A Read overload goes
 * through ReadValue, which marks the key with Take, picks the Convert overload for the field's
 * type and turns its Verdict into a log line worded by the voice. Readers for nested objects share
 * the voice and names and point into the same document, so document, voice and resolver must
 * outlive them all. The keys marked as read are compared with the object's own keys in the
 * destructor, so an unknown key is reported only when its reader dies.
 */
#include "platform/json/JsonReader.h"

#include <cfloat>
#include <cmath>
#include <limits>

#include "platform/engine/Log.h"
#include "platform/json/HexColor.h"
#include "platform/json/NameResolver.h"

namespace mi {
namespace {

using json = nlohmann::json;

// A conversion writes its `out` only on Ok. ReadValue relies on this: after a refusal it prints
// `out` as the value that is kept.
enum class Verdict { Ok, WrongType, TooLarge };

// What the conversions need to know of the reader.
struct Context {
    const JsonVoice& voice;
    // May be null; text is then refused for number fields, and colours must be written in hex.
    const NameResolver* names;
};

Verdict Convert(const json& v, bool& out, const Context&) {
    if (!v.is_boolean()) return Verdict::WrongType;
    out = v.get<bool>();
    return Verdict::Ok;
}

Verdict Convert(const json& v, int32_t& out, const Context& c) {
    // The voice may allow less than an int32 holds (the window files: a million either way).
    const double largest = std::min(c.voice.Largest(), static_cast<double>(std::numeric_limits<int32_t>::max()));
    const double least = std::max(-c.voice.Largest(), static_cast<double>(std::numeric_limits<int32_t>::min()));
    // is_number_integer() is true for unsigned values too, so this branch has to come first:
    // 18446744073709551615 fetched as int64_t would turn into -1 and could pass the range check.
    if (v.is_number_unsigned()) {
        if (static_cast<double>(v.get<uint64_t>()) > largest) return Verdict::TooLarge;
        out = static_cast<int32_t>(v.get<uint64_t>());
        return Verdict::Ok;
    }
    if (v.is_number_integer()) {
        const auto i = v.get<int64_t>();
        if (static_cast<double>(i) > largest || static_cast<double>(i) < least) return Verdict::TooLarge;
        out = static_cast<int32_t>(i);
        return Verdict::Ok;
    }
    if (v.is_number_float() && c.voice.TakesFractionsAsWhole()) {
        const double d = v.get<double>();
        // The range is checked before the cast because casting a double that int32_t cannot hold
        // is undefined. The cast drops the fraction towards zero, so 2.7 gives 2 and -2.7 gives
        // -2.
        if (!std::isfinite(d) || d > largest || d < least) return Verdict::TooLarge;
        out = static_cast<int32_t>(d);
        return Verdict::Ok;
    }
    return Verdict::WrongType;
}

// A number within what a float holds and the voice allows, or a name the resolver knows.
Verdict ConvertFloat(const json& v, float& out, const Context& c) {
    if (v.is_number()) {
        const double d = v.get<double>();
        if (!std::isfinite(d)) return Verdict::WrongType;
        // The smaller limit wins: 1e39 is refused under any voice because it exceeds FLT_MAX
        // (about 3.4e38), and a voice with a lower limit refuses numbers a float could hold.
        if (std::fabs(d) > std::min(c.voice.Largest(), static_cast<double>(FLT_MAX))) return Verdict::TooLarge;
        out = static_cast<float>(d);
        return Verdict::Ok;
    }
    if (v.is_string() && c.names != nullptr) {
        // A name the resolver does not know falls through to WrongType, so a misspelt name is
        // reported as a string found where a number was expected.
        if (std::optional<float> named = c.names->NumberNamed(v.get<std::string>())) {
            out = *named;
            return Verdict::Ok;
        }
    }
    return Verdict::WrongType;
}

Verdict Convert(const json& v, float& out, const Context& c) { return ConvertFloat(v, out, c); }

Verdict Convert(const json& v, double& out, const Context& c) {
    if (!v.is_number()) return Verdict::WrongType;
    const double d = v.get<double>();
    if (!std::isfinite(d)) return Verdict::WrongType;
    if (std::fabs(d) > c.voice.Largest()) return Verdict::TooLarge;
    out = d;
    return Verdict::Ok;
}

Verdict Convert(const json& v, std::string& out, const Context&) {
    if (!v.is_string()) return Verdict::WrongType;
    out = v.get<std::string>();
    return Verdict::Ok;
}

// Inside a point or a list a number too large for its field makes the whole value unreadable.
bool Element(const json& v, float& out, const Context& c) { return ConvertFloat(v, out, c) == Verdict::Ok; }

Verdict Convert(const json& v, Vec2& out, const Context& c) {
    // Filled aside and copied at the end, so [1, "x"] does not leave a new x beside the old y. The
    // size test comes before the indexing, which needs both elements to exist.
    Vec2 p;
    if (!v.is_array() || v.size() != 2 || !Element(v[0], p.x, c) || !Element(v[1], p.y, c)) return Verdict::WrongType;
    out = p;
    return Verdict::Ok;
}

Verdict Convert(const json& v, Vec3& out, const Context& c) {
    Vec3 p;
    if (!v.is_array() || v.size() != 3 || !Element(v[0], p.x, c) || !Element(v[1], p.y, c) || !Element(v[2], p.z, c))
        return Verdict::WrongType;
    out = p;
    return Verdict::Ok;
}

Verdict Convert(const json& v, Color& out, const Context& c) {
    if (!v.is_string()) return Verdict::WrongType;
    const std::string& text = v.get_ref<const std::string&>();
    std::optional<Color> color;
    // The first character decides the route: text starting with '#' is parsed as hex and never
    // offered to the resolver, even when the parse fails.
    if (!text.empty() && text[0] == '#') {
        color = ParseHexColor(text);
    } else if (c.names != nullptr) {
        color = c.names->ColorNamed(text);
    }
    if (!color) return Verdict::WrongType;
    out = *color;
    return Verdict::Ok;
}

// Builds the new list aside and moves it into `out` only when `one` has accepted every element. An
// empty JSON list is accepted and replaces the default with an empty list; limits on length are
// left to the caller.
template <class T, class One>
Verdict ConvertList(const json& v, std::vector<T>& out, One one) {
    if (!v.is_array()) return Verdict::WrongType;
    std::vector<T> values;
    values.reserve(v.size());
    for (const json& item : v) {
        T value{};
        if (!one(item, value)) return Verdict::WrongType;
        values.push_back(std::move(value));
    }
    out = std::move(values);
    return Verdict::Ok;
}

Verdict Convert(const json& v, std::vector<int32_t>& out, const Context& c) {
    return ConvertList(v, out, [&c](const json& j, int32_t& i) { return Convert(j, i, c) == Verdict::Ok; });
}
Verdict Convert(const json& v, std::vector<float>& out, const Context& c) {
    return ConvertList(v, out, [&c](const json& j, float& f) { return Element(j, f, c); });
}
Verdict Convert(const json& v, std::vector<Vec2>& out, const Context& c) {
    return ConvertList(v, out, [&c](const json& j, Vec2& p) { return Convert(j, p, c) == Verdict::Ok; });
}
Verdict Convert(const json& v, std::vector<std::string>& out, const Context& c) {
    return ConvertList(v, out, [&c](const json& j, std::string& s) { return Convert(j, s, c) == Verdict::Ok; });
}

// Names the field type for the "expected ..." part of a complaint; float and double share Number.
// The last branch takes every type not listed above it, so a new field type without its own branch
// would be reported as a list of strings.
template <class T>
constexpr JsonKind KindOf() {
    if constexpr (std::is_same_v<T, bool>) return JsonKind::Bool;
    else if constexpr (std::is_same_v<T, int32_t>) return JsonKind::Whole;
    else if constexpr (std::is_floating_point_v<T>) return JsonKind::Number;
    else if constexpr (std::is_same_v<T, std::string>) return JsonKind::Text;
    else if constexpr (std::is_same_v<T, Vec2>) return JsonKind::Point2;
    else if constexpr (std::is_same_v<T, Vec3>) return JsonKind::Point3;
    else if constexpr (std::is_same_v<T, Color>) return JsonKind::Color;
    else if constexpr (std::is_same_v<T, std::vector<int32_t>>) return JsonKind::Wholes;
    else if constexpr (std::is_same_v<T, std::vector<float>>) return JsonKind::Numbers;
    else if constexpr (std::is_same_v<T, std::vector<Vec2>>) return JsonKind::Points;
    else return JsonKind::Texts;
}

}  // namespace

// As a non-template overload this wins over the header's template for a bool, whose stream would
// print 1 or 0.
std::string PrintedValue(bool v) { return v ? "true" : "false"; }
std::string PrintedValue(const std::string& v) { return "\"" + v + "\""; }

JsonReader::JsonReader(const json* node, std::string path, const JsonVoice& voice, const NameResolver* names)
    : node_(node), path_(std::move(path)), voice_(&voice), names_(names) {
    if (node_ != nullptr && !node_->is_object()) {
        Log::Error(voice_->NotAnObject(path_, *node_));
        // Dropping the node makes later reads behave as for a missing section, and keeps the
        // destructor from iterating a value that is no object.
        node_ = nullptr;
    }
}

JsonReader::JsonReader(JsonReader&& other) noexcept
    : node_(other.node_),
      path_(std::move(other.path_)),
      voice_(other.voice_),
      names_(other.names_),
      read_(std::move(other.read_)),
      active_(other.active_) {
    // The source keeps its node but has given away its set of read keys; left active, its
    // destructor would report keys that were read as unknown.
    other.active_ = false;
}

JsonReader::~JsonReader() {
    if (!active_ || node_ == nullptr) return;
    for (const auto& [key, value] : node_->items()) {
        if (!key.empty() && key[0] == '_') continue;
        // A key counts as read once Take has found it, even if its value was then refused, so a
        // wrong type is not also reported as an unknown key. A nested object nobody asked for
        // gives one line for its own key and none for the keys inside it.
        if (read_.count(key) == 0) Log::Error(voice_->Unknown(path_, key));
    }
}

// Does not mark the key as read, so asking about a key does not hide it from the destructor's
// report.
bool JsonReader::Has(std::string_view key) const { return node_ != nullptr && node_->contains(key); }

// Every typed or nested read comes through here, which keeps the set of read keys complete. The
// pointer returned leads into the document, not to a copy.
const json* JsonReader::Take(std::string_view key) {
    if (node_ == nullptr) return nullptr;
    auto it = node_->find(key);
    if (it == node_->end()) return nullptr;
    read_.emplace(key);
    return &*it;
}

void JsonReader::Report(std::string_view key, std::string_view what, std::string_view kept) const {
    Log::Error(voice_->Refused(path_, key, what, Refusal::NotAllowed, kept));
}

void JsonReader::ReportWrongType(std::string_view key, JsonKind kind, const json& found, std::string_view kept) const {
    Log::Error(voice_->Refused(path_, key, voice_->WrongType(kind, found), Refusal::Unreadable, kept));
}

JsonReader JsonReader::Child(std::string_view key) {
    const json* v = Take(key);
    if (v != nullptr && !v->is_object()) {
        ReportWrongType(key, JsonKind::Object, *v);
        // Already reported just above; passing the value on would make the new reader's
        // constructor report it a second time.
        v = nullptr;
    }
    return JsonReader(v, JoinPath(path_, key), *voice_, names_);
}

std::optional<std::vector<JsonReader>> JsonReader::List(std::string_view key) {
    const json* v = Take(key);
    if (v == nullptr) return std::nullopt;
    if (!v->is_array()) {
        ReportWrongType(key, JsonKind::Objects, *v);
        return std::nullopt;
    }
    std::vector<JsonReader> out;
    out.reserve(v->size());
    const std::string at = JoinPath(path_, key);
    // Elements are not checked here. For [{}, 5] both get a reader, and the constructor of the
    // second reports the 5 and reads as missing, so positions in the result match those in the
    // file.
    for (size_t i = 0; i < v->size(); ++i) out.emplace_back(&(*v)[i], IndexPath(at, i), *voice_, names_);
    return out;
}

std::vector<JsonReader> JsonReader::Children(std::string_view key) {
    std::optional<std::vector<JsonReader>> list = List(key);
    return list ? std::move(*list) : std::vector<JsonReader>{};
}

std::vector<std::pair<std::string, JsonReader>> JsonReader::Members(std::string_view key) {
    std::vector<std::pair<std::string, JsonReader>> out;
    const json* v = Take(key);
    if (v == nullptr) return out;
    if (!v->is_object()) {
        ReportWrongType(key, JsonKind::Object, *v);
        return out;
    }
    const std::string at = JoinPath(path_, key);
    for (const auto& [name, value] : v->items()) {
        if (!name.empty() && name[0] == '_') continue;
        // The temporary reader is moved into the pair and destroyed at once, which is silent only
        // because the move constructor deactivates it.
        out.emplace_back(name, JsonReader(&value, JoinPath(at, name), *voice_, names_));
    }
    return out;
}

// Neither logs nor marks a key, and does not say whether the value was of the wrong type or too
// large; reporting is up to the caller.
bool JsonReader::NumberFrom(const json& v, float& out) const { return Element(v, out, Context{*voice_, names_}); }

// For example, 3000000000 read into an int32_t with the plain voice: Take marks the key, Convert
// finds it above 2147483647 and answers TooLarge, one line is logged, `out` keeps its default and
// the result is false. An absent key gives false without a line.
template <class T>
bool JsonReader::ReadValue(std::string_view key, T& out) {
    const json* v = Take(key);
    if (v == nullptr) return false;
    switch (Convert(*v, out, Context{*voice_, names_})) {
        case Verdict::Ok:
            return true;
        case Verdict::WrongType:
            ReportWrongType(key, KindOf<T>(), *v, PrintedValue(out));
            return false;
        case Verdict::TooLarge:
            Log::Error(voice_->Refused(path_, key, voice_->TooLarge(KindOf<T>(), *v), Refusal::Unreadable,
                                       PrintedValue(out)));
            return false;
    }
    return false;
}

// The ReadValue template is defined only in this source file, so other code reaches it through
// these overloads. A new field type needs an overload here, a Convert and a branch in KindOf.
bool JsonReader::Read(std::string_view key, bool& out) { return ReadValue(key, out); }
bool JsonReader::Read(std::string_view key, int32_t& out) { return ReadValue(key, out); }
bool JsonReader::Read(std::string_view key, float& out) { return ReadValue(key, out); }
bool JsonReader::Read(std::string_view key, double& out) { return ReadValue(key, out); }
bool JsonReader::Read(std::string_view key, std::string& out) { return ReadValue(key, out); }
bool JsonReader::Read(std::string_view key, Vec2& out) { return ReadValue(key, out); }
bool JsonReader::Read(std::string_view key, Vec3& out) { return ReadValue(key, out); }
bool JsonReader::Read(std::string_view key, Color& out) { return ReadValue(key, out); }
bool JsonReader::Read(std::string_view key, std::vector<int32_t>& out) { return ReadValue(key, out); }
bool JsonReader::Read(std::string_view key, std::vector<float>& out) { return ReadValue(key, out); }
bool JsonReader::Read(std::string_view key, std::vector<Vec2>& out) { return ReadValue(key, out); }
bool JsonReader::Read(std::string_view key, std::vector<std::string>& out) { return ReadValue(key, out); }

}  // namespace mi
