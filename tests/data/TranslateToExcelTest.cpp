// The translation table behind each language switch, and the workbook shipped for it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "data/TranslateToExcel.h"
#include "data/WorkbookScene.h"
#include "data/localization/LanguageManager.h"
#include "platform/engine/Runtime.h"
#include "platform/sheet/WorkbookReader.h"
#include "ui/SoundTestSupport.h"

namespace mi {
namespace {

using testing_sound::LogCapture;

// Switches the language on a LanguageManager wired to a TranslateToExcel and checks the sheet,
// rows, header index and log that result. A change to another language copies the workbook into
// the data folder if needed, opens the sheet named by the language code and raises changeLang,
// which switches_ counts. A workbook or sheet that cannot be opened leaves a null sheet and no
// rows, but the switch still completes. The fixture owns the table and gives the manager a plain
// pointer to it.
class TranslateToExcelTest : public test::WorkbookScene {
protected:
    void SetUp() override {
        // An override replaces the base SetUp, so it is called by hand, before Assets() is used
        // below.
        WorkbookScene::SetUp();
        manager_ = rt_.CreateObject("LanguageManager")->AddComponent<LanguageManager>();
        manager_->localDb = std::make_shared<LocalDb>(LocalDb::Load(Assets() / "localization"));
        manager_->languages = {"EN", "RU"};
        manager_->translateToExcel = table_.get();
        manager_->changeLang.Add([this] { ++switches_; });
    }
    int Lines(const LogCapture& log, const std::string& text) const {
        int n = 0;
        for (const std::string& line : log.Lines()) n += line.find(text) != std::string::npos ? 1 : 0;
        return n;
    }
    // Only names the place of the copy; the file need not exist, and one test uses the path to
    // show that nothing was copied.
    std::string Copied() const { return (Data() / "translatelist.xls").string(); }

    Runtime rt_;
    // Made by the member initialiser before SetUp runs, so SetUp can already pass its pointer to
    // the manager.
    std::unique_ptr<TranslateToExcel> table_ = TranslateToExcel::Init();
    LanguageManager* manager_ = nullptr;
    int switches_ = 0;
};

TEST_F(TranslateToExcelTest, TheFirstSwitchCopiesTheWorkbookWithTwoLinesAndLaterSwitchesSayNothing) {
    LogCapture log;
    manager_->ChangeLanguage(Languages::RU);
    EXPECT_EQ(Lines(log, "[info] Database not in Persistent path"), 1);
    EXPECT_EQ(Lines(log, "[info] Database written"), 1);
    EXPECT_EQ(test::ReadBytes(Copied()), test::ReadBytes((Assets() / "resources" / "translatelist.xls").string()));
    ASSERT_NE(table_->sheet, nullptr);
    EXPECT_EQ(table_->sheet->name(), "RU");
    // The header row is indexed although the rows below it are not loaded, as the next check
    // shows.
    EXPECT_EQ(table_->cellIndexTable, (std::map<std::string, int>{{"ID", 0}, {"STRING", 1}, {"SOUND", 2}}));
    EXPECT_TRUE(table_->GetTranslateTable().empty()) << "the sheet's rows are not taken into the table";

    manager_->ChangeLanguage(Languages::EN);
    manager_->ChangeLanguage(Languages::RU);
    EXPECT_EQ(Lines(log, "Database"), 2) << "the copy is made once";
    EXPECT_EQ(table_->sheet->name(), "RU");
    // The manager starts on EN, so RU, EN and RU again are three real changes and each raises the
    // event.
    EXPECT_EQ(switches_, 3);
    EXPECT_EQ(Log::Errors(), std::vector<std::string>{});
}

TEST_F(TranslateToExcelTest, PickingTheCurrentLanguageDoesNotReloadTheTable) {
    // EN is already the current language, so this call must do nothing at all: no copy, no sheet
    // and no event.
    manager_->ChangeLanguage(Languages::EN);
    EXPECT_FALSE(std::filesystem::exists(Copied())) << "nothing was opened";
    EXPECT_EQ(table_->sheet, nullptr);
    EXPECT_EQ(switches_, 0);
}

TEST_F(TranslateToExcelTest, ASheetTheWorkbookLacksLeavesAnEmptyTableAndTheSwitchGoesOn) {
    // Italian: a language the game has no texts for, so the shipped workbook has no sheet.
    manager_->languages.push_back("IT");
    manager_->ChangeLanguage(Languages::IT);
    // The failed lookup does not hold back the switch: the language changes and the event is
    // raised, with a single logged error that names the sheet asked for.
    EXPECT_EQ(manager_->language, Languages::IT);
    EXPECT_EQ(switches_, 1);
    EXPECT_EQ(table_->sheet, nullptr);
    EXPECT_TRUE(table_->GetTranslateTable().empty());
    EXPECT_EQ(Log::Errors(), std::vector<std::string>{"[QuestData] sheet not found:----IT----Parameter sheet cannot be null"});
}

TEST_F(TranslateToExcelTest, ADamagedOrMissingWorkbookLeavesAnEmptyTableAndTheSwitchGoesOn) {
    // The package's own workbook damaged: a copy in the data folder is only ever the packaged
    // one, so it is the package that must be wrong for the table to come out empty.
    const std::string packaged = (Assets() / "resources" / "translatelist.xls").string();
    // Read before any damage is done, because the cases overwrite the file and the truncated one
    // is cut from the intact bytes.
    const std::string whole = test::ReadBytes(packaged);
    struct Case {
        const char* what;
        std::function<void()> damage;
    };
    // The damage functions refer to the locals above and run in the loop below, in this order.
    // Nothing restores the workbook between cases, so each starts from what the last one left.
    const Case cases[] = {
        {"truncated", [&] { test::WriteBytes(packaged, whole.substr(0, whole.size() / 3)); }},
        {"not a workbook", [&] { test::WriteBytes(packaged, "ID,STRING,SOUND\nELEMENT0,Coin,\n"); }},
        {"absent from the package", [&] {
             // The copy is removed as well, so neither the data folder nor the package holds a
             // workbook when the switch asks for one.
             std::filesystem::remove(Copied());
             std::filesystem::remove(Assets() / "resources" / "translatelist.xls");
         }},
    };
    // Each case needs a real change of language, since picking the current one would open nothing.
    // Starting from EN, the three cases therefore go to RU, EN and RU.
    Languages next = Languages::RU;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.damage();
        // Without this, errors from an earlier case would satisfy the last check of this one.
        Log::ClearErrors();
        const int before = switches_;
        manager_->ChangeLanguage(next);
        EXPECT_EQ(manager_->language, next);
        EXPECT_EQ(switches_, before + 1);
        EXPECT_EQ(table_->sheet, nullptr);
        EXPECT_TRUE(table_->GetTranslateTable().empty());
        EXPECT_FALSE(Log::Errors().empty());
        next = next == Languages::RU ? Languages::EN : Languages::RU;
    }
}

TEST_F(TranslateToExcelTest, LookupsAnswerWithTheIdAndTheSoundTooThroughTheManager) {
    manager_->ChangeLanguage(Languages::RU);
    // A switch leaves the row table empty, so lookups for text and sound both fall back to the id
    // they were given.
    EXPECT_EQ(table_->GetTranslateString("ELEMENT0"), "ELEMENT0");
    EXPECT_EQ(table_->GetTranslateSound("ELEMENT0"), "ELEMENT0");
    // A static call: it finds the table through the manager without being handed either object.
    EXPECT_EQ(LanguageManager::GetConfigSound("ELEMENT3"), "ELEMENT3");
    // A row put there by hand is found; an empty STRING still answers with the id.
    table_->rowTable = {{"A", "text a", "sound a"}, {"B", "", "sound b"}, {"A", "second", "x"}};
    // Two rows share the id A. The first one wins, for the text here and for the sound below.
    EXPECT_EQ(table_->GetTranslateString("A"), "text a");
    EXPECT_EQ(table_->GetTranslateSound("A"), "sound a");
    EXPECT_EQ(table_->GetTranslateString("B"), "B");
    // Row B does have a sound, but its STRING is empty, and that alone makes the sound lookup
    // answer with the id too.
    EXPECT_EQ(table_->GetTranslateSound("B"), "B");
    // Drops the rows put in by hand, while the header index still has its three columns
    // afterwards.
    table_->UpdateTranslateTable();
    EXPECT_TRUE(table_->GetTranslateTable().empty());
    EXPECT_EQ(table_->cellIndexTable.size(), 3u);
}

TEST_F(TranslateToExcelTest, TheShippedWorkbookHasASheetPerOfferedLanguageWithItsElementNames) {
    // Works on the real assets. The scene file says which languages are offered and, through its
    // sprite count, how many ranks there are; the localization files supply the expected names.
    std::ifstream in(RealAssets() / "config" / "main_scene.json");
    const nlohmann::json scene = nlohmann::json::parse(in);
    const std::vector<std::string> offered = scene["languageManager"]["languages"];
    const size_t ranks = scene["itemSprites"].size();
    const LocalDb db = LocalDb::Load(RealAssets() / "localization");

    const std::filesystem::path shipped = RealAssets() / "resources" / "translatelist.xls";
    EXPECT_EQ(test::ReadBytes(shipped.string()).substr(0, 8), std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8))
        << "a compound document, as BIFF8 workbooks are";
    const sheet::ReadResult read = sheet::ReadLegacyWorkbook(shipped);
    ASSERT_NE(read.workbook, nullptr) << read.error;
    // The vectors are compared whole, so the sheets must also stand in the order in which the
    // languages are offered.
    EXPECT_EQ(read.workbook->SheetNames(), offered) << "run scripts/make_translatelist.pl";
    for (const std::string& code : offered) {
        SCOPED_TRACE(code);
        const sheet::Sheet* s = read.workbook->GetSheet(code);
        ASSERT_NE(s, nullptr);
        for (int c = 0; c < 3; ++c) {
            ASSERT_NE(s->GetCell(0, c), nullptr);
            EXPECT_EQ(s->GetCell(0, c)->text, (std::vector<std::string>{"ID", "STRING", "SOUND"})[c]);
        }
        // Row numbers start at 0 and the header takes row 0, so the last row number equals the
        // number of ranks: 24 ranks would end at row 24.
        EXPECT_EQ(s->LastRowNum(), static_cast<int>(ranks));
        for (size_t r = 0; r < ranks; ++r) {
            const std::string id = "ELEMENT" + std::to_string(r);
            // Skips the header: ELEMENT0 stands in row 1 and ELEMENT5 in row 6.
            const int row = static_cast<int>(r) + 1;
            // A missing cell is null, so the assertion ends the test before the next line would
            // dereference it.
            ASSERT_NE(s->GetCell(row, 0), nullptr);
            EXPECT_EQ(s->GetCell(row, 0)->text, id);
            ASSERT_NE(s->GetCell(row, 1), nullptr);
            // The workbook repeats names that also live in the localization files, so a name
            // changed there needs the workbook made again.
            EXPECT_EQ(s->GetCell(row, 1)->text, db.GetLocal(code, id)) << "run scripts/make_translatelist.pl";
        }
    }
}

}  // namespace
}  // namespace mi
