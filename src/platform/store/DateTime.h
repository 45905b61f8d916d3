#pragma once
// Date-times in the stores are ISO-8601 UTC texts with milliseconds, "2026-12-23T10:15:00.123Z":
// readable in the file, sortable as text, and free of the device's time zone.

#include <array>
#include <chrono>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/store/ShapeError.h"

namespace mi {

using DateTime = std::chrono::system_clock::time_point;

// Anything finer than a millisecond is dropped, rounding toward the past (also before 1970).
std::string FormatDateTime(DateTime t);
// The same text written into `buffer`, without an allocation; the view is into the buffer.
using DateTimeBuffer = std::array<char, 40>;
std::string_view FormatDateTime(DateTime t, DateTimeBuffer& buffer);

// Reads "YYYY-MM-DDTHH:MM:SS.mmmZ"; the fraction may also be missing or have one to nine
// digits. Anything else (another zone, a day the month lacks, trailing text) is refused.
bool ParseDateTime(std::string_view text, DateTime& out);

}  // namespace mi

// The clock's time point lives in std, where ADL cannot reach our functions, so it gets
// nlohmann's serializer hook instead: `json j = now;` and `j.get<mi::DateTime>()` both work.
namespace nlohmann {
template <>
struct adl_serializer<std::chrono::system_clock::time_point> {
    static void to_json(json& j, const std::chrono::system_clock::time_point& t) {
        j = mi::FormatDateTime(t);
    }
    static void from_json(const json& j, std::chrono::system_clock::time_point& t) {
        if (!j.is_string() || !mi::ParseDateTime(j.get_ref<const std::string&>(), t)) {
            throw mi::store::ShapeError("expected a UTC date-time like \"2026-12-23T10:15:00.123Z\"");
        }
    }
};
}  // namespace nlohmann
