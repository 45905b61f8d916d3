/*
 * Turns a colour written as hex text into a Color, two digits per channel, and refuses the whole
 * text at the first character that is no hex digit.
 */
#include "platform/json/HexColor.h"

namespace mi {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<Color> ParseHexColor(std::string_view text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
    // Alpha starts at 255, so the seven-character form comes out opaque: "#ffcc00" gives 255, 204,
    // 0, 255.
    int channel[4] = {0, 0, 0, 255};
    for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        const int hi = HexDigit(text[1 + i * 2]);
        const int lo = HexDigit(text[2 + i * 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        channel[i] = hi * 16 + lo;
    }
    return Color::Rgba(channel[0], channel[1], channel[2], channel[3]);
}

}  // namespace mi
