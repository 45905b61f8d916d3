/*
 * Turns floats into short JSON numbers, describes stored values for error lines and checks that a
 * document can be written as JSON. CheckWritable walks nested lists and objects and relies on
 * IsValidUtf8 for texts and field names.
 */
#include "platform/store/StoreJson.h"

#include <charconv>
#include <system_error>

namespace mi::store {

nlohmann::json FloatToJson(float f) {
    if (!std::isfinite(f)) return static_cast<double>(f);  // refused later by CheckWritable
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, f);
    double shortest = 0.0;
    // Read back as a double, because that is what the JSON value holds: 1.2f prints as "1.2" and
    // becomes the double nearest 1.2. The cast below proves that it still narrows to the same
    // float.
    const auto read = std::from_chars(text, written.ptr, shortest);
    if (written.ec != std::errc() || read.ec != std::errc() || static_cast<float>(shortest) != f) {
        return static_cast<double>(f);
    }
    return shortest;
}

std::string Describe(const nlohmann::json& j) {
    constexpr size_t kMaxText = 48;
    // The replace handler matters here: with the default one, dump throws on invalid UTF-8, and
    // this text is built while another error is being reported.
    std::string text = j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (text.size() > kMaxText) text = text.substr(0, kMaxText) + "...";
    if (j.is_number()) return "number " + text;
    if (j.is_boolean()) return text;
    if (j.is_null()) return "null";
    return std::string(j.type_name()) + " " + text;
}

// Decodes one character per round: the lead byte gives the number of following bytes and the top
// bits, and each following byte adds six bits. E2 82 AC starts with 2, then gives 0x82, then
// 0x20AC.
bool IsValidUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        size_t extra = 0;
        uint32_t code = 0;
        if (c < 0x80) {
            ++i;
            // C0 and C1 are left out because they could only start overlong forms, which is why
            // the check after the loop has no case for two-byte characters.
            continue;
        } else if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
            code = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            code = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            code = c & 0x07;
        } else {
            return false;
        }
        // i + extra is the index of the character's last byte, so it must be below the size before
        // the loop reads it.
        if (i + extra >= text.size()) return false;  // cut off in the middle of a character
        for (size_t k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            code = (code << 6) | (next & 0x3F);
        }
        // Overlong forms, UTF-16 surrogates and code points past U+10FFFF are not UTF-8.
        if ((extra == 2 && code < 0x800) || (extra == 3 && (code < 0x10000 || code > 0x10FFFF)) ||
            (code >= 0xD800 && code <= 0xDFFF)) {
            return false;
        }
        i += extra + 1;
    }
    return true;
}

// Goes depth first and stops at the first bad value; `why` is written only when the result is
// false.
bool CheckWritable(const nlohmann::json& j, std::string& why) {
    switch (j.type()) {
        case nlohmann::json::value_t::number_float:
            if (!std::isfinite(j.get<double>())) {
                why = "a number that is not finite";
                return false;
            }
            return true;
        case nlohmann::json::value_t::string:
            if (!IsValidUtf8(j.get_ref<const std::string&>())) {
                why = "a text that is not valid UTF-8";
                return false;
            }
            return true;
        case nlohmann::json::value_t::array:
            for (const auto& entry : j) {
                if (!CheckWritable(entry, why)) return false;
            }
            return true;
        case nlohmann::json::value_t::object:
            for (const auto& [name, entry] : j.items()) {
                if (!IsValidUtf8(name)) {
                    why = "a field name that is not valid UTF-8";
                    return false;
                }
                if (!CheckWritable(entry, why)) return false;
            }
            return true;
        default:
            return true;
    }
}

}  // namespace mi::store
