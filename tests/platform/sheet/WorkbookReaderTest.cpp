// Reading workbooks: both formats give the same grid for the same content, the reader is
// picked by the exact extension, and damaged or foreign files give no workbook and a reason.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/sheet/WorkbookReader.h"
#include "platform/store/StoreTestSupport.h"
#include "platform/sheet/SheetFixture.h"

namespace mi::sheet {
namespace {

// Every cell the fixture wrote is read back with its text, and no other cell exists.
void ExpectBook(const Workbook& book) {
    const std::vector<test::FixtureSheet> content = test::BookContent();
    std::vector<std::string> names;
    for (const auto& s : content) names.push_back(s.name);
    // Compares the order of the sheets as well as their names.
    EXPECT_EQ(book.SheetNames(), names);
    for (const test::FixtureSheet& expected : content) {
        SCOPED_TRACE(expected.name);
        const Sheet* sheet = book.GetSheet(expected.name);
        // A failed ASSERT leaves only this helper, not the test that called it, but it does keep
        // the checks after the loop from using a sheet that is not there.
        ASSERT_NE(sheet, nullptr);
        // Counting the cells present and then finding each expected one proves both directions: an
        // extra cell breaks the count, a missing or misplaced one breaks the lookup. LastRowNum is
        // the last index itself, LastCellNum is one past the last, hence <= and <. An empty sheet
        // reports -1, so the loop does not run.
        int cells = 0;
        for (int r = 0; r <= sheet->LastRowNum(); ++r) {
            if (const Row* row = sheet->GetRow(r)) {
                for (int c = 0; c < row->LastCellNum(); ++c) cells += row->GetCell(c) != nullptr ? 1 : 0;
            }
        }
        EXPECT_EQ(cells, static_cast<int>(expected.cells.size()));
        for (const test::FixtureCell& e : expected.cells) {
            const Cell* cell = sheet->GetCell(e.row, e.column);
            ASSERT_NE(cell, nullptr) << e.row << "," << e.column;
            if (const auto* text = std::get_if<std::string>(&e.value)) {
                EXPECT_TRUE(cell->IsString());
                EXPECT_EQ(cell->text, *text);
            } else {
                EXPECT_EQ(cell->kind, Cell::Kind::Number);
                // Exact comparison works because the fixture's numbers, such as 2.5 and 7, have
                // exact binary forms.
                EXPECT_EQ(cell->number, std::get<double>(e.value));
            }
        }
    }
    const Sheet* ru = book.GetSheet("RU");
    EXPECT_EQ(ru->GetRow(3), nullptr) << "a row nobody wrote is absent";
    EXPECT_EQ(ru->GetCell(4, 2), nullptr) << "so is a cell";
    EXPECT_EQ(ru->GetCell(2, 1)->text, "3") << "a whole number reads as it was typed";
    EXPECT_EQ(ru->GetCell(2, 2)->text, "2.5");
    // Rows count from 0 and the skipped row 3 still takes up an index, so the last row is 4
    // although only four rows hold cells.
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

// Every kind of failure has to come back as a null workbook with a text in error; an exception
// would fail the test too.
TEST(WorkbookReaderTest, MissingTruncatedAndForeignFilesGiveNoWorkbookAndAReason) {
    test::TempFolder dir;
    const std::string legacy = test::ReadBytes((test::SheetFixtureFolder() / "book.xls").string());
    ASSERT_TRUE(test::WriteBookXlsx(dir.File("whole.xlsx")));
    const std::string modern = test::ReadBytes(dir.File("whole.xlsx"));
    // The cuts hit different stages. A legacy file starts with a 512-byte header, so header.xls
    // has a valid start and nothing after it. An .xlsx is a zip archive with its directory at the
    // end, so half of one has lost the index to its contents.
    test::WriteBytes(dir.File("half.xls"), legacy.substr(0, legacy.size() / 2));
    test::WriteBytes(dir.File("header.xls"), legacy.substr(0, 512));
    test::WriteBytes(dir.File("half.xlsx"), modern.substr(0, modern.size() / 2));
    test::WriteBytes(dir.File("text.xls"), "ID;STRING;SOUND\nELEMENT0;Coin;\n");
    test::WriteBytes(dir.File("text.xlsx"), "ID;STRING;SOUND\nELEMENT0;Coin;\n");
    test::WriteBytes(dir.File("empty.xls"), "");
    test::WriteBytes(dir.File("empty.xlsx"), "");
    // The two missing names are never written, so they test a file that cannot be opened; the
    // empty ones open but hold no bytes.
    for (const char* name : {"missing.xls", "missing.xlsx", "half.xls", "header.xls", "half.xlsx", "text.xls",
                             "text.xlsx", "empty.xls", "empty.xlsx"}) {
        const ReadResult r = ReadWorkbook(dir.File(name));
        EXPECT_EQ(r.workbook, nullptr) << name;
        EXPECT_FALSE(r.error.empty()) << name;
    }
    // A folder can carry a workbook's name, and on some systems opening it succeeds and only
    // reading fails.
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
