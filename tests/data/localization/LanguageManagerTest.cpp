// The scene's language: lookups, the switch and who hears of it, the device-language table
// and where a launch's language comes from.
#include <gtest/gtest.h>

#include "data/localization/LanguageManager.h"
#include "data/localization/TranslateText.h"
#include "platform/engine/Log.h"
#include "platform/engine/PersistentData.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Runtime.h"
#include "platform/render/Text.h"
#include "platform/store/Preferences.h"
#include "platform/store/StoreTestSupport.h"
#include "save/SaveKeys.h"

namespace mi {
namespace {

// Runs text lookup, switching and the choice of a launch's language against a three-language
// dictionary held in memory. SetUp points both stores at a temporary folder before the manager
// exists. Tests then switch through ChangeLanguage and read the outcome from the static lookups,
// the labels' texts, the listeners or the stored choice. The static calls find the manager in rt_
// without being handed it, so the plain TESTs, which create none, see the behaviour without a
// manager.
class LanguageManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Preferences::Open(folder_.Path());
        // Each switch opens the workbook's sheet, copied here on the first.
        PersistentData::SetPath(folder_.Path());
        auto db = std::make_shared<LocalDb>();
        db->local["EN"] = {{"HELLO", "Hello"}, {"PRICE", "Costs {0}"}};
        db->local["RU"] = {{"HELLO", "Привет"}, {"PRICE", "Цена {0}"}};
        // DE has no PRICE, so a label with that id has to fall back to the id after a switch to
        // German.
        db->local["DE"] = {{"HELLO", "Hallo"}};
        manager_ = rt_.CreateObject("LanguageManager")->AddComponent<LanguageManager>();
        manager_->localDb = db;
        manager_->languages = {"EN", "RU", "DE"};
    }
    // Both stores are reached through static calls, so they are let go here, or the next test
    // would still see this test's folder.
    void TearDown() override {
        Preferences::Abandon();
        PersistentData::SetPath({});
    }

    // The TextLabel has to be there before SetID, because SetID writes the text into it at once,
    // without waiting for a frame.
    TextLabel* Label(const std::string& name, const std::string& id) {
        GameObject* obj = rt_.CreateObject(name);
        auto* label = obj->AddComponent<TextLabel>();
        obj->AddComponent<TranslateText>()->SetID(id);
        return label;
    }

    // Members are destroyed in reverse order, so rt_ and the objects in it go before the folder
    // they may have files in.
    test::TempFolder folder_;
    Runtime rt_;
    LanguageManager* manager_ = nullptr;
};

TEST_F(LanguageManagerTest, TextsAreLookedUpInTheCurrentLanguageAndFormatted) {
    EXPECT_EQ(LanguageManager::GetString("HELLO"), "Hello");
    EXPECT_EQ(LanguageManager::Format("PRICE", "1.5 K"), "Costs 1.5 K");
    manager_->ChangeLanguage(Languages::RU);
    EXPECT_EQ(LanguageManager::GetString("HELLO"), "Привет");
    EXPECT_EQ(LanguageManager::Format("PRICE", 30), "Цена 30");
    EXPECT_EQ(LanguageManager::GetString("MISSING"), "MISSING");
    // JA is a member of the enum but is not in the manager's languages, and the switch still takes
    // effect: this overload does not check the offered list.
    manager_->ChangeLanguage(Languages::JA);
    EXPECT_EQ(LanguageManager::GetString("HELLO"), "HELLO") << "a language with no dictionary shows ids";
}

TEST(LanguageManagerLookupTest, WithoutAManagerEveryTextIsItsId) {
    Runtime rt;
    EXPECT_EQ(LanguageManager::GetString("ELEMENT3"), "ELEMENT3");
    // With no dictionary the id itself becomes the pattern, and its placeholders are still filled:
    // "{0} x{1}" with "a" and 2 gives "a x2".
    EXPECT_EQ(LanguageManager::Format("{0} x{1}", "a", 2), "a x2");
}

TEST_F(LanguageManagerTest, ASwitchTellsEveryListenerInOrderOnceAndKeepsTheChoice) {
    std::vector<std::string> heard;
    // The listener reads the manager's language while it is being called, so "first:RU" also shows
    // that the new language is set before anyone is told.
    manager_->changeLang.Add([&] { heard.push_back("first:" + LanguageName(manager_->language)); });
    manager_->changeLang.Add([&] { heard.push_back("second"); });

    // The manager starts in EN, so this is no switch: no listener runs and no choice is stored,
    // which leaves a later launch free to follow the device.
    manager_->ChangeLanguage(Languages::EN);
    EXPECT_TRUE(heard.empty()) << "switching to the current language does nothing";
    EXPECT_FALSE(Preferences::Exists(keys::kLanguage));

    manager_->ChangeLanguage(Languages::RU);
    EXPECT_EQ(heard, (std::vector<std::string>{"first:RU", "second"}));
    EXPECT_EQ(Preferences::GetString(keys::kLanguage, ""), "RU");
    // The choice can be read back right after the switch, but the file is looked at only after a
    // flush.
    Preferences::Flush();
    EXPECT_NE(test::ReadBytes(folder_.File("prefs.json")).find(R"("language":"RU")"), std::string::npos);
}

TEST_F(LanguageManagerTest, ACodeThatNamesNoLanguageSwitchesToRussian) {
    Log::SetQuiet(true);
    for (const char* code : {"de", "XX", "", "HU"}) {
        // Put back by plain assignment, which tells no listener. Without it the manager would
        // still be in RU from the previous code, and a code that changed nothing would pass.
        manager_->language = Languages::EN;
        manager_->ChangeLanguage(std::string(code));
        EXPECT_EQ(manager_->language, Languages::RU) << '"' << code << '"';
    }
    // A valid code is tried last, from RU, to show that the fallback takes only codes that name no
    // member.
    manager_->ChangeLanguage(std::string("DE"));
    EXPECT_EQ(manager_->language, Languages::DE);
    Log::SetQuiet(false);
    Log::ClearErrors();
}

TEST_F(LanguageManagerTest, LabelsRedrawOnASwitchAndAGoneLabelIsForgotten) {
    TextLabel* hello = Label("hello", "HELLO");
    TextLabel* price = Label("price", "PRICE");
    price->gameObject()->GetComponent<TranslateText>()->SetArgs({"12"});
    EXPECT_EQ(hello->text(), "Hello") << "a label shows its text as soon as it has its id";
    // A TranslateText begins to hear of switches when it starts, and that happens in a frame.
    // Without this one the switch below would leave both labels in English.
    rt_.Frame(1.0 / 60);
    EXPECT_EQ(price->text(), "Costs 12");

    manager_->ChangeLanguage(Languages::RU);
    EXPECT_EQ(hello->text(), "Привет");
    EXPECT_EQ(price->text(), "Цена 12") << "the number stays through a switch";

    rt_.Destroy(hello->gameObject());
    rt_.Frame(1.0 / 60);
    manager_->ChangeLanguage(Languages::DE);
    // The id "PRICE" now serves as the pattern. It has no placeholder, so the argument "12" no
    // longer shows, although the label still holds it.
    EXPECT_EQ(price->text(), "PRICE") << "no German price text: the id shows";
    EXPECT_EQ(manager_->changeLang.size(), 1u) << "the gone label's listener was dropped";
}

TEST_F(LanguageManagerTest, ALabelBuiltWhileHiddenFollowsSwitchesOnceShown) {
    GameObject* window = rt_.CreateObject("window");
    window->SetActive(false);
    // The title is active itself but sits under an inactive window, so the frame below does not
    // start it. SetID still fills in the text, which is why the label reads "Hello" while hidden.
    GameObject* obj = rt_.CreateObject("title", window->transform());
    auto* label = obj->AddComponent<TextLabel>();
    obj->AddComponent<TranslateText>()->SetID("HELLO");
    rt_.Frame(1.0 / 60);
    manager_->ChangeLanguage(Languages::RU);
    EXPECT_EQ(label->text(), "Hello") << "not started yet: it hears of no switch";

    window->SetActive(true);
    rt_.Frame(1.0 / 60);
    EXPECT_EQ(label->text(), "Привет") << "its start shows the current language";
    // The second switch shows that starting also made the label a listener, and did not just
    // redraw it once.
    manager_->ChangeLanguage(Languages::EN);
    EXPECT_EQ(label->text(), "Hello");
}

TEST_F(LanguageManagerTest, ATranslateTextWithoutALabelDoesNothing) {
    GameObject* obj = rt_.CreateObject("bare");
    auto* t = obj->AddComponent<TranslateText>();
    t->SetID("HELLO");
    rt_.Frame(1.0 / 60);
    manager_->ChangeLanguage(Languages::RU);
    // Even after its start the component has added no listener, because there is no label beside
    // it to redraw.
    EXPECT_EQ(manager_->changeLang.size(), 0u);
    auto* mesh = rt_.CreateObject("mesh")->AddComponent<TextMesh>();
    mesh->gameObject()->AddComponent<TranslateText>()->SetID("HELLO");
    EXPECT_EQ(mesh->text(), "Привет") << "a world text is a label too";
}

TEST(DeviceLanguageTableTest, RowsAreAsStoredAndAnUnknownNameGivesRussian) {
    EXPECT_EQ(LanguageManager::countriesAndCodes().size(), 43u);
    // The table gives codes, not enum members: HU, HR and NB stand here though Languages has none
    // of them. Names are matched exactly, and one with no row gives RU, as "Klingon" does.
    const std::pair<const char*, const char*> rows[] = {
        {"Catalan", "FR"}, {"Faroese", "DE"}, {"Hungarian", "HU"}, {"Afrikaans", "EN"}, {"Basque", "EN"},
        {"Unknown", "EN"}, {"SerboCroatian", "HR"}, {"Norwegian", "NB"}, {"ChineseTraditional", "ZH"},
        {"Ukrainian", "UK"}, {"Russian", "RU"}, {"Klingon", "RU"}, {"russian", "RU"}, {"", "RU"},
    };
    for (const auto& [name, code] : rows) EXPECT_EQ(LanguageManager::CountryToCode(name), code) << name;
    EXPECT_EQ(LanguageManager::countriesAndCodes().back().first, "Hungarian");
    EXPECT_EQ(LanguageManager::countriesAndCodes()[41].first, "Unknown");
}

TEST_F(LanguageManagerTest, ADeviceLanguageWithNoMemberEndsInRussian) {
    Log::SetQuiet(true);
    // The name goes through two steps: the table turns "Hungarian" into HU, then HU names no
    // member and the switch falls back to RU. "Faroese" becomes DE, which is a member, so it is
    // kept.
    manager_->ChangeLanguage(DeviceLanguage{"Hungarian"});
    EXPECT_EQ(manager_->language, Languages::RU);
    manager_->ChangeLanguage(DeviceLanguage{"Faroese"});
    EXPECT_EQ(manager_->language, Languages::DE);
    Log::SetQuiet(false);
    Log::ClearErrors();
}

TEST(StartLanguageTest, TheFlagThenTheKeptChoiceThenTheDeviceThenTheScene) {
    const std::vector<std::string> offered = {"EN", "RU", "DE"};
    struct Case {
        const char* flag;
        const char* kept;
        const char* device;
        Languages scene;
        Languages expected;
        const char* why;
    };
    // Each source counts only if it gives an offered language; otherwise the next one is asked.
    // With JA as the flag and DE kept, JA is a real member but not offered, so DE wins.
    // "Hungarian" gives HU, no member, and ends at the scene's EN, unlike ChangeLanguage, which
    // ends in RU. "Klingon" gives the table's RU, which is offered and so beats the scene.
    const Case cases[] = {
        {"", "", "Unknown", Languages::EN, Languages::EN, "nothing said: the scene's"},
        {"", "", "Russian", Languages::EN, Languages::RU, "a first launch follows the device"},
        {"", "", "Faroese", Languages::EN, Languages::DE, "through the table"},
        {"", "", "French", Languages::RU, Languages::RU, "a device language not offered"},
        {"", "", "Hungarian", Languages::EN, Languages::EN, "HU is no member"},
        {"", "", "Klingon", Languages::EN, Languages::RU, "the table's fallback RU is offered"},
        {"", "DE", "Russian", Languages::EN, Languages::DE, "the kept choice over the device"},
        {"", "FR", "Russian", Languages::EN, Languages::RU, "a kept code no longer offered"},
        {"", "garbage", "Unknown", Languages::EN, Languages::EN, "a kept text that is no code"},
        {"RU", "DE", "English", Languages::EN, Languages::RU, "--lang over everything"},
        {"JA", "DE", "English", Languages::EN, Languages::DE, "--lang not offered"},
    };
    Log::SetQuiet(true);
    for (const Case& c : cases) {
        // The fields are filled by position and the first three are all texts, so their order here
        // has to match the struct: flag, kept, device, scene.
        const StartLanguageSources sources{c.flag, c.kept, c.device, c.scene};
        EXPECT_EQ(LanguageName(StartLanguage(sources, offered)), LanguageName(c.expected)) << c.why;
    }
    Log::SetQuiet(false);
    Log::ClearErrors();
}

}  // namespace
}  // namespace mi
