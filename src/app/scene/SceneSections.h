#pragma once
// The sections of main_scene.json whose tables live beside their own structs, each as a row
// of the scene's table (MainSceneConfig.cpp): the thief and the fight (BossFightConfig.cpp),
// the board events (EventsConfig.cpp) and the tutorial (TutorialConfig.cpp).

#include "app/scene/MainSceneConfig.h"
#include "platform/json/SettingsTable.h"

namespace mi {

Setting<MainSceneConfig> ThiefSection();
Setting<MainSceneConfig> BossFightSection();
Setting<MainSceneConfig> EventsSection();
Setting<MainSceneConfig> TutorialSection();

}  // namespace mi
