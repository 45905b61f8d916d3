// Every text of every window fits its box in every language the game offers, at its own
// size or close to it: the words are measured with the game's fonts as the window draws
// them, so a translation too long for its box (a label shrunk far below its neighbours, a
// caption running to the edges of its button) fails here, not in front of a player.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "board/BoardScene.h"
#include "data/localization/LanguageManager.h"
#include "data/localization/TextFormat.h"
#include "data/localization/TranslateText.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/render/Screen.h"
#include "platform/render/Text.h"
#include "platform/render/UiLayout.h"
#include "platform/sdl/ArtConfig.h"
#include "platform/sdl/TextRenderer.h"

namespace mi {
namespace {

class TextFitTest : public test::BoardScene {};

// A text may give a little to fit (one wordier language), not so much that it stands out
// among its neighbours of the same style.
constexpr float kMostShrink = 0.85f;

// The text a label shows in the language on screen: its id's text when it is a translated
// label (hidden labels are written when they first show), else what the game wrote.
std::string ShownText(const TextLabel& label) {
    if (const TranslateText* t = label.gameObject()->GetComponent<TranslateText>(); t && !t->ID().empty()) {
        return FormatText(LanguageManager::GetString(t->ID()), t->Args());
    }
    return label.text();
}

std::string PathOf(const GameObject* obj) {
    std::string path = obj->name;
    for (const Transform* t = obj->transform()->parent(); t; t = t->parent()) path = t->gameObject()->name + "/" + path;
    return path;
}

TEST_F(TextFitTest, EveryTranslatedTextFitsItsBoxInEveryLanguage) {
    const sdl::ArtConfig art = sdl::ArtConfig::Load();
    sdl::TextRenderer fonts(nullptr, art.regularFont, art.boldFont);
    ASSERT_TRUE(fonts.ready());
    for (const Languages lang : {Languages::EN, Languages::RU, Languages::DE, Languages::ES, Languages::FR,
                                 Languages::PT, Languages::UK}) {
        SCOPED_TRACE(LanguageName(lang));
        LanguageManager::Instance()->ChangeLanguage(lang);
        Step(1);
        for (TextLabel* label : FindObjectsOfType<TextLabel>(true)) {
            if (!label->bestFit()) continue;
            const TranslateText* t = label->gameObject()->GetComponent<TranslateText>();
            if (t == nullptr || t->ID().empty()) continue;  // numbers the game writes
            const std::string text = ShownText(*label);
            if (text.empty()) continue;
            const Rect box = ui::CanvasRect(label->gameObject(), Screen::size());
            sdl::TextStyle style;
            style.pixelSize = label->fontSize();
            style.bold = label->bold();
            const sdl::TextFit fit = fonts.Fit(text, style, static_cast<int>(box.width), static_cast<int>(box.height),
                                               label->BestFitFloor());
            EXPECT_TRUE(fit.fits) << PathOf(label->gameObject()) << ": \"" << text << "\" overflows its box";
            EXPECT_GE(fit.pixelSize, kMostShrink * static_cast<float>(label->fontSize()))
                << PathOf(label->gameObject()) << ": \"" << text << "\" shrinks to " << fit.pixelSize << " of "
                << label->fontSize();
        }
    }
}

}  // namespace
}  // namespace mi
