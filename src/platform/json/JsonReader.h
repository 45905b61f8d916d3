#pragma once
// Typed, checked reading of one object of a data file. Every value has a default in code;
// the file may replace it. A value of the wrong type, a number no field of its type holds,
// and a key nobody reads are reported with their path ("main_scene.json.balance.moneyCoaf")
// in one log line, worded by the file family's voice (JsonVoice.h), and the default stays.
// Keys starting with "_" are the designer's notes ("_notes", "_why") and are never reported.
//
//   JsonReader root(&doc, "main_scene.json");
//   JsonReader balance = root.Child("balance");
//   balance.Read("moneyCoaf", config.balance.moneyCoaf);
//
// The tables of SettingsTable.h read whole sections with their bounds through it.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/json/JsonVoice.h"

namespace mi {

class NameResolver;

class JsonReader {
public:
    // `node` may be null (a missing section): every read then keeps its default silently. A
    // node that is not an object is reported and read as missing. `names` (may be null) gives
    // the colours and numbers a file may name instead of writing them.
    JsonReader(const nlohmann::json* node, std::string path, const JsonVoice& voice = JsonVoice::Plain(),
               const NameResolver* names = nullptr);
    // Reports the keys of this object that were never read.
    ~JsonReader();
    JsonReader(const JsonReader&) = delete;
    JsonReader& operator=(const JsonReader&) = delete;
    JsonReader(JsonReader&& other) noexcept;
    JsonReader& operator=(JsonReader&&) = delete;

    // A nested object, with the same voice and names; reported (and read as missing) when the
    // key holds something else.
    JsonReader Child(std::string_view key);
    // Each element of a list of objects, as readers ("saveElementsList[3]"); an absent key
    // gives none, and so does anything but a list (reported).
    std::vector<JsonReader> Children(std::string_view key);
    // The same, telling an absent or refused list (nullopt) from an empty one.
    std::optional<std::vector<JsonReader>> List(std::string_view key);
    // Each member of an object whose keys the designer names (art keys, style names), in key
    // order, notes left out: ("tile:usual", reader of "shapes.tile:usual"). A member that is
    // no object is reported by its reader, which then reads as missing (present() is false).
    std::vector<std::pair<std::string, JsonReader>> Members(std::string_view key);

    bool Has(std::string_view key) const;
    // False for a missing section (or one that was no object).
    bool present() const { return node_ != nullptr; }
    const std::string& path() const { return path_; }
    const JsonVoice& voice() const { return *voice_; }
    const NameResolver* names() const { return names_; }
    // The raw value, marked as read; nullptr when absent. For keys with shapes of their own.
    const nlohmann::json* Take(std::string_view key);

    // True when the file gave a value of the right type; otherwise `out` is untouched (and
    // the refusal reported, unless the key was absent).
    bool Read(std::string_view key, bool& out);
    bool Read(std::string_view key, int32_t& out);
    bool Read(std::string_view key, float& out);  // a number, or a name the resolver knows
    bool Read(std::string_view key, double& out);
    bool Read(std::string_view key, std::string& out);
    bool Read(std::string_view key, Vec2& out);  // [x, y], each as a float is read
    bool Read(std::string_view key, Vec3& out);  // [x, y, z]
    bool Read(std::string_view key, Color& out);  // "#RRGGBB", "#RRGGBBAA" or a name the resolver knows
    // A list is taken whole or not at all: one bad element keeps the whole default.
    bool Read(std::string_view key, std::vector<int32_t>& out);
    bool Read(std::string_view key, std::vector<float>& out);
    bool Read(std::string_view key, std::vector<Vec2>& out);  // [[x, y], ...]
    bool Read(std::string_view key, std::vector<std::string>& out);

    // A value read as a float is (a number within the voice's size, or a known name), for
    // keys with shapes of their own ("stretch": 10 or [10, "gap", 30, 40]).
    bool NumberFrom(const nlohmann::json& v, float& out) const;

    // A value of the right type that its bound refuses; `kept` is the value the field keeps.
    void Report(std::string_view key, std::string_view what, std::string_view kept = {}) const;
    // A value that could not be read as `kind`.
    void ReportWrongType(std::string_view key, JsonKind kind, const nlohmann::json& found,
                         std::string_view kept = {}) const;

private:
    template <class T>
    bool ReadValue(std::string_view key, T& out);

    const nlohmann::json* node_;
    std::string path_;
    const JsonVoice* voice_;
    const NameResolver* names_;
    std::set<std::string, std::less<>> read_;
    bool active_ = true;
};

// A field's value as a refusal line shows what is kept: 160, "DejaVuSans.ttf", true, or
// "the default" for values with no short form.
std::string PrintedValue(bool v);
std::string PrintedValue(const std::string& v);
template <class T>
std::string PrintedValue(const T& v) {
    if constexpr (std::is_arithmetic_v<T>) {
        std::ostringstream out;
        out << v;
        return out.str();
    } else {
        return "the default";
    }
}

}  // namespace mi
