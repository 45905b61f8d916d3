#pragma once
// The settings window's current language: its flag and its name, redrawn whenever a flag
// of the list is picked (the volume sliders of the window are wired by the scene).

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/render/Image.h"

namespace mi {

class FlagUI;
class TranslateText;

class SettingsUI : public Component {
public:
    Ref<Image> langImage;
    Ref<TranslateText> langText;

    // Shows `flag`'s picture and the current language's name.
    void ChangeLang(FlagUI* flag);
};

}  // namespace mi
