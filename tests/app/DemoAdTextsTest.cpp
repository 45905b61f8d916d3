// The demo advertisement speaks the player's language: the game hands the platform's
// stand-in its dictionary's texts, and without a language manager (the logo scene) the
// stand-in keeps its own English.
#include <gtest/gtest.h>

#include "app/DemoAdTextsFromDictionary.h"
#include "data/localization/ShippedTexts.h"

namespace mi {
namespace {

TEST(DemoAdTextsTest, TheStandInsWordsAreTheDictionarysInThePlayersLanguage) {
    {
        const DemoAdTexts english = DemoAdTextsFromDictionary();
        EXPECT_EQ(english.title, DemoAdTexts{}.title) << "no manager: the stand-in's own words";
    }
    struct Case {
        Languages lang;
        const char* title;
        const char* countdown;
        const char* banner;
    };
    const Case cases[] = {
        {Languages::EN, "Demo advertisement", "Reward in {0} s", "Demo banner: your game could be here"},
        {Languages::RU, "Демо-реклама", "Награда через {0} с", "Демо-баннер: здесь могла быть ваша игра"},
        {Languages::DE, "Demo-Werbung", "Belohnung in {0} s", "Demo-Banner: Hier könnte dein Spiel stehen"},
    };
    test::ShippedTexts texts;
    for (const Case& c : cases) {
        SCOPED_TRACE(LanguageName(c.lang));
        texts.Use(c.lang);
        const DemoAdTexts words = DemoAdTextsFromDictionary();
        EXPECT_EQ(words.title, c.title);
        EXPECT_EQ(words.countdown, c.countdown);
        EXPECT_EQ(words.banner, c.banner);
        EXPECT_FALSE(words.body.empty());
        EXPECT_FALSE(words.rewarded.empty());
    }
}

}  // namespace
}  // namespace mi
