/*
 * Checks values against a Bound and words the complaint, where an empty string means the value is
 * accepted. The complaint then goes through Worded, which applies the row's own text and reason.
 */
#include "platform/json/SettingsTable.h"

#include <sstream>

namespace mi::settings_detail {
namespace {

std::string Place(long place) {
    if (place == kNoPlace) return {};
    std::string out = IndexPath("", static_cast<size_t>(place));
    out += ' ';
    return out;
}

}  // namespace

std::string Outside(double v, const Bound& b, long place) {
    // The comparisons are negated so that NaN, which fails every comparison, is refused even by a
    // bound without limits. With aboveMin, a value equal to min is refused too.
    const bool low = b.aboveMin ? !(v > b.min) : !(v >= b.min);
    const bool high = !(v <= b.max);
    if (!low && !high) return {};
    std::ostringstream out;
    out << Place(place) << v;
    const bool hasMin = std::isfinite(b.min), hasMax = std::isfinite(b.max);
    if (b.aboveMin) {
        out << " must be above " << b.min;
        if (hasMax) out << " and at most " << b.max;
    } else if (hasMin && hasMax) {
        out << " lies outside " << b.min << " to " << b.max;
    } else if (hasMin) {
        out << " is below " << b.min;
    } else {
        out << " is above " << b.max;
    }
    return out.str();
}

std::string NotNamed(const std::string& v, const Bound& b, long place) {
    if (b.names.empty()) return {};
    for (std::string_view name : b.names) {
        if (v == name) return {};
    }
    std::string out = Place(place) + "'" + v + "' is not one of ";
    for (size_t i = 0; i < b.names.size(); ++i) {
        if (i > 0) out += ", ";
        out += b.names[i];
    }
    return out;
}

std::string WrongCount(size_t n, const Bound& b) {
    // The sign of `count` is tested before the cast, because -1 as a size_t would be a huge number
    // and refuse every length.
    const bool wrong = (b.count >= 0 && n != static_cast<size_t>(b.count)) || n < static_cast<size_t>(b.fewest);
    if (!wrong) return {};
    if (!b.countWhy.empty()) return std::string(b.countWhy);
    std::ostringstream out;
    if (b.count >= 0) {
        out << "needs " << b.count << (b.count == 1 ? " value" : " values") << ", found " << n;
    } else {
        out << "needs at least " << b.fewest << (b.fewest == 1 ? " value" : " values") << ", found " << n;
    }
    return out.str();
}

std::string Worded(const std::string& complaint, bool lengthComplaint, std::string_view why, std::string_view reason) {
    // A row's `why` describes a bad value, so it never replaces a complaint about length. With no
    // `why`, "0 must be above 0" and the reason "a period" give "0 must be above 0 (a period)".
    std::string out = !lengthComplaint && !why.empty() ? std::string(why) : complaint;
    if (!reason.empty()) {
        out += " (";
        out += reason;
        out += ")";
    }
    return out;
}

}  // namespace mi::settings_detail
