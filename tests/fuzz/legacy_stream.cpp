// The workbook stream of a legacy workbook, walked for the formula results and boolean cells
// FreeXL skips: any bytes give cells inside the format's grid whose text is valid UTF-8 (a
// formula's text is decoded from Latin-1 or UTF-16, half surrogate pairs included), or nothing.

#include <string>

#include "fuzz/FuzzSupport.h"
#include "platform/sheet/LegacyStoredValues.h"

namespace {

bool ValidUtf8(const std::string& text) {
    size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        const size_t length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (length == 0 || i + length > text.size()) return false;
        for (size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) >> 6) != 2) return false;
        }
        i += length;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    mi::fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string stream = mi::fuzz::Bytes(data, size);
    const auto sheets = mi::sheet::ReadStoredValuesFromStream(stream);
    if (!sheets) return 0;
    for (const auto& sheet : *sheets) {
        for (const mi::sheet::StoredCell& c : sheet) {
            mi::fuzz::Require(c.row >= 0 && c.row < 65536 && c.column >= 0 && c.column < 65536,
                              "a stored cell lies inside the grid");
            mi::fuzz::Require(ValidUtf8(c.cell.text), "a stored cell's text is valid UTF-8");
            if (c.cell.kind == mi::sheet::Cell::Kind::Boolean) {
                mi::fuzz::Require(c.cell.text == "TRUE" || c.cell.text == "FALSE", "a boolean reads TRUE or FALSE");
            }
        }
    }
    return 0;
}
