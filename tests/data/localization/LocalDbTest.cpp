// The text dictionary, read from one file a language.
#include <gtest/gtest.h>

#include <fstream>

#include "data/localization/LocalDb.h"
#include "platform/engine/Log.h"
#include "platform/store/StoreTestSupport.h"

namespace mi {
namespace {

// Writes small dictionary files into a temporary folder, loads the folder as a whole and checks
// what can be looked up and what was logged. The stream is a temporary that closes at the end of
// the statement, so each file is complete before LocalDb::Load reads it. Load reports trouble
// through the log and still returns a dictionary, so the tests read both.
void Write(const test::TempFolder& dir, const std::string& name, const std::string& text) {
    std::ofstream(dir.File(name), std::ios::binary) << text;
}

TEST(LocalDbTest, ReadsEveryLanguageFileAndFallsBackToTheId) {
    test::TempFolder dir;
    Write(dir, "EN.json", R"({"_notes": "for translators", "HELLO": "Hello", "TIME": "{0}:{1}"})");
    Write(dir, "RU.json", R"({"HELLO": "Привет"})");
    const LocalDb db = LocalDb::Load(dir.Path());

    EXPECT_EQ(db.GetLocal("EN", "HELLO"), "Hello");
    EXPECT_EQ(db.GetLocal("RU", "HELLO"), "Привет");
    // The dictionary hands back the raw pattern; filling in the placeholders is left to the
    // formatting.
    EXPECT_EQ(db.GetLocal("EN", "TIME"), "{0}:{1}");
    EXPECT_EQ(db.GetLocal("RU", "TIME"), "TIME") << "an id missing in one language";
    EXPECT_EQ(db.GetLocal("DE", "HELLO"), "HELLO") << "a language with no file";
    EXPECT_FALSE(db.Has("EN", "_notes")) << "notes are not texts";
    EXPECT_TRUE(db.Has("RU", "HELLO"));
    EXPECT_FALSE(db.Has("DE", "HELLO"));
}

TEST(LocalDbTest, BadFilesAndValuesAreLoggedAndTheRestStaysReadable) {
    test::TempFolder dir;
    Write(dir, "EN.json", R"({"GOOD": "Good", "NUMBER": 3, "LIST": ["a"]})");
    // The text breaks off after a comma. The whole file is then lost, including the GOOD entry
    // that was readable before the break, whereas a bad value in EN.json costs only its own id.
    Write(dir, "RU.json", R"({"GOOD": "Хорошо", )");
    Write(dir, "DE.json", R"(["not", "an", "object"])");
    Write(dir, "XX.json", R"({"GOOD": "?"})");
    Write(dir, "notes.txt", "not a dictionary");
    Log::SetQuiet(true);
    // Errors are still recorded while the log is quiet, so older ones are cleared first and the
    // counts below belong to this Load alone.
    Log::ClearErrors();
    const LocalDb db = LocalDb::Load(dir.Path());
    Log::SetQuiet(false);

    EXPECT_EQ(db.GetLocal("EN", "GOOD"), "Good");
    EXPECT_EQ(db.GetLocal("EN", "NUMBER"), "NUMBER");
    EXPECT_EQ(db.GetLocal("RU", "GOOD"), "GOOD");
    EXPECT_EQ(db.GetLocal("DE", "GOOD"), "GOOD");
    EXPECT_EQ(db.local.count("XX"), 0u);
    const std::vector<std::string> errors = Log::Errors();
    auto mentions = [&](const std::string& what) {
        return std::count_if(errors.begin(), errors.end(),
                             [&](const std::string& e) { return e.find(what) != std::string::npos; });
    };
    EXPECT_EQ(mentions("\"NUMBER\""), 1);
    EXPECT_EQ(mentions("\"LIST\""), 1);
    EXPECT_EQ(mentions("RU.json is not valid JSON"), 1);
    EXPECT_EQ(mentions("DE.json is not one object"), 1);
    EXPECT_EQ(mentions("XX.json is named after no language code"), 1);
    // Two bad values in EN.json, then one error each for RU, DE and XX make five. A sixth would
    // mean that notes.txt was read too.
    EXPECT_EQ(errors.size(), 5u) << "the text file is no dictionary and is not read";
    Log::ClearErrors();
}

TEST(LocalDbTest, AMissingFolderLeavesEveryTextShowingItsId) {
    Log::SetQuiet(true);
    Log::ClearErrors();
    const LocalDb db = LocalDb::Load("/nonexistent/merge-idle-localization");
    Log::SetQuiet(false);
    EXPECT_EQ(db.GetLocal("EN", "HELLO"), "HELLO");
    // A missing folder is one error in all, not one for each language.
    EXPECT_EQ(Log::Errors().size(), 1u);
    Log::ClearErrors();
}

}  // namespace
}  // namespace mi
