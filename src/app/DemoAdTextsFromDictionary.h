#pragma once
// The demo advertisement's words in the player's language: the platform's stand-in knows
// no dictionary, so the game hands it these (SetDemoAdTexts at start-up).

#include "platform/ads/DemoAdStage.h"

namespace mi {

// Every text from the dictionary in the current language; a text the dictionary cannot
// give yet (before the board scene's language manager exists) keeps the stand-in's own.
DemoAdTexts DemoAdTextsFromDictionary();

}  // namespace mi
