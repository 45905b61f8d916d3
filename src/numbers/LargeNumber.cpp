#include "numbers/LargeNumber.h"

#include <charconv>
#include <cmath>
#include <cstdint>

#include "numbers/NumberText.h"
#include "platform/engine/Log.h"

namespace mi {
namespace {

// Where WriteScaled may stand in for the general format (see NumberText.h).
constexpr double kScaledLimit = 1e15;

// round(x, d): halves to even, as the default rounding mode does.
double RoundTo(double x, double scale) { return std::nearbyint(x * scale) / scale; }

// 10^k in double for the small exponents the texts use.
double TenTo(int k) {
    switch (k) {
        case 0:
            return 1.0;
        case 1:
            return 10.0;
        case 2:
            return 100.0;
        default:
            return std::pow(10.0, k);
    }
}

// Small amounts are whole numbers. The float mantissa holds whole amounts a hair below the
// number (999 is 9.99 × 10^2 = 998.99997), so a product within a millionth of a whole number
// is that number; anything else is cut toward zero.
double WholeAmount(float v, int32_t p) {
    const double d = static_cast<double>(v) * TenTo(p);
    const double nearest = std::round(d);
    double whole = std::fabs(d - nearest) <= 1e-6 * std::fmax(1.0, std::fabs(d)) ? nearest : std::trunc(d);
    if (!(whole >= INT32_MIN && whole <= INT32_MAX)) [[unlikely]] {
        Log::ErrorF("LargeNumber: ", v, " x 10^", p, " does not fit a whole-number text");
        whole = std::isnan(whole) ? 0.0 : std::fmax(INT32_MIN, std::fmin(INT32_MAX, whole));
    }
    return whole;
}

// k / 10^decimals in the general format; k came out of nearbyint, so it is whole.
char* WriteRounded(char* out, double k, int decimals) {
    if (std::fabs(k) < kScaledLimit) return text::WriteScaled(out, k, decimals);
    return text::WriteGeneral(out, k / TenTo(decimals));
}

char* Append(char* out, std::string_view s) {
    for (const char c : s) *out++ = c;
    return out;
}

// Every branch writes at most a 22-character number and a 12-character tail.
constexpr int kTextBuffer = text::kMaxWritten + 24;

}  // namespace

std::string LargeNumber::ToString(const EndlessFloat& rawNumber) {
    const int32_t p = rawNumber.log;
    const float v = rawNumber.value;
    if (!std::isfinite(v)) [[unlikely]] {
        Log::ErrorF("LargeNumber: no text for the mantissa ", v, ", showing 0");
        return std::string(1, '0');
    }
    // A text never shows four integer digits: where rounding reaches a thousand of the unit
    // (or ten for the mantissa of the exponent form), the amount is one of the next unit,
    // "1 m" rather than "1000 K". Only an amount below the limit before rounding carries; a
    // mantissa far out of normal form is shown as it is.
    const auto carried = [v](int32_t log) { return ToString(EndlessFloat::Raw(std::copysign(1.0f, v), log)); };
    const std::string zero(1, '0');  // "-0 K" would read as a loss of nothing
    char buf[kTextBuffer];
    char* out = buf;
    if (p < 3) {
        const double whole = WholeAmount(v, p);
        if (std::fabs(whole) >= 1000.0 && std::fabs(static_cast<double>(v) * TenTo(p)) < 1000.0) return carried(3);
        out = std::to_chars(out, out + 12, static_cast<int32_t>(whole)).ptr;
    } else if (p <= 5) {
        // Thousands: two decimals of the mantissa, then scaled: 1.23 K, 56.8 K, 123 K.
        const double k = std::nearbyint(static_cast<double>(v) * 100.0);
        const double scale = TenTo(p - 3);
        if (std::fabs(k) * scale >= 100000.0 && std::fabs(static_cast<double>(v)) * scale < 1000.0) return carried(6);
        if (k == 0.0) return zero;
        if (std::fabs(k) < kScaledLimit) {
            out = text::WriteScaled(out, k, 5 - p);
        } else {
            out = text::WriteGeneral(out, k / 100.0 * scale);
        }
        out = Append(out, " K");
    } else if (p >= 3003) {
        // Past the last hundreds letter the amount reads as mantissa and exponent: 2.5e4000.
        const double m = std::nearbyint(static_cast<double>(v) * 10.0);
        if (std::fabs(m) >= 100.0 && std::fabs(v) < 10.0f && p < INT32_MAX) return carried(p + 1);
        if (m == 0.0) return zero;
        out = WriteRounded(out, m, 1);
        *out++ = 'e';
        out = std::to_chars(out, out + 11, p).ptr;
    } else {
        const auto n = static_cast<uint16_t>(p / 3 - 1);
        double x = TenTo(p % 3) * static_cast<double>(v);
        const double t = std::trunc(x);
        if (x - t > maxFractional) x = t + maxFractional;
        const double tenths = std::nearbyint(x * 10.0);
        if (std::fabs(tenths) >= 10000.0 && std::fabs(x) < 1000.0) return carried((p / 3 + 1) * 3);
        if (tenths == 0.0) return zero;
        out = WriteRounded(out, tenths, 1);
        *out++ = ' ';
        out = Append(out, Suffix(n));
    }
    return std::string(buf, out);
}

std::string LargeNumber::ToString(double rawNumber) {
    char buf[kTextBuffer];
    if (rawNumber < 1e6) {
        if (rawNumber > 1000.0) {
            const double thousands = RoundTo(rawNumber / 1000.0, 10.0);
            // 999 999 rounds to a thousand thousands: that is a million.
            if (thousands >= 1000.0) return ToString(1e6);
            return std::string(buf, Append(text::WriteGeneral(buf, thousands), " K"));
        }
        return std::string(buf, text::WriteGeneral(buf, rawNumber));
    }
    const auto narrowed = static_cast<float>(rawNumber);
    if (!std::isfinite(narrowed)) {
        Log::ErrorF("LargeNumber: ", rawNumber, " is beyond a float, shown as it is");
        return std::string(buf, text::WriteGeneral(buf, rawNumber));
    }
    const EndlessFloat number(narrowed);
    std::string_view suffix = Suffix(static_cast<uint16_t>(number.log / 3 - 1));
    double x = TenTo(number.log % 3) * static_cast<double>(number.value);
    const double t = std::trunc(x);
    if (x - t > maxFractional) x = t + maxFractional;
    while (!suffix.empty() && suffix.back() == 'a') suffix.remove_suffix(1);
    std::string out;
    text::AppendGrouped2(out, x);
    out += ' ';
    out += suffix;
    return out;
}

}  // namespace mi
