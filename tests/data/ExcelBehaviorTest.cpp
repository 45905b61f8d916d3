// The workbook access: the first-use copy, sheets by name, the header index and the block
// readers, on real .xls and .xlsx files.
#include <gtest/gtest.h>

#include "data/ExcelBehavior.h"
#include "data/WorkbookScene.h"
#include "ui/SoundTestSupport.h"

namespace mi {
namespace {

using testing_sound::LogCapture;

// Runs ExcelBehavior on real workbooks in the asset and data folders of the fixture. A file name
// goes to GetDataPath or DataService, which answer with the path of a copy in the data folder;
// that path goes to GetSheet, and the sheet goes to the header index or to the wave block readers.
// The excel_ object remembers the file name and the header index between calls, so the order of
// calls within a test matters. The failures tested here show up as logged errors with null or
// empty results.
class ExcelBehaviorTest : public test::WorkbookScene {
protected:
    // Counts lines and not occurrences: a line that holds the text twice adds one.
    int LinesSaying(const LogCapture& log, const std::string& text) {
        int n = 0;
        for (const std::string& line : log.Lines()) n += line.find(text) != std::string::npos ? 1 : 0;
        return n;
    }
    ExcelBehavior excel_;
};

TEST_F(ExcelBehaviorTest, TheFirstUseCopiesTheWorkbookOutOfThePackageAndLaterUsesFindIt) {
    LogCapture log;
    const std::string path = excel_.GetDataPath("book.xls");
    EXPECT_EQ(path, (Data() / "book.xls").string());
    EXPECT_EQ(excel_.listName, "book.xls");
    EXPECT_EQ(test::ReadBytes(path), test::ReadBytes((Assets() / "resources" / "book.xls").string()));
    EXPECT_EQ(excel_.DataService("book.xls"), path);
    EXPECT_EQ(LinesSaying(log, "[info] Database not in Persistent path"), 1);
    EXPECT_EQ(LinesSaying(log, "[info] Database written"), 1);

    // Both messages above contain "Database", so a total of two means that the DataService call
    // found the copy and logged no further copying.
    EXPECT_EQ(LinesSaying(log, "Database"), 2);
}

// The workbook reader trusts its input: a copy in the data folder that is not byte for byte
// the packaged one (damaged, cut short, an older version, anything at all) is never read but
// replaced by the packaged one.
TEST_F(ExcelBehaviorTest, ACopyThatIsNotThePackagedOneIsCopiedAgain) {
    const std::string packaged = test::ReadBytes((Assets() / "resources" / "translatelist.xls").string());
    const std::string path = excel_.GetDataPath("translatelist.xls");
    ASSERT_EQ(test::ReadBytes(path), packaged);
    std::string flipped = packaged;
    // XOR with a non-zero value changes the byte whatever it held. The length stays the same, so
    // only a comparison of the contents can tell this copy from the packaged one.
    flipped[packaged.size() / 2] ^= 0x5a;
    // The other copies are one byte short, one zero byte too long, unrelated text and an empty
    // file. Each pass overwrites the copy that the previous pass had put right.
    for (const std::string& kept : {flipped, packaged.substr(0, packaged.size() - 1), packaged + '\0',
                                    std::string("the player's copy"), std::string()}) {
        LogCapture log;
        test::WriteBytes(path, kept);
        EXPECT_EQ(excel_.DataService("translatelist.xls"), path);
        // Compared as a bool, so a mismatch prints the size of the kept copy and not two whole
        // binary files.
        EXPECT_TRUE(test::ReadBytes(path) == packaged) << kept.size() << " bytes were kept";
        EXPECT_EQ(LinesSaying(log, "is not the packaged translatelist.xls"), 1);
        EXPECT_NE(excel_.GetSheet("EN", path), nullptr);
    }
    // Replacing a copy is reported in the log but does not count as an error.
    EXPECT_TRUE(Log::Errors().empty()) << test::AllErrors();
}

TEST_F(ExcelBehaviorTest, AWorkbookThePackageLacksIsLoggedAndNothingIsWritten) {
    const std::string path = excel_.DataService("absent.xls");
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(ErrorsContaining("absent.xls is not in the application package"), 1);
    // The path from the refused call is still handed on: GetSheet must answer null and log its own
    // error when there is no file behind it.
    EXPECT_EQ(excel_.GetSheet("EN", path), nullptr);
    EXPECT_EQ(ErrorsContaining("[QuestData] workbook not readable"), 1);
    // Nor is a copy the data folder holds read: nothing vouches for it.
    std::filesystem::copy_file(Assets() / "resources" / "book.xls", Data() / "absent.xls");
    // The file now exists in the data folder, yet the answer is an empty path. Errors add up over
    // the test, so the same message is expected twice below.
    EXPECT_EQ(excel_.DataService("absent.xls"), "");
    EXPECT_EQ(ErrorsContaining("absent.xls is not in the application package"), 2);
}

TEST_F(ExcelBehaviorTest, SheetsAreFoundByExactNameInBothFormats) {
    for (const char* file : {"book.xls", "book.xlsx"}) {
        SCOPED_TRACE(file);
        // Errors gather across passes, and the exact list compared below has room only for the one
        // from this pass.
        Log::ClearErrors();
        const std::string path = excel_.GetDataPath(file);
        WorkbookRef book;
        const SheetRef ru = excel_.GetSheetAndBook("RU", path, book);
        ASSERT_NE(ru, nullptr);
        ASSERT_NE(book, nullptr);
        // Cells count from 0: row 1 is the first row under the header and column 1 is STRING.
        EXPECT_EQ(ru->GetCell(1, 1)->text, "Монета");
        EXPECT_EQ(excel_.GetSheet("ru", path), nullptr);
        EXPECT_EQ(Log::Errors(), std::vector<std::string>{"[QuestData] sheet not found:----ru----Parameter sheet cannot be null"});
        EXPECT_EQ(excel_.GetSheetList(file), (std::vector<std::string>{"RU", "Waves", "Twice", "Empty"}));
        EXPECT_EQ(excel_.GetSheetList(), excel_.GetSheetList(file)) << "the remembered file";
    }
    ExcelBehavior fresh;
    EXPECT_EQ(fresh.GetSheetList(), std::nullopt) << "no file remembered yet";
}

TEST_F(ExcelBehaviorTest, TheHeaderRowIsIndexedByText) {
    const std::string path = excel_.GetDataPath("book.xls");
    const SheetRef ru = excel_.GetSheet("RU", path);
    excel_.DefineСolumnIndexToName(ru.get());
    EXPECT_EQ(excel_.cellIndexTable, (std::map<std::string, int>{{"ID", 0}, {"STRING", 1}, {"SOUND", 2}}));

    excel_.DefineСolumnIndexToName(nullptr);
    EXPECT_EQ(excel_.cellIndexTable.size(), 3u) << "nothing keeps the previous index";

    // This header reads ID, ID, SOUND. The first column keeps the name, so ID maps to 0 and not 1,
    // and the repeat is logged as an error. STRING is gone because a new index replaces the old
    // one and is not merged into it.
    excel_.DefineСolumnIndexToName(excel_.GetSheet("Twice", path).get());
    EXPECT_EQ(excel_.cellIndexTable, (std::map<std::string, int>{{"ID", 0}, {"SOUND", 2}}));
    EXPECT_EQ(ErrorsContaining("the header \"ID\" stands in columns 0 and 1"), 1);

    // An empty sheet clears the index, whereas the null sheet above left it as it was.
    excel_.DefineСolumnIndexToName(excel_.GetSheet("Empty", path).get());
    EXPECT_TRUE(excel_.cellIndexTable.empty());
}

TEST_F(ExcelBehaviorTest, WaveBlocksAreFoundUnderTheirHeadersAndReadDownToTheirEnd) {
    for (const char* file : {"book.xls", "book.xlsx"}) {
        SCOPED_TRACE(file);
        const SheetRef waves = excel_.GetSheet("Waves", excel_.GetDataPath(file));
        ASSERT_NE(waves, nullptr);
        EXPECT_EQ(excel_.GetIndexToTable(waves.get(), "WaveName", "Wave"), (IndexTable{{"Wave1", 1}, {"Wave2", 4}}));
        EXPECT_TRUE(excel_.GetIndexToTable(nullptr, "WaveName", "Wave").empty());

        const auto markers = excel_.GetRowToWaveList(waves.get());
        ASSERT_EQ(markers.size(), 2u);
        EXPECT_EQ(markers[0].first, "Wave1");
        // Wave1 stands in two places and keeps both positions under one name, while the index
        // above holds a single entry for it.
        EXPECT_EQ(markers[0].second, (std::vector<CellPosition>{{0, 1}, {0, 5}}));
        EXPECT_EQ(markers[1].first, "Wave2");
        EXPECT_EQ(markers[1].second, (std::vector<CellPosition>{{3, 2}}));

        using Block = std::map<std::string, std::string>;
        // The first block ends where its key column is empty, the second at the last row,
        // the third where a key has no value.
        EXPECT_EQ(excel_.SelectRowList(markers[0].second, waves.get()),
                  (std::vector<Block>{{{"SpawnerName", "north"}, {"Count", "5"}, {"Delay", "0.5"}},
                                      {{"SpawnerName", "late"}}}));
        // Each position yields one block, so Wave2 gives one where Wave1 gave two. Values stay
        // text even when they look like numbers, as "7" does here.
        EXPECT_EQ(excel_.SelectRowList(markers[1].second, waves.get()),
                  (std::vector<Block>{{{"SpawnerName", "south"}, {"Count", "7"}}}));
        // With an empty last argument both readers return nothing, although the sheet does hold
        // waves.
        EXPECT_TRUE(excel_.GetSpawnerList(waves.get(), "Wave1", {}).empty());
        EXPECT_TRUE(excel_.MakeEventTable(waves.get(), {}).empty());
    }
}

TEST(ExcelBehaviorFormatTest, AVectorIsItsThreeNumbersJoinedByColons) {
    EXPECT_EQ(ExcelBehavior::ConvertVector3ToString({1.5f, 0, -2}), "1.5:0:-2");
    // Large values stay in plain digits, not exponent form, and 0.1f prints as 0.1 and not as the
    // longer decimal value the float really holds.
    EXPECT_EQ(ExcelBehavior::ConvertVector3ToString({0.1f, 100000, 3.25f}), "0.1:100000:3.25");
}

}  // namespace
}  // namespace mi
