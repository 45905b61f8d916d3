#include "platform/sheet/LegacyStoredValues.h"

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-stdio.h>
#include <gsf/gsf-input.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <strings.h>

namespace mi::sheet {
namespace {

// Record types of the BIFF8 stream.
constexpr uint16_t kBof = 0x0809;
constexpr uint16_t kEof = 0x000A;
constexpr uint16_t kBoundSheet = 0x0085;
constexpr uint16_t kFormula = 0x0006;
constexpr uint16_t kString = 0x0207;
constexpr uint16_t kContinue = 0x003C;
constexpr uint16_t kBoolErr = 0x0205;
constexpr uint16_t kBiff8 = 0x0600;
// No workbook a game reads comes near this; a larger stream is not walked.
constexpr gsf_off_t kMaxStreamBytes = 64 * 1024 * 1024;

uint16_t U16(std::string_view b, size_t at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8);
}
uint32_t U32(std::string_view b, size_t at) { return U16(b, at) | static_cast<uint32_t>(U16(b, at + 2)) << 16; }

struct Record {
    uint16_t type = 0;
    std::string_view body;
};

// Reads the records of a stream one by one; stops (Next false) at the end or at a record
// that runs past it.
class Records {
public:
    Records(std::string_view stream, size_t at) : stream_(stream), at_(at) {}
    bool Next(Record& out) {
        if (at_ > stream_.size() || stream_.size() - at_ < 4) return false;
        const uint16_t length = U16(stream_, at_ + 2);
        if (stream_.size() - at_ - 4 < length) return false;
        out = {U16(stream_, at_), stream_.substr(at_ + 4, length)};
        at_ += 4 + length;
        return true;
    }
    // The type of the record Next gives, without taking it.
    std::optional<uint16_t> PeekType() const {
        if (at_ > stream_.size() || stream_.size() - at_ < 4) return std::nullopt;
        return U16(stream_, at_);
    }

private:
    std::string_view stream_;
    size_t at_;
};

void AppendUtf8(uint32_t code, std::string& out) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | code >> 6);
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | code >> 12);
        out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | code >> 18);
        out += static_cast<char>(0x80 | (code >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// A formula's text result: the STRING record's character count, then the characters, one
// byte each (Latin-1) or two (UTF-16), continued in CONTINUE records that each begin with
// their own one-or-two flag. False when the pieces end before the count.
bool ReadFormulaString(const std::vector<std::string_view>& pieces, std::string& out) {
    if (pieces.empty() || pieces[0].size() < 3) return false;
    size_t remaining = U16(pieces[0], 0);
    bool wide = (pieces[0][2] & 1) != 0;
    size_t at = 3;
    std::vector<uint16_t> units;
    for (size_t p = 0; p < pieces.size() && remaining > 0; ++p) {
        const std::string_view piece = pieces[p];
        if (p > 0) {
            if (piece.empty()) return false;
            wide = (piece[0] & 1) != 0;
            at = 1;
        }
        const size_t width = wide ? 2 : 1;
        while (remaining > 0 && piece.size() - at >= width) {
            units.push_back(wide ? U16(piece, at) : static_cast<uint8_t>(piece[at]));
            at += width;
            --remaining;
        }
    }
    if (remaining > 0) return false;
    for (size_t i = 0; i < units.size(); ++i) {
        uint32_t code = units[i];
        if (code >= 0xD800 && code < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] < 0xE000) {
            code = 0x10000 + ((code - 0xD800) << 10) + (units[++i] - 0xDC00);
        } else if (code >= 0xD800 && code < 0xE000) {
            code = 0xFFFD;  // half a pair
        }
        AppendUtf8(code, out);
    }
    return true;
}

Cell BooleanCell(bool b) { return {Cell::Kind::Boolean, b ? "TRUE" : "FALSE", b ? 1.0 : 0.0}; }

// The cells of one sheet's substream, from its BOF to its EOF. Charts embedded in the
// sheet have substreams of their own inside it; their records are not the sheet's.
std::vector<StoredCell> ReadSheet(std::string_view stream, size_t at) {
    std::vector<StoredCell> cells;
    Records records(stream, at);
    Record r;
    if (!records.Next(r) || r.type != kBof) return cells;
    int depth = 1;
    while (depth > 0 && records.Next(r)) {
        if (r.type == kBof) ++depth;
        if (r.type == kEof) --depth;
        if (depth != 1) continue;
        if (r.type == kBoolErr && r.body.size() >= 8 && r.body[7] == 0) {
            cells.push_back({U16(r.body, 0), U16(r.body, 2), BooleanCell(r.body[6] != 0), false});
        }
        if (r.type != kFormula || r.body.size() < 20) continue;
        const int row = U16(r.body, 0);
        const int column = U16(r.body, 2);
        const std::string_view result = r.body.substr(6, 8);
        if (U16(result, 6) != 0xFFFF) {
            double number = 0;
            std::memcpy(&number, result.data(), sizeof number);  // little-endian IEEE, as the host
            cells.push_back({row, column, {Cell::Kind::Number, NumberText(number), number}, true});
            continue;
        }
        switch (result[0]) {
            case 0: {
                // Text: the STRING record follows, maybe after the shared or array formula
                // the cell belongs to.
                Record s;
                while (records.Next(s) && s.type != kString && s.type != kFormula && s.type != kEof) {
                }
                if (s.type != kString) return cells;  // damaged: stop at what was read
                std::vector<std::string_view> pieces{s.body};
                while (records.PeekType() == kContinue && records.Next(s)) pieces.push_back(s.body);
                std::string text;
                if (ReadFormulaString(pieces, text)) cells.push_back({row, column, {Cell::Kind::String, text, 0}, true});
                break;
            }
            case 1: cells.push_back({row, column, BooleanCell(result[2] != 0), true}); break;
            case 3: cells.push_back({row, column, {Cell::Kind::String, "", 0}, true}); break;
            default: break;  // an error value ("#DIV/0!"): nothing to read
        }
    }
    return cells;
}

template <class T>
struct Unref {
    void operator()(T* object) const {
        if (object != nullptr) g_object_unref(object);
    }
};

}  // namespace

std::optional<std::vector<std::vector<StoredCell>>> ReadStoredValuesFromStream(std::string_view stream) {
    Records globals(stream, 0);
    Record r;
    if (!globals.Next(r) || r.type != kBof || r.body.size() < 2 || U16(r.body, 0) != kBiff8) return std::nullopt;
    std::vector<uint32_t> sheets;
    while (globals.Next(r) && r.type != kEof) {
        if (r.type == kBoundSheet && r.body.size() >= 4) sheets.push_back(U32(r.body, 0));
    }
    std::vector<std::vector<StoredCell>> out;
    for (const uint32_t at : sheets) out.push_back(ReadSheet(stream, at));
    return out;
}

std::optional<std::vector<std::vector<StoredCell>>> ReadStoredValues(const std::filesystem::path& path) {
    std::unique_ptr<GsfInput, Unref<GsfInput>> file(gsf_input_stdio_new(path.c_str(), nullptr));
    if (!file) return std::nullopt;
    std::unique_ptr<GsfInfile, Unref<GsfInfile>> document(gsf_infile_msole_new(file.get(), nullptr));
    if (!document) return std::nullopt;
    // The stream's name is compared without case, as the compound document format does.
    std::unique_ptr<GsfInput, Unref<GsfInput>> workbook;
    for (int i = 0; i < gsf_infile_num_children(document.get()) && !workbook; ++i) {
        const char* name = gsf_infile_name_by_index(document.get(), i);
        if (name != nullptr && strcasecmp(name, "Workbook") == 0) {
            workbook.reset(gsf_infile_child_by_index(document.get(), i));
        }
    }
    if (!workbook) return std::nullopt;
    const gsf_off_t size = gsf_input_size(workbook.get());
    if (size <= 0 || size > kMaxStreamBytes) return std::nullopt;
    const guint8* bytes = gsf_input_read(workbook.get(), static_cast<size_t>(size), nullptr);
    if (bytes == nullptr) return std::nullopt;
    return ReadStoredValuesFromStream(std::string_view(reinterpret_cast<const char*>(bytes), static_cast<size_t>(size)));
}

}  // namespace mi::sheet
