// The settings window's language list in the real scene: a flag per offered language, the
// mark on the language in use, the settings window's picture and name, and a flag pressed
// as a player presses it.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "board/BoardScene.h"
#include "board/ElementController.h"
#include "data/TranslateToExcel.h"
#include "data/localization/FlagPanel.h"
#include "data/localization/FlagUI.h"
#include "data/localization/LanguageManager.h"
#include "data/localization/SettingsUI.h"
#include "data/localization/TranslateText.h"
#include "numbers/LargeNumber.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/PersistentData.h"
#include "platform/engine/Runtime.h"
#include "platform/render/Button.h"
#include "platform/render/RectTransform.h"
#include "platform/render/Text.h"
#include "platform/store/Preferences.h"
#include "progress/CollectionController.h"
#include "ui/GameUI.h"
#include "upgrades/BonusController.h"

namespace mi {
namespace {

class LanguageListTest : public test::BoardScene {
protected:
    void SetUp() override {
        BoardScene::SetUp();
        // Where a switch copies the workbook.
        PersistentData::SetPath(DataFolder());
    }
    void TearDown() override {
        PersistentData::SetPath({});
        BoardScene::TearDown();
    }

    LanguageManager& manager() { return *LanguageManager::Instance(); }

    void OpenMenu() {
        Button* open = Button::FindClickable("GameUI.OpenMenu");
        ASSERT_NE(open, nullptr);
        open->Click();
        Step(1);
    }
    // A tap on the flag of `lang`, through its button; false when no such flag shows.
    bool PressFlag(Languages lang) {
        Button* flag = Button::FindClickable("FlagUI.Select", static_cast<int>(lang));
        if (flag == nullptr) return false;
        flag->Click();
        Step(1);
        return true;
    }

    // Every flag of the list by its language, shown or not.
    std::map<Languages, FlagUI*> Flags() {
        std::map<Languages, FlagUI*> out;
        FlagPanel* panel = GameUI::Instance()->menuWindow->GetComponentInChildren<FlagPanel>(true);
        if (panel == nullptr) return out;
        std::vector<FlagUI*> flags;
        panel->gameObject()->GetComponentsInChildren<FlagUI>(flags, true);
        for (FlagUI* f : flags) out[f->lang] = f;
        return out;
    }
    // The languages whose flags carry the mark.
    std::vector<Languages> Marked() {
        std::vector<Languages> out;
        for (const auto& [lang, flag] : Flags()) {
            if (flag->radioImage && flag->radioImage->enabled()) out.push_back(lang);
        }
        return out;
    }
    SettingsUI& settings() { return *GameUI::Instance()->menuWindow->GetComponent<SettingsUI>(); }
    std::string SettingsName() {
        return settings().langText->gameObject()->GetComponent<TextLabel>()->text();
    }
    std::string SettingsPicture() { return settings().langImage->sprite().key; }
};

TEST_F(LanguageListTest, EveryOfferedLanguageHasAFlagWithItsOwnNameAndTheCurrentOneIsMarked) {
    OpenMenu();
    const std::map<Languages, FlagUI*> flags = Flags();
    for (const std::string& code : manager().languages) {
        SCOPED_TRACE(code);
        ASSERT_TRUE(flags.contains(*ParseLanguage(code)));
        const FlagUI* flag = flags.at(*ParseLanguage(code));
        EXPECT_TRUE(flag->gameObject()->activeInHierarchy());
        EXPECT_EQ(flag->flag->sprite().key, "flag:" + code);
        // The name is written in the language itself, whatever the language in use.
        const TextLabel* name =
            flag->gameObject()->transform()->Find("name")->gameObject()->GetComponent<TextLabel>();
        EXPECT_EQ(name->text(), manager().localDb->GetLocal(code, "LANGUAGE_NAME"));
    }
    EXPECT_EQ(Marked(), std::vector<Languages>{Languages::EN});
    EXPECT_EQ(SettingsName(), "English");
    EXPECT_EQ(SettingsPicture(), "flag:EN");
    EXPECT_EQ(Log::Errors(), std::vector<std::string>{});
}

TEST_F(LanguageListTest, AFlagSwitchesTheLanguageMovesTheMarkAndKeepsTheChoice) {
    OpenMenu();
    ASSERT_TRUE(PressFlag(Languages::RU));
    EXPECT_EQ(manager().language, Languages::RU);
    EXPECT_EQ(Marked(), std::vector<Languages>{Languages::RU});
    EXPECT_EQ(SettingsName(), "Русский");
    EXPECT_EQ(SettingsPicture(), "flag:RU");
    EXPECT_EQ(Preferences::GetString("language", ""), "RU");

    Restart();
    EXPECT_EQ(manager().language, Languages::RU) << "the next launch opens in the language picked";
    OpenMenu();
    EXPECT_EQ(Marked(), std::vector<Languages>{Languages::RU});
    EXPECT_EQ(SettingsName(), "Русский");
}

TEST_F(LanguageListTest,
       PickingTheCurrentLanguagesFlagRedrawsTheMarksAndTheSettingsWithoutReloadingTheTable) {
    OpenMenu();
    ASSERT_TRUE(PressFlag(Languages::RU));
    const SheetRef sheet = TranslateToExcel::Instance().sheet;
    ASSERT_NE(sheet, nullptr);
    // Marks and settings out of step with the language, as nothing in the game leaves
    // them: the pick puts them right although the language does not change.
    Flags().at(Languages::EN)->radioImage->SetEnabled(true);
    settings().langImage->SetSprite(Sprite("flag:EN"));
    int told = 0;
    manager().changeLang.Add([&told] { ++told; });

    ASSERT_TRUE(PressFlag(Languages::RU));
    EXPECT_EQ(manager().language, Languages::RU);
    EXPECT_EQ(TranslateToExcel::Instance().sheet, sheet) << "the table was not opened again";
    EXPECT_EQ(told, 0) << "no label was told of a switch";
    EXPECT_EQ(Marked(), std::vector<Languages>{Languages::RU});
    EXPECT_EQ(SettingsPicture(), "flag:RU");
}

TEST_F(LanguageListTest, AFlagRedrawsWindowLabelsAndTheLabelsTheGameWritesAtOnceKeepingTheirNumbers) {
    BonusController& bonus = *BonusController::Instance();
    bonus.bonusLevels[0] = 3;
    bonus.bonusLevels[1] = bonus.maxBonusLevels[1];
    bonus.UpdateElements();
    ElementController* element = Place(0, 2);
    bonus.MoneyBonus();
    GameUI& ui = *GameUI::Instance();
    ui.OpenMoneyScores(EndlessFloat(1500));
    Step(1);
    // The collection's information window names the element it shows; the menu opens over it.
    GameUI::Instance()->OpenCollectionWindow();
    CollectionController& collection = *CollectionController::Instance();
    collection.OpenElementInformationWindow(0);
    Step(1);
    const std::string clock = bonus.rewardBonusDoubleMoneyText->text();
    const std::string gained = ui.moneyText->text();
    // The menu's title (a window label) and five labels the game writes itself.
    const TextLabel* title = ui.menuWindow->transform()
                                 ->Find("panel")
                                 ->Find("header")
                                 ->Find("title")
                                 ->gameObject()
                                 ->GetComponent<TextLabel>();
    auto shown = [&] {
        return std::vector<std::string>{title->text(),
                                        bonus.bonusLevelTexts[0]->text(),
                                        bonus.bonusLevelTexts[1]->text(),
                                        bonus.bonusPriceTexts[1]->text(),
                                        element->textLevel->text(),
                                        collection.informationWindowTitle->text()};
    };
    const std::vector<std::string> english = {"Settings", "LVL3", "LVLMAX", "MAX", "LVL 3", "Coin"};
    EXPECT_EQ(shown(), english);

    OpenMenu();
    // No frame runs between the tap and the look: every label is redrawn by the switch itself.
    Button* flag = Button::FindClickable("FlagUI.Select", static_cast<int>(Languages::RU));
    ASSERT_NE(flag, nullptr);
    flag->Click();
    EXPECT_EQ(shown(),
              (std::vector<std::string>{"Настройки", "Ур. 3", "Ур. макс.", "МАКС", "Ур. 3", "Монета"}));
    EXPECT_EQ(bonus.rewardBonusDoubleMoneyText->text(), clock) << "the clock keeps its time";
    EXPECT_EQ(ui.moneyText->text(), gained) << "the money gained keeps its amount";
    EXPECT_EQ(bonus.bonusPriceTexts[0]->text(), LargeNumber::ToString(bonus.bonusPrices[0]));

    ASSERT_TRUE(PressFlag(Languages::EN));
    EXPECT_EQ(shown(), english);
    EXPECT_EQ(Log::Errors(), std::vector<std::string>{});
}

TEST_F(LanguageListTest, TheGiftsContentsFollowASwitchWithTheirCount) {
    generation().randomRang = 5;
    generation().countGenerate = 3;
    GameUI& ui = *GameUI::Instance();
    ui.OpenTakeSurpriseWindow();
    EXPECT_EQ(ui.mainTitleTakeSurprise->text(), "Diamond Ring x3");
    manager().ChangeLanguage(Languages::RU);
    EXPECT_EQ(ui.mainTitleTakeSurprise->text(), "Кольцо с бриллиантом x3");
    manager().ChangeLanguage(Languages::DE);
    EXPECT_EQ(ui.mainTitleTakeSurprise->text(), "Diamantring x3");
}

// A first game: the tutorial's windows are id labels like any window's.
class FirstGame : public LanguageListTest {
protected:
    nlohmann::json InitialSave() const override { return nlohmann::json::object(); }
};

TEST_F(FirstGame, TheTutorialsWindowFollowsASwitch) {
    Step(2);
    ASSERT_TRUE(board().flags.isTutorial);
    auto shown = [](const std::string& id) {
        for (TranslateText* t : FindObjectsOfType<TranslateText>()) {
            if (t->ID() == id) return t->gameObject()->GetComponent<TextLabel>()->text();
        }
        return std::string("(not shown)");
    };
    EXPECT_EQ(shown("TUTORIAL_1"), "Drag one coin onto the other to merge them.");
    EXPECT_EQ(shown("TUTORIAL_SKIP"), "Skip tutorial");
    // The tutorial keeps the bottom bar, the menu's button with it, out of reach; the
    // player's language is the device's until then. A switch still reaches these windows.
    EXPECT_EQ(Button::FindClickable("GameUI.OpenMenu"), nullptr);
    manager().ChangeLanguage(Languages::RU);
    EXPECT_EQ(shown("TUTORIAL_1"), manager().localDb->GetLocal("RU", "TUTORIAL_1"));
    EXPECT_EQ(shown("TUTORIAL_SKIP"), "Пропустить обучение");
}

class TwoLanguagesOffered : public LanguageListTest {
protected:
    nlohmann::json SceneOverrides() const override {
        return {{"languageManager", {{"languages", {"EN", "RU"}}}}};
    }
};

TEST_F(TwoLanguagesOffered, TheFlagOfALanguageNotOfferedHidesAndCannotBePicked) {
    OpenMenu();
    std::map<Languages, FlagUI*> flags = Flags();
    ASSERT_TRUE(flags.contains(Languages::DE)) << "the window has a flag for German";
    for (const auto& [lang, flag] : flags) {
        const bool offered = lang == Languages::EN || lang == Languages::RU;
        EXPECT_EQ(flag->gameObject()->activeSelf(), offered) << LanguageName(lang);
    }
    EXPECT_FALSE(PressFlag(Languages::DE)) << "a player cannot press it";
    FlagUI::SelectShown(static_cast<int>(Languages::DE));
    EXPECT_EQ(manager().language, Languages::EN) << "nor does the operation reach it";

    // The two shown take the first places of the list, so no gap shows between them.
    const Vec2 first =
        flags.at(Languages::EN)->gameObject()->GetComponent<RectTransform>()->anchoredPosition();
    const Vec2 second =
        flags.at(Languages::RU)->gameObject()->GetComponent<RectTransform>()->anchoredPosition();
    EXPECT_EQ(first.y, second.y) << "side by side in the first row";
    EXPECT_LT(first.x, second.x);
}

}  // namespace
}  // namespace mi
