#pragma once
// A section of a data file as a table: one row per key, naming the field it fills, the bound
// its value must keep, and the reason for that bound. The default is the field's own, the
// value the section holds before the read (its initialiser); a value of the wrong type or
// outside its bound is reported with its path, the complaint and the reason, in one line,
// and the default stays. The rows are checked once, here, instead of by hand per key.
//
//   constexpr Setting<ThiefConfig> kThiefRows[] = {
//       Field<&ThiefConfig::changePositionTimer>("changePositionTimer", Between(0.1, 600),
//                                                "seconds on one position"),
//       Field<&ThiefConfig::sortingOrder>("sortingOrder", Between(-10000, 10000), "a drawing order"),
//   };
//   ReadSettings(reader, kThiefRows, thief);
//
// A bound on a point or a list holds for each of its numbers ("[2] 0 lies outside 0.001 to
// 1000"); Count/AtLeastItems bound the list's length. A row's `why`, when given, replaces the
// worded complaint ("expected seven decimal digits"). Checks between values (a floor below
// its ceiling, one list as long as another) are the section's rules, applied after its rows.

#include <cmath>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/json/JsonReader.h"
#include "platform/json/SettingsAudit.h"

namespace mi {

// What a value may be. Any() allows every value of the field's type.
struct Bound {
    double min = -std::numeric_limits<double>::infinity();
    double max = std::numeric_limits<double>::infinity();
    bool aboveMin = false;  // min itself is refused: a period must be above 0
    int32_t count = -1;     // a list of exactly this many values; -1: any length
    int32_t fewest = 0;     // a list of at least this many
    std::string_view countWhy;  // the complaint when the length is wrong; empty: worded from the bound
    std::span<const std::string_view> names;  // a text (or each text of a list) must be one of these

    // A list of exactly `n` values; `why` words a wrong length ("needs one price per upgrade").
    constexpr Bound Count(int32_t n, std::string_view why = {}) const {
        Bound b = *this;
        b.count = n;
        b.countWhy = why;
        return b;
    }
    constexpr Bound AtLeastItems(int32_t n, std::string_view why = {}) const {
        Bound b = *this;
        b.fewest = n;
        b.countWhy = why;
        return b;
    }
};

constexpr Bound Any() { return {}; }
constexpr Bound Between(double lo, double hi) {
    Bound b;
    b.min = lo;
    b.max = hi;
    return b;
}
constexpr Bound AtLeast(double lo) {
    Bound b;
    b.min = lo;
    return b;
}
constexpr Bound AtMost(double hi) {
    Bound b;
    b.max = hi;
    return b;
}
// Above 0, and at most `hi` when given.
constexpr Bound AboveZero(double hi = std::numeric_limits<double>::infinity()) {
    Bound b;
    b.min = 0;
    b.max = hi;
    b.aboveMin = true;
    return b;
}
constexpr Bound OneOf(std::span<const std::string_view> names) {
    Bound b;
    b.names = names;
    return b;
}
constexpr Bound Count(int32_t n, std::string_view why = {}) { return Any().Count(n, why); }
constexpr Bound AtLeastItems(int32_t n, std::string_view why = {}) { return Any().AtLeastItems(n, why); }

enum class RowKind {
    Value,    // a key read into a field
    Section,  // a nested object read with a table of its own
    Items,    // a list of objects, each read with a table of its own
    Custom,   // a key read by code of its own
};

template <class S>
struct Setting {
    using Owner = S;
    std::string_view key;
    RowKind kind = RowKind::Value;
    Bound bound;
    std::string_view reason;  // why the bound is there; added in brackets to every complaint
    std::string_view why;     // the complaint; empty: worded from the bound
    // Reads the key into `s`; a refused value is reported and the field keeps what it held.
    void (*read)(JsonReader& r, S& s, const Setting& row) = nullptr;
    // Adds "prefix.key: complaint" to `out` for each value `s` holds now that the row's bound
    // refuses (the defaults' own check, and what a fuzzed read must leave behind).
    void (*audit)(const S& s, const Setting& row, const std::string& prefix, std::vector<std::string>& out) = nullptr;
};

// A check between values of a section, applied after its rows: it reports what disagrees
// (with the reader's path) and mends it.
template <class S>
struct Rule {
    std::string_view name;  // what it keeps in agreement
    void (*apply)(JsonReader& r, S& s) = nullptr;
};

namespace settings_detail {

template <class>
struct MemberOf;
template <class S, class T>
struct MemberOf<T S::*> {
    using Section = S;
    using Type = T;
};
template <auto M>
using SectionOf = typename MemberOf<decltype(M)>::Section;
template <auto M>
using TypeOf = typename MemberOf<decltype(M)>::Type;
template <const auto& Table>
using OwnerOf = typename std::remove_cvref_t<decltype(Table[0])>::Owner;

// "" when `v` keeps the range; else "4 lies outside 8 to 1024", with the value's place in
// its point or list before it when given ("[2] 0 lies outside ...").
constexpr long kNoPlace = -1;
std::string Outside(double v, const Bound& b, long place = kNoPlace);
std::string NotNamed(const std::string& v, const Bound& b, long place = kNoPlace);
std::string WrongCount(size_t n, const Bound& b);
// The complaint as the row words it: its `why` in place of `complaint` (not of a length's
// complaint, which the bound words), then its reason.
std::string Worded(const std::string& complaint, bool lengthComplaint, std::string_view why, std::string_view reason);

template <class T>
std::string ValueComplaint(const T& v, const Bound& b) {
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, Color>) {
        return {};
    } else if constexpr (std::is_arithmetic_v<T>) {
        return Outside(static_cast<double>(v), b);
    } else if constexpr (std::is_same_v<T, Vec2>) {
        for (size_t i = 0; i < 2; ++i) {
            if (std::string bad = Outside(i == 0 ? v.x : v.y, b, static_cast<long>(i)); !bad.empty()) return bad;
        }
        return {};
    } else if constexpr (std::is_same_v<T, Vec3>) {
        const float xyz[] = {v.x, v.y, v.z};
        for (size_t i = 0; i < 3; ++i) {
            if (std::string bad = Outside(xyz[i], b, static_cast<long>(i)); !bad.empty()) return bad;
        }
        return {};
    } else if constexpr (std::is_same_v<T, std::string>) {
        return NotNamed(v, b);
    } else {
        // A list: each value within the bound, the point's place for a list of points.
        using Item = typename T::value_type;
        for (size_t i = 0; i < v.size(); ++i) {
            std::string bad;
            if constexpr (std::is_same_v<Item, Vec2>) {
                bad = Outside(v[i].x, b, static_cast<long>(i));
                if (bad.empty()) bad = Outside(v[i].y, b, static_cast<long>(i));
            } else if constexpr (std::is_same_v<Item, std::string>) {
                bad = NotNamed(v[i], b, static_cast<long>(i));
            } else {
                bad = Outside(static_cast<double>(v[i]), b, static_cast<long>(i));
            }
            if (!bad.empty()) return bad;
        }
        return {};
    }
}

template <class T>
constexpr bool kIsList = false;
template <class T>
constexpr bool kIsList<std::vector<T>> = true;

// The row's complaint about `v`, worded, or "" when the row takes it.
template <class T, auto Judge, class S>
std::string Complaint(const T& v, const Setting<S>& row) {
    std::string bad = ValueComplaint(v, row.bound);
    if constexpr (!std::is_null_pointer_v<decltype(Judge)>) {
        if (bad.empty()) bad = Judge(v);
    }
    if (!bad.empty()) return Worded(bad, false, row.why, row.reason);
    if constexpr (kIsList<T>) {
        if (std::string length = WrongCount(v.size(), row.bound); !length.empty())
            return Worded(length, true, row.why, row.reason);
    }
    return {};
}

template <class S>
void NoteBadDefault(const JsonReader& r, const Setting<S>& row, const S& s) {
    SettingsAudit* audit = SettingsAudit::Active();
    if (audit == nullptr || row.audit == nullptr) return;
    std::vector<std::string> bad;
    row.audit(s, row, r.path(), bad);
    for (std::string& line : bad) audit->NoteBadDefault(std::move(line));
}

}  // namespace settings_detail

// Reads every row's key of `r` into `s`, then applies the rules.
template <class S>
void ReadSettings(JsonReader& r, std::span<const Setting<S>> table, S& s, std::span<const Rule<S>> rules = {}) {
    for (const Setting<S>& row : table) {
        if (SettingsAudit* audit = SettingsAudit::Active()) {
            const bool present = r.Has(row.key);
            audit->NoteRow(&row, r.path(), row.key, present);
            // A nested section is audited row by row as it is read.
            if (!present && row.kind != RowKind::Section) settings_detail::NoteBadDefault(r, row, s);
        }
        row.read(r, s, row);
    }
    for (const Rule<S>& rule : rules) rule.apply(r, s);
}
template <class S, size_t N>
void ReadSettings(JsonReader& r, const Setting<S> (&table)[N], S& s) {
    ReadSettings<S>(r, std::span<const Setting<S>>(table), s);
}
template <class S, size_t N, size_t M>
void ReadSettings(JsonReader& r, const Setting<S> (&table)[N], S& s, const Rule<S> (&rules)[M]) {
    ReadSettings<S>(r, std::span<const Setting<S>>(table), s, std::span<const Rule<S>>(rules));
}

// "key: complaint" for each value of `s` a row of `table` refuses, nested sections and list
// items included ("gift.kinds[1].elementRank: ...").
template <class S>
std::vector<std::string> AuditSettings(std::span<const Setting<S>> table, const S& s, const std::string& prefix = {}) {
    std::vector<std::string> out;
    for (const Setting<S>& row : table) {
        if (row.audit != nullptr) row.audit(s, row, prefix, out);
    }
    return out;
}
template <class S, size_t N>
std::vector<std::string> AuditSettings(const Setting<S> (&table)[N], const S& s, const std::string& prefix = {}) {
    return AuditSettings<S>(std::span<const Setting<S>>(table), s, prefix);
}

// A key read into its field: a bool, whole number, float, double, string, point, colour or a
// list of numbers, points or strings. `Judge`, when given, is a further check of the value
// (std::string (*)(const T&)) that answers its complaint, or "" for a value it takes.
template <auto Member, auto Judge = nullptr>
constexpr Setting<settings_detail::SectionOf<Member>> Field(std::string_view key, Bound bound = {},
                                                            std::string_view reason = {}, std::string_view why = {}) {
    using S = settings_detail::SectionOf<Member>;
    using T = settings_detail::TypeOf<Member>;
    Setting<S> row;
    row.key = key;
    row.bound = bound;
    row.reason = reason;
    row.why = why;
    row.read = [](JsonReader& r, S& s, const Setting<S>& self) {
        T value = s.*Member;
        if (!r.Read(self.key, value)) return;
        if (std::string bad = settings_detail::Complaint<T, Judge>(value, self); !bad.empty()) {
            r.Report(self.key, bad, PrintedValue(s.*Member));
            return;
        }
        s.*Member = std::move(value);
    };
    row.audit = [](const S& s, const Setting<S>& self, const std::string& prefix, std::vector<std::string>& out) {
        if (std::string bad = settings_detail::Complaint<T, Judge>(s.*Member, self); !bad.empty())
            out.push_back(JoinPath(prefix, self.key) + ": " + bad);
    };
    return row;
}

// A key read into its field as Field reads it, also setting the bool member `Given` when the
// file gave a value the row takes: for a value that changes something only when the file
// says so (a button's argument, a slider's start).
template <auto Member, auto Given>
constexpr Setting<settings_detail::SectionOf<Member>> Flagged(std::string_view key, Bound bound = {},
                                                              std::string_view reason = {}, std::string_view why = {}) {
    using S = settings_detail::SectionOf<Member>;
    using T = settings_detail::TypeOf<Member>;
    Setting<S> row = Field<Member>(key, bound, reason, why);
    row.read = [](JsonReader& r, S& s, const Setting<S>& self) {
        T value = s.*Member;
        if (!r.Read(self.key, value)) return;
        if (std::string bad = settings_detail::Complaint<T, nullptr>(value, self); !bad.empty()) {
            r.Report(self.key, bad, PrintedValue(s.*Member));
            return;
        }
        s.*Member = std::move(value);
        s.*Given = true;
    };
    return row;
}

// A key with a check of its own and no range: Checked<&S::adsGameId, SevenDigits>(...).
template <auto Member, auto Judge>
constexpr Setting<settings_detail::SectionOf<Member>> Checked(std::string_view key, std::string_view reason = {},
                                                              std::string_view why = {}) {
    return Field<Member, Judge>(key, Any(), reason, why);
}

// A key whose file form differs from its field: read as `Raw` (bounded as Raw), then made
// into the field by `ToField`; `FromField` gives the field's default in its file form
// ([58, 44, 82] for a colour the file writes as three channels).
template <auto Member, class Raw, auto ToField, auto FromField>
constexpr Setting<settings_detail::SectionOf<Member>> Converted(std::string_view key, Bound bound = {},
                                                                std::string_view reason = {}, std::string_view why = {}) {
    using S = settings_detail::SectionOf<Member>;
    Setting<S> row;
    row.key = key;
    row.bound = bound;
    row.reason = reason;
    row.why = why;
    row.read = [](JsonReader& r, S& s, const Setting<S>& self) {
        Raw raw = FromField(s.*Member);
        if (!r.Read(self.key, raw)) return;
        if (std::string bad = settings_detail::Complaint<Raw, nullptr>(raw, self); !bad.empty()) {
            r.Report(self.key, bad, PrintedValue(s.*Member));
            return;
        }
        s.*Member = ToField(raw);
    };
    row.audit = [](const S& s, const Setting<S>& self, const std::string& prefix, std::vector<std::string>& out) {
        if (std::string bad = settings_detail::Complaint<Raw, nullptr>(FromField(s.*Member), self); !bad.empty())
            out.push_back(JoinPath(prefix, self.key) + ": " + bad);
    };
    return row;
}

// A nested object read with `Table` into the same section ("gift" of the events).
template <const auto& Table>
constexpr Setting<settings_detail::OwnerOf<Table>> Section(std::string_view key) {
    using S = settings_detail::OwnerOf<Table>;
    Setting<S> row;
    row.key = key;
    row.kind = RowKind::Section;
    row.read = [](JsonReader& r, S& s, const Setting<S>& self) {
        JsonReader child = r.Child(self.key);
        ReadSettings<S>(child, Table, s);
    };
    row.audit = [](const S& s, const Setting<S>& self, const std::string& prefix, std::vector<std::string>& out) {
        for (std::string& line : AuditSettings<S>(Table, s, JoinPath(prefix, self.key))) out.push_back(std::move(line));
    };
    return row;
}

// A nested object read with `Table` into the member it names ("offline" into config.offline).
template <auto Member, const auto& Table>
constexpr Setting<settings_detail::SectionOf<Member>> Section(std::string_view key) {
    using S = settings_detail::SectionOf<Member>;
    using T = settings_detail::TypeOf<Member>;
    Setting<S> row;
    row.key = key;
    row.kind = RowKind::Section;
    row.read = [](JsonReader& r, S& s, const Setting<S>& self) {
        JsonReader child = r.Child(self.key);
        ReadSettings<T>(child, Table, s.*Member);
    };
    row.audit = [](const S& s, const Setting<S>& self, const std::string& prefix, std::vector<std::string>& out) {
        for (std::string& line : AuditSettings<T>(Table, s.*Member, JoinPath(prefix, self.key)))
            out.push_back(std::move(line));
    };
    return row;
}

// The same with the rules of the member's section applied after its rows (a clip's events in
// order within it).
template <auto Member, const auto& Table, const auto& Rules>
constexpr Setting<settings_detail::SectionOf<Member>> Section(std::string_view key) {
    using S = settings_detail::SectionOf<Member>;
    using T = settings_detail::TypeOf<Member>;
    Setting<S> row = Section<Member, Table>(key);
    row.read = [](JsonReader& r, S& s, const Setting<S>& self) {
        JsonReader child = r.Child(self.key);
        ReadSettings<T>(child, Table, s.*Member, Rules);
    };
    return row;
}

// A list of objects, each read with `ItemTable` over a default-made item; `Keep`, when given
// (bool (*)(const Item&)), leaves out the items it refuses. The bound counts the items kept;
// a list it refuses keeps the whole default.
template <auto Member, const auto& ItemTable, auto Keep = nullptr>
constexpr Setting<settings_detail::SectionOf<Member>> Items(std::string_view key, Bound bound = {},
                                                            std::string_view reason = {}, std::string_view why = {}) {
    using S = settings_detail::SectionOf<Member>;
    using Item = typename settings_detail::TypeOf<Member>::value_type;
    Setting<S> row;
    row.key = key;
    row.kind = RowKind::Items;
    row.bound = bound;
    row.reason = reason;
    row.why = why;
    row.read = [](JsonReader& r, S& s, const Setting<S>& self) {
        std::optional<std::vector<JsonReader>> list = r.List(self.key);
        if (!list) return;
        std::vector<Item> items;
        for (JsonReader& entry : *list) {
            Item item{};
            ReadSettings<Item>(entry, ItemTable, item);
            if constexpr (!std::is_null_pointer_v<decltype(Keep)>) {
                if (!Keep(item)) continue;
            }
            items.push_back(std::move(item));
        }
        if (std::string length = settings_detail::WrongCount(items.size(), self.bound); !length.empty()) {
            r.Report(self.key, settings_detail::Worded(length, true, self.why, self.reason));
            return;
        }
        s.*Member = std::move(items);
    };
    row.audit = [](const S& s, const Setting<S>& self, const std::string& prefix, std::vector<std::string>& out) {
        const auto& items = s.*Member;
        if (std::string length = settings_detail::WrongCount(items.size(), self.bound); !length.empty())
            out.push_back(JoinPath(prefix, self.key) + ": " + settings_detail::Worded(length, true, self.why, self.reason));
        for (size_t i = 0; i < items.size(); ++i) {
            for (std::string& line : AuditSettings<Item>(ItemTable, items[i], IndexPath(JoinPath(prefix, self.key), i)))
                out.push_back(std::move(line));
        }
    };
    return row;
}

// A key read by code of its own (a shape no row above has); `audit` may be null.
template <class S>
constexpr Setting<S> Custom(std::string_view key, void (*read)(JsonReader&, S&, const Setting<S>&),
                            void (*audit)(const S&, const Setting<S>&, const std::string&, std::vector<std::string>&) = nullptr,
                            std::string_view reason = {}) {
    Setting<S> row;
    row.key = key;
    row.kind = RowKind::Custom;
    row.reason = reason;
    row.read = read;
    row.audit = audit;
    return row;
}

}  // namespace mi
