#pragma once
// The game's own dictionary under a language manager, in a runtime of its own: for tests of
// texts the code puts together ("2 h 05 min", "01:59") without building the main scene.
//
//   test::ShippedTexts texts(Languages::RU);
//   EXPECT_EQ(PlayerStats::PlayTimeText(252), "4 мин 12 с");

#include <memory>

#include "data/localization/LanguageManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"

namespace mi::test {

class ShippedTexts {
public:
    explicit ShippedTexts(Languages lang = Languages::EN) {
        manager_ = rt_.CreateObject("LanguageManager")->AddComponent<LanguageManager>();
        manager_->localDb = std::make_shared<const LocalDb>(LocalDb::Load(LocalDb::DefaultFolder()));
        // Set, not switched: a switch would keep the choice and open the workbook.
        manager_->language = lang;
    }
    void Use(Languages lang) { manager_->language = lang; }

private:
    Runtime rt_;
    LanguageManager* manager_ = nullptr;
};

}  // namespace mi::test
