#pragma once
// How values become JSON in the stores and come back. Reading is strict on purpose: a value
// edited by hand, or written by an older build under another type, must fall back to the
// default with a clear message instead of being bent into something plausible (left alone,
// nlohmann would truncate 2.7 to 2 or read true as 1).
//
// Kinds handled here: bool, integers (range-checked), float, double, std::string, DateTime,
// std::vector of any of these or of a record. Any other type goes through its own
// to_json/from_json found by ADL; such a from_json should use ReadField so its errors name the
// field.

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/store/DateTime.h"
#include "platform/store/JsonText.h"
#include "platform/store/ShapeError.h"

namespace mi::store {

// The shortest decimal that reads back as exactly this float: 1.2f is stored as 1.2, not as
// 1.2000000476837158. (For the one float where that decimal would round differently on the
// way back through double, the exact double is stored instead.)
nlohmann::json FloatToJson(float f);

// A short text of a stored value for error lines: `string "abc"`, `number 2.5`.
std::string Describe(const nlohmann::json& j);

// Whether `j` can be written: every number finite (JSON has no NaN), every text valid UTF-8.
bool CheckWritable(const nlohmann::json& j, std::string& why);

bool IsValidUtf8(std::string_view text);

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
nlohmann::json ToJson(const T& value) {
    if constexpr (std::is_same_v<T, float>) {
        return FloatToJson(value);
    } else if constexpr (std::is_same_v<T, DateTime>) {
        return FormatDateTime(value);
    } else if constexpr (IsVector<T>::value) {
        nlohmann::json list = nlohmann::json::array();
        for (const auto& entry : value) list.push_back(ToJson<typename T::value_type>(entry));
        return list;
    } else {
        return nlohmann::json(value);
    }
}

// Writes `value` as text, the same bytes ToJson(value) would dump, without building it:
// the kinds above directly, a record through its own WriteRecord(JsonText&, const R&) found
// by ADL (its fields in the order of their names), anything else through ToJson.
template <class T>
void WriteJson(JsonText& w, const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        w.Bool(value);
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        w.Int(value);
    } else if constexpr (std::is_integral_v<T>) {
        w.UInt(value);
    } else if constexpr (std::is_same_v<T, float>) {
        w.Float(value);
    } else if constexpr (std::is_same_v<T, double>) {
        w.Double(value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        w.String(value);
    } else if constexpr (std::is_same_v<T, DateTime>) {
        DateTimeBuffer buffer;
        w.String(FormatDateTime(value, buffer));
    } else if constexpr (IsVector<T>::value) {
        w.BeginArray();
        for (const auto& entry : value) WriteJson<typename T::value_type>(w, entry);
        w.EndArray();
    } else if constexpr (requires { WriteRecord(w, value); }) {
        WriteRecord(w, value);
    } else {
        w.Value(ToJson(value));
    }
}

namespace detail {

template <class T>
T ReadInteger(const nlohmann::json& j) {
    constexpr bool kInt32 = std::is_same_v<T, int32_t>;
    const char* const expected = kInt32 ? "expected a 32-bit int" : "expected a whole number in range";
    if (j.is_number_unsigned()) {
        const auto v = j.get<uint64_t>();
        if (!std::in_range<T>(v)) throw ShapeError(std::string(expected) + ", found " + Describe(j));
        return static_cast<T>(v);
    }
    if (j.is_number_integer()) {
        const auto v = j.get<int64_t>();
        if (!std::in_range<T>(v)) throw ShapeError(std::string(expected) + ", found " + Describe(j));
        return static_cast<T>(v);
    }
    if (j.is_number_float()) {
        // A whole number written as 3.0 (by hand, or by another tool) still counts.
        const double d = j.get<double>();
        constexpr int bits = std::numeric_limits<T>::digits;
        const double low = std::is_signed_v<T> ? -std::ldexp(1.0, bits) : 0.0;
        const double high = std::ldexp(1.0, bits);
        if (d != std::trunc(d) || d < low || d >= high) {
            throw ShapeError(std::string(expected) + ", found " + Describe(j));
        }
        return static_cast<T>(d);
    }
    throw ShapeError(std::string(expected) + ", found " + Describe(j));
}

template <class T>
T ReadFloating(const nlohmann::json& j) {
    const char* const expected = std::is_same_v<T, float> ? "expected a float" : "expected a number";
    if (!j.is_number()) throw ShapeError(std::string(expected) + ", found " + Describe(j));
    const double d = j.get<double>();
    const T v = static_cast<T>(d);
    if (!std::isfinite(v)) throw ShapeError(std::string(expected) + " in range, found " + Describe(j));
    return v;
}

}  // namespace detail

// Reads `j` as a T or throws ShapeError saying what was expected and what was found.
template <class T>
T FromJson(const nlohmann::json& j) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) throw ShapeError("expected true or false, found " + Describe(j));
        return j.get<bool>();
    } else if constexpr (std::is_integral_v<T>) {
        return detail::ReadInteger<T>(j);
    } else if constexpr (std::is_floating_point_v<T>) {
        return detail::ReadFloating<T>(j);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) throw ShapeError("expected a text, found " + Describe(j));
        return j.get<std::string>();
    } else if constexpr (std::is_same_v<T, DateTime>) {
        DateTime t;
        if (!j.is_string() || !ParseDateTime(j.get_ref<const std::string&>(), t)) {
            throw ShapeError("expected a UTC date-time like \"2026-12-23T10:15:00.123Z\", found " + Describe(j));
        }
        return t;
    } else if constexpr (IsVector<T>::value) {
        if (!j.is_array()) throw ShapeError("expected a list, found " + Describe(j));
        T list;
        list.reserve(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            try {
                list.push_back(FromJson<typename T::value_type>(j[i]));
            } catch (const ShapeError& e) {
                throw ShapeError("entry " + std::to_string(i) + ": " + e.what());
            }
        }
        return list;
    } else {
        try {
            return j.get<T>();
        } catch (const nlohmann::json::exception& e) {
            throw ShapeError(e.what());
        }
    }
}

// The member `name` of the object `j` read as a T; the error names the field.
template <class T>
T ReadField(const nlohmann::json& j, std::string_view name) {
    if (!j.is_object()) throw ShapeError("expected an object, found " + Describe(j));
    const auto it = j.find(name);
    if (it == j.end()) throw ShapeError("missing field \"" + std::string(name) + "\"");
    try {
        return FromJson<T>(*it);
    } catch (const ShapeError& e) {
        throw ShapeError("field \"" + std::string(name) + "\": " + e.what());
    }
}

}  // namespace mi::store
