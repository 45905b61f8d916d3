#pragma once
// The numbers of a data section as a table: one row per key with the field it fills, the
// range its value must lie in, and why. The default is the field's own, the value it holds
// before the read. A value outside its range is reported with its path, the range and the
// reason, and the default is kept: a wobble step of 1e-9 s or a booster of 1e300 s is no
// typing error a game can play with.
//
//   constexpr NumberRow<ThiefConfig> kThiefRows[] = {
//       Number<&ThiefConfig::changePositionTimer>("changePositionTimer", 0.1, 600, "seconds on one position"),
//   };
//   ReadNumbers(reader, thief, kThiefRows);
//
// Checks between values (a floor below its ceiling, a list as long as another) stay in code
// after the rows are read.

#include <cmath>
#include <cstdint>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "app/scene/ConfigReader.h"
#include "platform/engine/Math.h"

namespace mi {

template <class Section>
struct NumberRow {
    std::string_view key;
    double min, max;  // inclusive; every number of a point or a list must lie within
    std::string_view reason;
    // Reads the key into its field (Number<&Section::field> makes it).
    void (*read)(ConfigReader& r, Section& section, const NumberRow& row);
};

namespace number_rows {

// The first number of the value outside [min, max], with its place in a list or a point.
struct Outside {
    double value;
    std::optional<size_t> index;
};

inline bool Within(double v, double min, double max) { return v >= min && v <= max; }

template <class T>
std::optional<Outside> FirstOutside(const T& v, double min, double max) {
    if constexpr (std::is_same_v<T, Vec2>) {
        return FirstOutside(std::vector<float>{v.x, v.y}, min, max);
    } else if constexpr (std::is_same_v<T, Vec3>) {
        return FirstOutside(std::vector<float>{v.x, v.y, v.z}, min, max);
    } else if constexpr (std::is_same_v<T, std::vector<Vec2>>) {
        std::vector<float> flat;
        for (const Vec2& p : v) flat.insert(flat.end(), {p.x, p.y});
        auto bad = FirstOutside(flat, min, max);
        if (bad && bad->index) bad->index = *bad->index / 2;  // the point's place in the list
        return bad;
    } else if constexpr (std::is_arithmetic_v<T>) {
        if (Within(static_cast<double>(v), min, max)) return std::nullopt;
        return Outside{static_cast<double>(v), std::nullopt};
    } else {
        for (size_t i = 0; i < v.size(); ++i) {
            if (!Within(static_cast<double>(v[i]), min, max)) return Outside{static_cast<double>(v[i]), i};
        }
        return std::nullopt;
    }
}

inline std::string Describe(const Outside& bad, double min, double max, std::string_view reason) {
    std::ostringstream out;
    if (bad.index) out << "[" << *bad.index << "] ";
    out << bad.value << " lies outside " << min << " to " << max << " (" << reason << ")";
    return out.str();
}

}  // namespace number_rows

template <class>
struct MemberOf;
template <class S, class T>
struct MemberOf<T S::*> {
    using Section = S;
    using Type = T;
};

// The row of one field: a float, double or int32, a point, or a list of numbers or points.
template <auto Member>
constexpr NumberRow<typename MemberOf<decltype(Member)>::Section> Number(std::string_view key, double min, double max,
                                                                          std::string_view reason) {
    using S = typename MemberOf<decltype(Member)>::Section;
    return {key, min, max, reason, [](ConfigReader& r, S& section, const NumberRow<S>& row) {
                auto value = section.*Member;
                if (!r.Read(row.key, value)) return;
                if (const auto bad = number_rows::FirstOutside(value, row.min, row.max)) {
                    r.ReportInvalid(row.key, number_rows::Describe(*bad, row.min, row.max, row.reason));
                    return;
                }
                section.*Member = std::move(value);
            }};
}

// Reads every row's key of `r` into `section`, each kept at its default when it is missing,
// of the wrong type or outside its range (the last two reported).
template <class Section>
void ReadNumbers(ConfigReader& r, Section& section, std::span<const NumberRow<Section>> rows) {
    for (const NumberRow<Section>& row : rows) row.read(r, section, row);
}

}  // namespace mi
