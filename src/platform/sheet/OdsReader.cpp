// The OpenDocument spreadsheet (.ods): every table of content.xml, row by row, each cell
// with the value its writer stored.
//
// orcus has an .ods import filter, but the one Debian ships (0.17) drops a cell whose value
// is a boolean (gnumeric writes TRUE so), drops the stored text of a formula that gives text,
// and gives a formula's boolean result as the number 1 or 0; so only its zip reader serves
// here and the part is read with pugixml. Formulas are not evaluated.
#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

#include "platform/sheet/PackageReaders.h"
#include "platform/sheet/ZipPackage.h"

namespace mi::sheet {
namespace {

// The largest grid the readers give, as for .xlsx.
constexpr long long kMaxRows = 1048576;
constexpr long long kMaxColumns = 16384;
// A writer folds equal neighbours into one cell repeated; unfolded, a crafted file could ask
// for billions. No table the game reads comes near this.
constexpr long long kMaxCells = 4 * 1024 * 1024;
// Spaces a single <text:s> may stand for, and how deep spans are followed.
constexpr long long kMaxSpaces = 1024;
constexpr int kMaxTextDepth = 32;

long long Repeat(const pugi::xml_node& node, std::string_view attribute) {
    const pugi::xml_attribute a = Attribute(node, ns::kTable, attribute);
    return a ? a.as_llong(1) : 1;
}

void AppendText(const pugi::xml_node& node, int depth, std::string& out) {
    for (const pugi::xml_node piece : node.children()) {
        if (piece.type() == pugi::node_pcdata || piece.type() == pugi::node_cdata) {
            out += piece.value();
        } else if (Is(piece, ns::kText, "s")) {
            const pugi::xml_attribute count = Attribute(piece, ns::kText, "c");
            const long long n = count ? count.as_llong(1) : 1;
            out.append(static_cast<size_t>(std::clamp(n, 0LL, kMaxSpaces)), ' ');
        } else if (Is(piece, ns::kText, "tab")) {
            out += '\t';
        } else if (Is(piece, ns::kText, "line-break")) {
            out += '\n';
        } else if (Is(piece, ns::kOffice, "annotation")) {
            // A comment pinned to the text, not part of it.
        } else if (piece.type() == pugi::node_element && depth < kMaxTextDepth) {
            AppendText(piece, depth + 1, out);  // spans, links, fields
        }
    }
}

// The cell's paragraphs, one line each.
std::string ShownText(const pugi::xml_node& cell) {
    std::string text;
    bool first = true;
    for (const pugi::xml_node p : cell.children()) {
        if (!Is(p, ns::kText, "p") && !Is(p, ns::kText, "h")) continue;
        if (!first) text += '\n';
        first = false;
        AppendText(p, 0, text);
    }
    return text;
}

// The value of `cell`, or false when it holds none; `error` set when it holds a bad one.
bool ReadValue(const pugi::xml_node& cell, Cell& out, std::string& error) {
    const std::string_view type = Attribute(cell, ns::kOffice, "value-type").value();
    // LibreOffice marks a formula that gave an error beside a float value-type.
    if (std::string_view(Attribute(cell, "other", "value-type").value()) == "error") return false;
    if (type == "float" || type == "percentage" || type == "currency") {
        const std::string_view text = Attribute(cell, ns::kOffice, "value").value();
        double number = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
        if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) {
            error = "a cell holding '" + std::string(text) + "' for a number";
            return false;
        }
        out = {Cell::Kind::Number, NumberText(number), number};
        return true;
    }
    if (type == "boolean") {
        const std::string_view text = Attribute(cell, ns::kOffice, "boolean-value").value();
        if (text != "true" && text != "false" && text != "1" && text != "0") {
            error = "a cell holding '" + std::string(text) + "' for a boolean";
            return false;
        }
        const bool b = text == "true" || text == "1";
        out = {Cell::Kind::Boolean, b ? "TRUE" : "FALSE", b ? 1.0 : 0.0};
        return true;
    }
    if (type == "string") {
        const pugi::xml_attribute stored = Attribute(cell, ns::kOffice, "string-value");
        out = {Cell::Kind::String, stored ? stored.value() : ShownText(cell), 0};
        return true;
    }
    if (type == "date" || type == "time") {
        out = {Cell::Kind::Date, Attribute(cell, ns::kOffice, type == "date" ? "date-value" : "time-value").value(), 0};
        return true;
    }
    return false;  // no value type: an empty cell, however styled
}

class TableReader {
public:
    explicit TableReader(Sheet& sheet) : sheet_(sheet) {}

    bool Read(const pugi::xml_node& table, std::string& error) {
        // Rows stand in the table or in row groups, header rows and row blocks within it,
        // to any depth; walked with a stack of where each level goes on.
        std::vector<pugi::xml_node> next{table.first_child()};
        while (!next.empty()) {
            const pugi::xml_node node = next.back();
            if (!node) {
                next.pop_back();
                continue;
            }
            next.back() = node.next_sibling();
            if (Is(node, ns::kTable, "table-row")) {
                if (!ReadRow(node, error)) return false;
            } else if (Is(node, ns::kTable, "table-row-group") || Is(node, ns::kTable, "table-header-rows") ||
                       Is(node, ns::kTable, "table-rows")) {
                next.push_back(node.first_child());
            }
        }
        return true;
    }

private:
    bool ReadRow(const pugi::xml_node& row, std::string& error) {
        const long long repeat = Repeat(row, "number-rows-repeated");
        if (repeat < 1) return Fail(error, "a row repeated " + std::to_string(repeat) + " times");
        struct Run {
            long long column;
            long long count;
            Cell cell;
        };
        std::vector<Run> runs;
        long long column = 0;
        for (const pugi::xml_node c : row.children()) {
            if (!Is(c, ns::kTable, "table-cell") && !Is(c, ns::kTable, "covered-table-cell")) continue;
            const long long count = Repeat(c, "number-columns-repeated");
            if (count < 1) return Fail(error, "a cell repeated " + std::to_string(count) + " times");
            Cell cell;
            if (ReadValue(c, cell, error)) {
                runs.push_back({column, count, std::move(cell)});
            } else if (!error.empty()) {
                return Fail(error, error + " in row " + std::to_string(row_ + 1));
            }
            column += count;
            // Empty cells may run past the last column (writers fill the row out so); ones
            // with a value may not.
            if (!runs.empty() && runs.back().column + runs.back().count > kMaxColumns) {
                return Fail(error, "a cell beyond the last column in row " + std::to_string(row_ + 1));
            }
        }
        if (!runs.empty()) {
            if (row_ + repeat > kMaxRows) return Fail(error, "a row beyond the last row");
            for (long long r = 0; r < repeat; ++r) {
                for (const Run& run : runs) {
                    cells_ += run.count;
                    if (cells_ > kMaxCells) return Fail(error, "more than " + std::to_string(kMaxCells) + " cells");
                    for (long long k = 0; k < run.count; ++k) {
                        sheet_.SetCell(static_cast<int>(row_ + r), static_cast<int>(run.column + k), run.cell);
                    }
                }
            }
        }
        row_ += repeat;
        return true;
    }

    static bool Fail(std::string& error, const std::string& what) {
        error = "it has " + what;
        return false;
    }

    Sheet& sheet_;
    long long row_ = 0;
    long long cells_ = 0;
};

ReadResult Refuse(const std::string& why) { return {nullptr, "not a readable OpenDocument workbook: " + why, {}}; }

}  // namespace

ReadResult ReadOdsPackage(const ZipPackage& package) {
    std::string error;
    pugi::xml_document content;
    if (!package.ReadXml("content.xml", content, error)) return Refuse(error);
    const pugi::xml_node body = Child(Child(content, ns::kOffice, "document-content"), ns::kOffice, "body");
    const pugi::xml_node spreadsheet = Child(body, ns::kOffice, "spreadsheet");
    if (!spreadsheet) return Refuse("content.xml holds no spreadsheet");
    auto book = std::make_shared<Workbook>();
    for (const pugi::xml_node table : spreadsheet.children()) {
        if (!Is(table, ns::kTable, "table")) continue;
        Sheet& sheet = book->AddSheet(Attribute(table, ns::kTable, "name").value());
        TableReader reader(sheet);
        if (!reader.Read(table, error)) return Refuse("sheet '" + sheet.name() + "': " + error);
    }
    if (book->sheets().empty()) return Refuse("the spreadsheet has no sheets");
    return {book, "", {}};
}

}  // namespace mi::sheet
