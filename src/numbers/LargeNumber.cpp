#include "numbers/LargeNumber.h"

#include <charconv>
#include <cmath>
#include <cstdint>

#include "numbers/NumberText.h"
#include "platform/engine/Log.h"

namespace mi {
namespace {

// Where AppendScaled may stand in for the general format (see NumberText.h).
constexpr double kScaledLimit = 1e15;

// round(x, d): halves to even, as the default rounding mode does.
double RoundTo(double x, double scale) { return std::nearbyint(x * scale) / scale; }

// 10^k in double for the small exponents the texts use.
double TenTo(int k) {
    switch (k) {
        case 0: return 1.0;
        case 1: return 10.0;
        case 2: return 100.0;
        default: return std::pow(10.0, k);
    }
}

// Small amounts are whole numbers. The float mantissa holds whole amounts a hair below the
// number (999 is 9.99 × 10^2 = 998.99997), so a product within a millionth of a whole number
// is that number; anything else is cut toward zero.
void AppendInteger(std::string& out, float v, int32_t p) {
    const double d = static_cast<double>(v) * TenTo(p);
    const double nearest = std::round(d);
    double whole = std::fabs(d - nearest) <= 1e-6 * std::fmax(1.0, std::fabs(d)) ? nearest : std::trunc(d);
    if (!(whole >= INT32_MIN && whole <= INT32_MAX)) {
        Log::ErrorF("LargeNumber: ", v, " x 10^", p, " does not fit a whole-number text");
        whole = std::isnan(whole) ? 0.0 : std::fmax(INT32_MIN, std::fmin(INT32_MAX, whole));
    }
    char buf[16];
    const auto r = std::to_chars(buf, buf + sizeof buf, static_cast<int32_t>(whole));
    out.append(buf, r.ptr);
}

// k / 10^decimals in the general format; k came out of nearbyint, so it is whole.
void AppendRounded(std::string& out, double k, int decimals) {
    if (std::fabs(k) < kScaledLimit) {
        text::AppendScaled(out, k, decimals);
    } else {
        text::AppendGeneral(out, k / TenTo(decimals));
    }
}

}  // namespace

std::string LargeNumber::ToString(const EndlessFloat& rawNumber) {
    const int32_t p = rawNumber.log;
    const float v = rawNumber.value;
    if (!std::isfinite(v)) {
        Log::ErrorF("LargeNumber: no text for the mantissa ", v, ", showing 0");
        return std::string(1, '0');
    }
    std::string out;
    if (p < 3) {
        AppendInteger(out, v, p);
        return out;
    }
    if (p <= 5) {
        // Thousands: two decimals of the mantissa, then scaled: 1.23 K, 56.8 K, 123 K.
        const double k = std::nearbyint(static_cast<double>(v) * 100.0);
        if (std::fabs(k) < kScaledLimit) {
            text::AppendScaled(out, k, 5 - p);
        } else {
            text::AppendGeneral(out, k / 100.0 * TenTo(p - 3));
        }
        out += " K";
        return out;
    }
    if (p >= 3003) {
        // Past the last hundreds letter the amount reads as mantissa and exponent: 2.5e4000.
        AppendRounded(out, std::nearbyint(static_cast<double>(v) * 10.0), 1);
        out += 'e';
        char buf[16];
        const auto r = std::to_chars(buf, buf + sizeof buf, p);
        out.append(buf, r.ptr);
        return out;
    }
    const auto n = static_cast<uint16_t>(p / 3 - 1);
    double x = TenTo(p % 3) * static_cast<double>(v);
    const double t = std::trunc(x);
    if (x - t > maxFractional) x = t + maxFractional;
    AppendRounded(out, std::nearbyint(x * 10.0), 1);
    out += ' ';
    out += Suffix(n);
    return out;
}

std::string LargeNumber::ToString(double rawNumber) {
    std::string out;
    if (rawNumber < 1e6) {
        if (rawNumber > 1000.0) {
            text::AppendGeneral(out, RoundTo(rawNumber / 1000.0, 10.0));
            out += " K";
        } else {
            text::AppendGeneral(out, rawNumber);
        }
        return out;
    }
    const auto narrowed = static_cast<float>(rawNumber);
    if (!std::isfinite(narrowed)) {
        Log::ErrorF("LargeNumber: ", rawNumber, " is beyond a float, shown as it is");
        text::AppendGeneral(out, rawNumber);
        return out;
    }
    const EndlessFloat number(narrowed);
    std::string_view suffix = Suffix(static_cast<uint16_t>(number.log / 3 - 1));
    double x = TenTo(number.log % 3) * static_cast<double>(number.value);
    const double t = std::trunc(x);
    if (x - t > maxFractional) x = t + maxFractional;
    while (!suffix.empty() && suffix.back() == 'a') suffix.remove_suffix(1);
    text::AppendGrouped2(out, x);
    out += ' ';
    out += suffix;
    return out;
}

}  // namespace mi
