// The real main scene: its manager is there from the first frame, and a switch redraws
// every translated label at once.
#include <gtest/gtest.h>

#include "board/BoardScene.h"
#include "data/localization/LanguageManager.h"
#include "data/localization/TranslateText.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/PersistentData.h"
#include "platform/engine/Runtime.h"
#include "platform/render/Text.h"
#include "platform/store/Preferences.h"

namespace mi {
namespace {

// Switches languages in the full main scene and compares each caption on a TextLabel with the
// dictionary. The base class builds the scene first; the stores are then pointed at its data
// folder, since a switch writes the choice and opens the workbook there. TearDown undoes this in
// the opposite order.
class SceneLanguageTest : public test::BoardScene {
protected:
    void SetUp() override {
        BoardScene::SetUp();
        // Where the game keeps the workbook and the choice.
        PersistentData::SetPath(DataFolder());
        Preferences::Open(DataFolder());
    }
    void TearDown() override {
        Preferences::Abandon();
        PersistentData::SetPath({});
        BoardScene::TearDown();
    }

    // Label text by its TranslateText id.
    std::map<std::string, std::string> Shown() {
        // Keyed by id, so labels that share an id leave one entry, the last one found. A
        // TranslateText with no TextLabel beside it is left out.
        std::map<std::string, std::string> shown;
        for (TranslateText* t : FindObjectsOfType<TranslateText>()) {
            if (const TextLabel* label = t->gameObject()->GetComponent<TextLabel>()) shown[t->ID()] = label->text();
        }
        return shown;
    }
};

TEST_F(SceneLanguageTest, EveryTranslatedLabelFollowsASwitch) {
    LanguageManager* manager = LanguageManager::Instance();
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(manager->localDb, nullptr);
    EXPECT_EQ(manager->languages, (std::vector<std::string>{"EN", "RU", "DE", "ES", "FR", "PT", "UK"}));

    const std::map<std::string, std::string> before = Shown();
    ASSERT_GE(before.size(), 5u) << "the bottom buttons' captions at least";
    // Backwards, from UK to EN, so the round ends in English, which the "Menu" check after the
    // loop relies on.
    std::vector<std::string> order(manager->languages.rbegin(), manager->languages.rend());
    for (const std::string& code : order) {
        const Languages lang = *ParseLanguage(code);
        manager->ChangeLanguage(lang);
        // No frame runs between the switch and this reading, so the labels have to be redrawn
        // inside ChangeLanguage itself.
        for (const auto& [id, text] : Shown()) {
            EXPECT_EQ(text, manager->localDb->GetLocal(LanguageName(lang), id)) << id;
            EXPECT_NE(text, id) << "a caption showing its id";
        }
    }
    EXPECT_EQ(Shown().at("BUTTON_MENU"), "Menu");
    manager->ChangeLanguage(Languages::RU);
    EXPECT_EQ(Shown().at("BUTTON_MENU"), "Меню");
    EXPECT_EQ(Log::Errors(), std::vector<std::string>{});
}

}  // namespace
}  // namespace mi
