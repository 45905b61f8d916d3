#include "app/DemoAdTextsFromDictionary.h"

#include <string>

#include "data/localization/LanguageManager.h"
#include "data/localization/TextId.h"

namespace mi {
namespace {

// The lookup answers with the id itself when it has no text for it.
void Take(std::string& into, const std::string& id) {
    std::string text = LanguageManager::GetString(id);
    if (text != id && !text.empty()) into = std::move(text);
}

}  // namespace

DemoAdTexts DemoAdTextsFromDictionary() {
    DemoAdTexts texts;
    Take(texts.tag, TextId("AD_TAG"));
    Take(texts.title, TextId("AD_TITLE"));
    Take(texts.body, TextId("AD_BODY"));
    Take(texts.countdown, TextId("AD_COUNTDOWN"));
    Take(texts.rewarded, TextId("AD_REWARDED"));
    Take(texts.banner, TextId("AD_BANNER"));
    return texts;
}

}  // namespace mi
