// The OOXML workbook (.xlsx): the package's relationships lead from the root to the workbook
// part, from there to each sheet and to the shared strings; every cell is read with the value
// its writer stored.
//
// orcus has an .xlsx import filter, but the one Debian ships (0.17) misreads what common
// writers make, silently: it resolves a relationship target only against the part's folder
// (openpyxl writes absolute ones, "/xl/worksheets/sheet1.xml", so every sheet came back
// empty); it drops inline strings (openpyxl writes every string so, gnumeric most);
// it takes a cell's shared-string index for an id in its model's string pool, which already
// holds the strings of defined names (gnumeric defines a "Sheet_Title" per sheet, so every
// string moved by the number of sheets); it drops the stored result of a formula whose
// result is a boolean; and its formula engine throws on TRUE(), refusing a LibreOffice
// workbook with a TRUE cell whole. So only its zip reader serves here; the parts are read
// with pugixml. Formulas are not evaluated: each cell takes the result its writer stored.
#include <charconv>
#include <map>
#include <string>
#include <vector>

#include "platform/sheet/PackageReaders.h"
#include "platform/sheet/ZipPackage.h"

namespace mi::sheet {
namespace {

// The largest grid the format allows.
constexpr int kMaxRows = 1048576;
constexpr int kMaxColumns = 16384;

struct Relationship {
    std::string type;
    std::string target;  // the part's name in the archive
};

std::string FolderOf(std::string_view part) {
    const size_t slash = part.rfind('/');
    return slash == std::string_view::npos ? "" : std::string(part.substr(0, slash + 1));
}

// A relationship's target as a part name: absolute targets from the package root, others
// from the folder of the part that holds the relationship; "." and ".." resolved.
std::string ResolveTarget(std::string_view folder, std::string_view target) {
    const std::string joined = !target.empty() && target[0] == '/' ? std::string(target.substr(1))
                                                                   : std::string(folder) + std::string(target);
    std::vector<std::string> segments;
    size_t start = 0;
    while (start <= joined.size()) {
        size_t end = joined.find('/', start);
        if (end == std::string::npos) end = joined.size();
        const std::string segment = joined.substr(start, end - start);
        if (segment == "..") {
            if (!segments.empty()) segments.pop_back();
        } else if (!segment.empty() && segment != ".") {
            segments.push_back(segment);
        }
        start = end + 1;
    }
    std::string out;
    for (const std::string& s : segments) out += (out.empty() ? "" : "/") + s;
    return out;
}

bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// The relationships of `part` (from the root when `part` is empty), by id. A part with no
// relationships part has none.
bool ReadRelationships(const ZipPackage& package, std::string_view part, std::map<std::string, Relationship>& out,
                       std::string& error) {
    const std::string folder = FolderOf(part);
    const std::string name = folder + "_rels/" + std::string(part.substr(folder.size())) + ".rels";
    if (!package.Read(name)) return true;
    pugi::xml_document doc;
    if (!package.ReadXml(name, doc, error)) return false;
    const pugi::xml_node root = Child(doc, ns::kPackage, "Relationships");
    for (const pugi::xml_node r : root.children()) {
        if (!Is(r, ns::kPackage, "Relationship")) continue;
        if (std::string_view(r.attribute("TargetMode").value()) == "External") continue;
        out[r.attribute("Id").value()] = {r.attribute("Type").value(), ResolveTarget(folder, r.attribute("Target").value())};
    }
    return true;
}

// The text of a string item: a plain <t>, or runs of <r><t> pieces; phonetic hints (<rPh>)
// are not part of it.
std::string RichText(const pugi::xml_node& item) {
    std::string text;
    const auto append = [&text](const pugi::xml_node& t) {
        for (const pugi::xml_node piece : t.children()) text += piece.value();
    };
    for (const pugi::xml_node child : item.children()) {
        if (Is(child, ns::kSpreadsheet, "t")) append(child);
        if (Is(child, ns::kSpreadsheet, "r")) append(Child(child, ns::kSpreadsheet, "t"));
    }
    return text;
}

// "B3" as row 2, column 1; false for anything else or outside the grid.
bool ParseAddress(std::string_view ref, int& row, int& column) {
    size_t i = 0;
    int col = 0;
    while (i < ref.size() && ref[i] >= 'A' && ref[i] <= 'Z' && i < 3) col = col * 26 + (ref[i++] - 'A' + 1);
    if (i == 0 || col > kMaxColumns) return false;
    int r = 0;
    const auto [end, ec] = std::from_chars(ref.data() + i, ref.data() + ref.size(), r);
    if (ec != std::errc{} || end != ref.data() + ref.size() || r < 1 || r > kMaxRows) return false;
    row = r - 1;
    column = col - 1;
    return true;
}

bool ParseNumber(std::string_view text, double& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc{} && end == text.data() + text.size() && !text.empty();
}

std::string TextOf(const pugi::xml_node& node) {
    std::string text;
    for (const pugi::xml_node piece : node.children()) {
        if (piece.type() == pugi::node_pcdata || piece.type() == pugi::node_cdata) text += piece.value();
    }
    return text;
}

class SheetReader {
public:
    SheetReader(const std::vector<std::string>& strings, Sheet& sheet, std::vector<std::string>& notes)
        : strings_(strings), sheet_(sheet), notes_(notes) {}

    bool Read(const pugi::xml_document& doc, std::string& error) {
        pugi::xml_node root = doc.document_element();
        const bool sheetLike = Is(root, ns::kSpreadsheet, "worksheet") || Is(root, ns::kSpreadsheet, "chartsheet") ||
                               Is(root, ns::kSpreadsheet, "dialogsheet") || Is(root, ns::kSpreadsheet, "macrosheet");
        if (!sheetLike) {
            error = "its part is not a sheet";
            return false;
        }
        int row = -1;
        for (const pugi::xml_node r : Child(root, ns::kSpreadsheet, "sheetData").children()) {
            if (!Is(r, ns::kSpreadsheet, "row")) continue;
            if (const pugi::xml_attribute at = r.attribute("r")) {
                if (at.as_llong(0) < 1 || at.as_llong(0) > kMaxRows) return Fail(error, "a row numbered '" + std::string(at.value()) + "'");
                row = static_cast<int>(at.as_llong()) - 1;
            } else {
                ++row;
            }
            int column = -1;
            for (const pugi::xml_node c : r.children()) {
                if (!Is(c, ns::kSpreadsheet, "c")) continue;
                int cellRow = row;
                if (const pugi::xml_attribute at = c.attribute("r")) {
                    if (!ParseAddress(at.value(), cellRow, column)) {
                        return Fail(error, "a cell at '" + std::string(at.value()) + "'");
                    }
                } else if (++column >= kMaxColumns) {
                    return Fail(error, "a cell beyond the last column");
                }
                if (!ReadCell(c, cellRow, column, error)) return false;
            }
        }
        if (uncalculated_ > 0) {
            notes_.push_back("sheet " + sheet_.name() + ": " + std::to_string(uncalculated_) +
                                    " formula cells carry no stored result (the writer never calculated "
                                    "them) and read as empty");
        }
        return true;
    }

private:
    static bool Fail(std::string& error, const std::string& what) {
        error = "it has " + what;
        return false;
    }

    bool ReadCell(const pugi::xml_node& c, int row, int column, std::string& error) {
        const std::string_view type = c.attribute("t").value();
        const pugi::xml_node value = Child(c, ns::kSpreadsheet, "v");
        const std::string text = TextOf(value);
        const std::string where = "cell " + std::string(c.attribute("r").value());
        if (type == "inlineStr") {
            const pugi::xml_node inline_ = Child(c, ns::kSpreadsheet, "is");
            if (inline_) sheet_.SetCell(row, column, {Cell::Kind::String, RichText(inline_), 0});
            return true;
        }
        if (text.empty() && type != "str") {
            // A styled cell with nothing in it, or a formula nobody calculated (openpyxl
            // writes those with an empty <v/>).
            if (Child(c, ns::kSpreadsheet, "f")) ++uncalculated_;
            return true;
        }
        if (type == "s") {
            size_t index = 0;
            const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), index);
            if (ec != std::errc{} || end != text.data() + text.size() || index >= strings_.size()) {
                return Fail(error, "a " + where + " naming shared string '" + text + "' of " +
                                       std::to_string(strings_.size()));
            }
            sheet_.SetCell(row, column, {Cell::Kind::String, strings_[index], 0});
        } else if (type == "str") {
            sheet_.SetCell(row, column, {Cell::Kind::String, text, 0});
        } else if (type == "b") {
            if (text != "1" && text != "0" && text != "true" && text != "false") {
                return Fail(error, "a " + where + " holding '" + text + "' for a boolean");
            }
            const bool b = text == "1" || text == "true";
            sheet_.SetCell(row, column, {Cell::Kind::Boolean, b ? "TRUE" : "FALSE", b ? 1.0 : 0.0});
        } else if (type == "d") {
            sheet_.SetCell(row, column, {Cell::Kind::Date, text, 0});
        } else if (type == "e") {
            // A formula that gave an error ("#DIV/0!"): no value to read.
        } else if (type.empty() || type == "n") {
            double number = 0;
            if (!ParseNumber(text, number)) return Fail(error, "a " + where + " holding '" + text + "' for a number");
            sheet_.SetCell(row, column, {Cell::Kind::Number, NumberText(number), number});
        } else {
            return Fail(error, "a " + where + " of the unknown type '" + std::string(type) + "'");
        }
        return true;
    }

    const std::vector<std::string>& strings_;
    Sheet& sheet_;
    std::vector<std::string>& notes_;
    int uncalculated_ = 0;
};

ReadResult Refuse(const std::string& why) { return {nullptr, "not a readable OOXML workbook: " + why, {}}; }

}  // namespace

ReadResult ReadOoxmlPackage(const ZipPackage& package) {
    std::string error;
    std::map<std::string, Relationship> rootRels;
    if (!ReadRelationships(package, "", rootRels, error)) return Refuse(error);
    std::string workbookPart;
    for (const auto& [id, rel] : rootRels) {
        if (EndsWith(rel.type, "/officeDocument")) workbookPart = rel.target;
    }
    if (workbookPart.empty()) return Refuse("the package names no workbook part");
    pugi::xml_document workbook;
    if (!package.ReadXml(workbookPart, workbook, error)) return Refuse(error);
    std::map<std::string, Relationship> rels;
    if (!ReadRelationships(package, workbookPart, rels, error)) return Refuse(error);

    std::vector<std::string> strings;
    for (const auto& [id, rel] : rels) {
        if (!EndsWith(rel.type, "/sharedStrings")) continue;
        pugi::xml_document sst;
        if (!package.ReadXml(rel.target, sst, error)) return Refuse(error);
        for (const pugi::xml_node si : Child(sst, ns::kSpreadsheet, "sst").children()) {
            if (Is(si, ns::kSpreadsheet, "si")) strings.push_back(RichText(si));
        }
    }

    auto book = std::make_shared<Workbook>();
    std::vector<std::string> notes;
    const pugi::xml_node root = Child(workbook, ns::kSpreadsheet, "workbook");
    for (const pugi::xml_node s : Child(root, ns::kSpreadsheet, "sheets").children()) {
        if (!Is(s, ns::kSpreadsheet, "sheet")) continue;
        Sheet& sheet = book->AddSheet(s.attribute("name").value());
        const std::string id = Attribute(s, ns::kRelationship, "id").value();
        const auto rel = rels.find(id);
        if (rel == rels.end()) return Refuse("sheet '" + sheet.name() + "' names no part (relationship '" + id + "')");
        pugi::xml_document part;
        if (!package.ReadXml(rel->second.target, part, error)) return Refuse("sheet '" + sheet.name() + "': " + error);
        SheetReader reader(strings, sheet, notes);
        if (!reader.Read(part, error)) return Refuse("sheet '" + sheet.name() + "': " + error);
    }
    if (book->sheets().empty()) return Refuse("the workbook lists no sheets");
    return {book, "", notes};
}

}  // namespace mi::sheet
