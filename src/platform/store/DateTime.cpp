/*
 * Converts between clock time points and fixed-layout UTC text, using the C++20 calendar types in
 * both directions. Formatting floors the time to milliseconds, splits it into a date and a time of
 * day, and prints both into a caller's buffer; the string overload copies from a local one.
 * Parsing checks layout first, then calendar and clock ranges, then whether the clock can hold the
 * result, and writes its output only after all of these pass.
 */
#include "platform/store/DateTime.h"

#include <algorithm>
#include <cstdio>

namespace mi {
namespace {

// Reads exactly `count` decimal digits at text[pos].
bool Digits(std::string_view text, size_t pos, size_t count, int& out) {
    if (pos + count > text.size()) return false;
    int value = 0;
    for (size_t i = pos; i < pos + count; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    out = value;
    return true;
}

}  // namespace

std::string FormatDateTime(DateTime t) {
    DateTimeBuffer buffer;
    return std::string(FormatDateTime(t, buffer));
}

std::string_view FormatDateTime(DateTime t, DateTimeBuffer& buffer) {
    using namespace std::chrono;
    // Floor, not a truncating cast, keeps the time of day non-negative before 1970: -0.5 ms
    // becomes -1 ms, so day -1 and 23:59:59.999.
    const auto ms = floor<milliseconds>(t);
    const auto day = floor<days>(ms);
    const year_month_day ymd{day};
    const hh_mm_ss<milliseconds> clock{ms - day};
    const int n = std::snprintf(buffer.data(), buffer.size(), "%04d-%02u-%02uT%02d:%02d:%02d.%03dZ", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                  static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()), static_cast<int>(clock.subseconds().count()));
    // snprintf returns the length it wanted, which may exceed what fitted, so the view is capped
    // at 39 characters.
    return std::string_view(buffer.data(), n < 0 ? 0 : std::min(static_cast<size_t>(n), buffer.size() - 1));
}

bool ParseDateTime(std::string_view text, DateTime& out) {
    using namespace std::chrono;
    int y, mo, d, h, mn, s;
    // The size test must precede the direct indexing; 20 characters also guarantee that text[19]
    // exists below.
    if (!Digits(text, 0, 4, y) || text.size() < 20 || text[4] != '-' || !Digits(text, 5, 2, mo) ||
        text[7] != '-' || !Digits(text, 8, 2, d) || text[10] != 'T' || !Digits(text, 11, 2, h) ||
        text[13] != ':' || !Digits(text, 14, 2, mn) || text[16] != ':' || !Digits(text, 17, 2, s)) {
        return false;
    }
    size_t pos = 19;
    long long nanos = 0;
    if (text[pos] == '.') {
        ++pos;
        size_t digits = 0;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9' && digits < 9) {
            nanos = nanos * 10 + (text[pos] - '0');
            ++pos;
            ++digits;
        }
        if (digits == 0) return false;
        // Scales to nanoseconds: ".5" gives 5, then eight more tens make 500000000.
        for (size_t i = digits; i < 9; ++i) nanos *= 10;
    }
    // A tenth fraction digit is left unread by the loop and fails here.
    if (pos + 1 != text.size() || text[pos] != 'Z') return false;

    const year_month_day ymd{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
    if (!ymd.ok() || h > 23 || mn > 59 || s > 59) return false;
    const auto whole = sys_days{ymd} + hours{h} + minutes{mn} + seconds{s};
    // The clock counts in a 64-bit number of its ticks, about 1677 to 2262; a date past
    // either end would wrap around to some other date.
    constexpr auto kLatest = floor<seconds>(system_clock::time_point::max()) - seconds{1};
    // The one-second margins leave room for the fraction added afterwards.
    constexpr auto kEarliest = ceil<seconds>(system_clock::time_point::min()) + seconds{1};
    if (whole < kEarliest || whole > kLatest) return false;
    out = time_point_cast<system_clock::duration>(whole) +
          duration_cast<system_clock::duration>(nanoseconds{nanos});
    return true;
}

}  // namespace mi
