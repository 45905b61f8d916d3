// Reading workbooks: every format gives the same grid for the same content, whichever tool
// wrote it; the reader is picked by the exact extension (and .xlsx from .ods by content);
// damaged, foreign or senseless files give no workbook and a reason.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/sheet/WorkbookReader.h"
#include "platform/store/StoreTestSupport.h"
#include "platform/sheet/SheetFixture.h"

namespace mi::sheet {
namespace {

int CountCells(const Sheet& sheet) {
    int cells = 0;
    for (int r = 0; r <= sheet.LastRowNum(); ++r) {
        if (const Row* row = sheet.GetRow(r)) {
            for (int c = 0; c < row->LastCellNum(); ++c) cells += row->GetCell(c) != nullptr ? 1 : 0;
        }
    }
    return cells;
}

// Every cell the fixture wrote is read back with its text, and no other cell exists; the
// workbook holds those sheets and then `moreSheets`.
void ExpectBook(const Workbook& book, const std::vector<std::string>& moreSheets = {}) {
    const std::vector<test::FixtureSheet> content = test::BookContent();
    std::vector<std::string> names;
    for (const auto& s : content) names.push_back(s.name);
    names.insert(names.end(), moreSheets.begin(), moreSheets.end());
    EXPECT_EQ(book.SheetNames(), names);
    for (const test::FixtureSheet& expected : content) {
        SCOPED_TRACE(expected.name);
        const Sheet* sheet = book.GetSheet(expected.name);
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(CountCells(*sheet), static_cast<int>(expected.cells.size()));
        for (const test::FixtureCell& e : expected.cells) {
            const Cell* cell = sheet->GetCell(e.row, e.column);
            ASSERT_NE(cell, nullptr) << e.row << "," << e.column;
            if (const auto* text = std::get_if<std::string>(&e.value)) {
                EXPECT_TRUE(cell->IsString());
                EXPECT_EQ(cell->text, *text);
            } else {
                EXPECT_EQ(cell->kind, Cell::Kind::Number);
                EXPECT_EQ(cell->number, std::get<double>(e.value));
            }
        }
    }
    const Sheet* ru = book.GetSheet("RU");
    EXPECT_EQ(ru->GetRow(3), nullptr) << "a row nobody wrote is absent";
    EXPECT_EQ(ru->GetCell(4, 2), nullptr) << "so is a cell";
    EXPECT_EQ(ru->GetCell(2, 1)->text, "3") << "a whole number reads as it was typed";
    EXPECT_EQ(ru->GetCell(2, 2)->text, "2.5");
    EXPECT_EQ(ru->LastRowNum(), 4);
    EXPECT_EQ(book.GetSheet("Empty")->LastRowNum(), -1);
    EXPECT_EQ(book.GetSheet("ru"), nullptr) << "sheet names are exact";
}

TEST(WorkbookReaderTest, TheLegacyWorkbookReadsWhole) {
    const ReadResult r = ReadWorkbook(test::SheetFixtureFolder() / "book.xls");
    ASSERT_NE(r.workbook, nullptr) << r.error;
    ExpectBook(*r.workbook);
}

// Runs the same expectation as the legacy test on a file written here, so a difference between the
// two readers fails one of the tests.
TEST(WorkbookReaderTest, TheSameContentAsOoxmlReadsTheSame) {
    test::TempFolder dir;
    const std::filesystem::path path = dir.File("book.xlsx");
    ASSERT_TRUE(test::WriteBookXlsx(path));
    const ReadResult r = ReadWorkbook(path);
    ASSERT_NE(r.workbook, nullptr) << r.error;
    ExpectBook(*r.workbook);
}

// A cell as kind and text ("B:TRUE", "N:42", "S:coin"), "" for none.
std::string Shown(const Cell* cell) {
    if (cell == nullptr) return "";
    const char* kinds[] = {"S", "N", "B", "D"};
    return std::string(kinds[static_cast<int>(cell->kind)]) + ":" + cell->text;
}

// Workbooks as other tools write them (fixtures/make_tool_fixtures.py): the book's content,
// then a sheet "Kinds" whose column B holds TRUE, FALSE and three formulas (=D3+1 over 41,
// ="co"&"in", =D3>40), each read with the value its writer stored.
TEST(WorkbookReaderTest, WhatOtherToolsWriteReadsAsTheyWroteIt) {
    using Column = std::vector<std::string>;
    const Column stored = {"B:TRUE", "B:FALSE", "N:42", "S:coin", "B:TRUE"};
    struct Case {
        const char* file;
        Column columnB;
        const char* note;  // what the log is told, or nullptr for nothing
    };
    const Case cases[] = {
        // openpyxl writes every string inline, relationship targets from the package root,
        // and formulas with no result (it never calculates).
        {"book-openpyxl.xlsx", {"B:TRUE", "B:FALSE", "", "", ""}, "sheet Kinds: 3 formula cells carry no stored result"},
        // gnumeric writes most strings inline and a defined name per sheet holding its name.
        {"book-gnumeric.xlsx", stored, nullptr},
        {"book-gnumeric.ods", stored, nullptr},
        {"book-gnumeric.xls", stored, nullptr},
        // LibreOffice writes TRUE as the formula TRUE() with its result.
        {"book-libreoffice.xlsx", stored, nullptr},
        {"book-libreoffice.xls", stored, nullptr},
        // In .ods LibreOffice stores a boolean as the number 1 or 0 (only the shown text,
        // from the cell's format, says TRUE), and that is what the file holds.
        {"book-libreoffice.ods", {"N:1", "N:0", "N:42", "S:coin", "N:1"}, nullptr},
    };
    // A failed assertion ends only its own case.
    const auto check = [](const Case& c) {
        const ReadResult r = ReadWorkbook(test::SheetFixtureFolder() / c.file);
        ASSERT_NE(r.workbook, nullptr) << r.error;
        ExpectBook(*r.workbook, {"Kinds"});
        const Sheet* kinds = r.workbook->GetSheet("Kinds");
        ASSERT_NE(kinds, nullptr);
        Column columnB;
        int present = 0;
        for (int row = 0; row < 5; ++row) {
            columnB.push_back(Shown(kinds->GetCell(row, 1)));
            present += columnB.back().empty() ? 0 : 1;
        }
        EXPECT_EQ(columnB, c.columnB);
        const Column columnA = {"S:true", "S:false", "S:sum", "S:joined", "S:test"};
        for (int row = 0; row < 5; ++row) EXPECT_EQ(Shown(kinds->GetCell(row, 0)), columnA[row]) << row;
        EXPECT_EQ(Shown(kinds->GetCell(2, 3)), "N:41");
        EXPECT_EQ(CountCells(*kinds), 5 + present + 1) << "no other cell";
        if (c.note == nullptr) {
            EXPECT_TRUE(r.notes.empty()) << r.notes.front();
        } else {
            ASSERT_EQ(r.notes.size(), 1u);
            EXPECT_NE(r.notes[0].find(c.note), std::string::npos) << r.notes[0];
        }
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        check(c);
    }
}

// Copies of those with one part changed (the same script): each is refused whole with
// the reason, never read as an empty or a half workbook.
TEST(WorkbookReaderTest, AWorkbookThatMakesNoSenseIsRefusedWithTheReason) {
    const std::pair<const char*, std::vector<const char*>> cases[] = {
        {"damaged-missing-sheet.xlsx", {"sheet 'Waves'", "xl/worksheets/sheet2.xml", "missing"}},
        {"damaged-shared-string.xlsx", {"sheet 'RU'", "cell A2", "shared string '3' of 3"}},
        {"damaged-number.xlsx", {"sheet 'RU'", "cell C3", "'2,5' for a number"}},
        {"damaged-not-xml.xlsx", {"sheet 'RU'", "not XML"}},
        {"damaged-no-sheets.xlsx", {"lists no sheets"}},
        {"damaged-no-sheets.ods", {"OpenDocument", "no sheets"}},
        {"damaged-repeat.ods", {"sheet 'RU'", "beyond the last column"}},
    };
    for (const auto& [file, reasons] : cases) {
        SCOPED_TRACE(file);
        const ReadResult r = ReadWorkbook(test::SheetFixtureFolder() / file);
        EXPECT_EQ(r.workbook, nullptr);
        for (const char* reason : reasons) EXPECT_NE(r.error.find(reason), std::string::npos) << r.error;
    }
}

TEST(WorkbookReaderTest, OnlyExactlyDotXlsGoesToTheLegacyReader) {
    // Only the last extension counts, and its case matters. Everything else goes to the OOXML
    // reader, including a name without an extension and book.xls.bak, whose extension is .bak.
    const std::pair<const char*, WorkbookFormat> cases[] = {
        {"a/translatelist.xls", WorkbookFormat::LegacyBinary}, {"a/book.XLS", WorkbookFormat::Ooxml},
        {"book.Xls", WorkbookFormat::Ooxml},  {"book.xlsx", WorkbookFormat::Ooxml},
        {"book", WorkbookFormat::Ooxml},      {"book.xls.bak", WorkbookFormat::Ooxml},
    };
    for (const auto& [path, format] : cases) EXPECT_EQ(FormatForPath(path), format) << path;

    // A real legacy workbook named in capitals is handed to the OOXML reader, which cannot
    // read it; an OOXML workbook so named reads fine.
    test::TempFolder dir;
    std::filesystem::copy_file(test::SheetFixtureFolder() / "book.xls", dir.File("legacy.XLS"));
    const ReadResult legacy = ReadWorkbook(dir.File("legacy.XLS"));
    EXPECT_EQ(legacy.workbook, nullptr);
    // The reason names the format that was tried, which shows that the file went to the OOXML
    // reader and not just that it failed.
    EXPECT_NE(legacy.error.find("OOXML"), std::string::npos) << legacy.error;
    ASSERT_TRUE(test::WriteBookXlsx(dir.File("modern.XLS")));
    const ReadResult modern = ReadWorkbook(dir.File("modern.XLS"));
    ASSERT_NE(modern.workbook, nullptr) << modern.error;
    EXPECT_EQ(modern.workbook->GetSheet("RU")->GetCell(1, 1)->text, "Монета");
}

TEST(WorkbookReaderTest, MissingTruncatedAndForeignFilesGiveNoWorkbookAndAReason) {
    test::TempFolder dir;
    const std::string legacy = test::ReadBytes((test::SheetFixtureFolder() / "book.xls").string());
    ASSERT_TRUE(test::WriteBookXlsx(dir.File("whole.xlsx")));
    const std::string modern = test::ReadBytes(dir.File("whole.xlsx"));
    test::WriteBytes(dir.File("half.xls"), legacy.substr(0, legacy.size() / 2));
    test::WriteBytes(dir.File("header.xls"), legacy.substr(0, 512));
    test::WriteBytes(dir.File("half.xlsx"), modern.substr(0, modern.size() / 2));
    const std::string ods = test::ReadBytes((test::SheetFixtureFolder() / "book-libreoffice.ods").string());
    test::WriteBytes(dir.File("half.ods"), ods.substr(0, ods.size() / 2));
    test::WriteBytes(dir.File("text.xls"), "ID;STRING;SOUND\nELEMENT0;Coin;\n");
    test::WriteBytes(dir.File("text.xlsx"), "ID;STRING;SOUND\nELEMENT0;Coin;\n");
    test::WriteBytes(dir.File("empty.xls"), "");
    test::WriteBytes(dir.File("empty.xlsx"), "");
    for (const char* name : {"missing.xls", "missing.xlsx", "half.xls", "header.xls", "half.xlsx", "half.ods",
                             "text.xls", "text.xlsx", "empty.xls", "empty.xlsx"}) {
        const ReadResult r = ReadWorkbook(dir.File(name));
        EXPECT_EQ(r.workbook, nullptr) << name;
        EXPECT_FALSE(r.error.empty()) << name;
    }
    std::filesystem::create_directory(dir.File("folder.xls"));
    EXPECT_EQ(ReadWorkbook(dir.File("folder.xls")).workbook, nullptr);
}

// The text is the shortest that reads back as the same number, with no padding zeros. It is not
// cut to a fixed number of digits: 123456789012 stays whole where six significant digits would
// give 1.23457e+11. Very large and very small values use an exponent of at least two digits.
TEST(WorkbookReaderTest, NumbersReadAsTheyWereTyped) {
    const std::pair<double, const char*> cases[] = {
        {3, "3"}, {2.5, "2.5"}, {100000, "100000"}, {0.1, "0.1"}, {-7.25, "-7.25"}, {0, "0"},
        {1e20, "1e+20"}, {1.5e-7, "1.5e-07"}, {123456789012, "123456789012"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(NumberText(value), text) << value;
    // Widened to double, 0.1f is about 0.10000000149, so the shortening has to be done on the
    // float itself.
    EXPECT_EQ(NumberText(0.1f), "0.1") << "a float keeps its own shortest form";
}

}  // namespace
}  // namespace mi::sheet
