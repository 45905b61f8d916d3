#pragma once
// A packaged assets folder and a persistent data folder of the test's own, so the workbook
// can be copied, damaged and removed without touching the game's files. The assets hold the
// game's real translatelist.xls and the sheet fixtures (book.xls, and book.xlsx written
// with libxlsxwriter).

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/PersistentData.h"
#include "platform/engine/Resources.h"
#include "platform/sheet/SheetFixture.h"
#include "platform/store/Preferences.h"
#include "platform/store/StoreTestSupport.h"

namespace mi::test {

class WorkbookScene : public ::testing::Test {
protected:
    void SetUp() override {
        realAssets_ = Resources::Root();
        std::filesystem::create_directories(Assets() / "resources");
        std::filesystem::create_directories(Data());
        std::filesystem::copy_file(realAssets_ / "resources" / "translatelist.xls",
                                   Assets() / "resources" / "translatelist.xls");
        std::filesystem::copy_file(SheetFixtureFolder() / "book.xls", Assets() / "resources" / "book.xls");
        ASSERT_TRUE(WriteBookXlsx(Assets() / "resources" / "book.xlsx"));
        std::filesystem::copy(realAssets_ / "localization", Assets() / "localization");
        Resources::SetRoot(Assets());
        PersistentData::SetPath(Data().string());
        // A language switch keeps the choice there.
        Preferences::Open(Data().string());
        Log::SetQuiet(true);
        Log::ClearErrors();
    }
    void TearDown() override {
        Preferences::Abandon();
        Resources::SetRoot(realAssets_);
        PersistentData::SetPath({});
        Log::SetQuiet(false);
        Log::ClearErrors();
    }

    std::filesystem::path Assets() const { return std::filesystem::path(folder_.Path()) / "assets"; }
    std::filesystem::path Data() const { return std::filesystem::path(folder_.Path()) / "data"; }
    std::filesystem::path RealAssets() const { return realAssets_; }

    int ErrorsContaining(const std::string& text) const {
        int n = 0;
        for (const std::string& e : Log::Errors()) n += e.find(text) != std::string::npos ? 1 : 0;
        return n;
    }

private:
    TempFolder folder_;
    std::filesystem::path realAssets_;
};

}  // namespace mi::test
