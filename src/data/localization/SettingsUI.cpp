/*
 * Copies the picked flag's sprite onto the window's image and has the name label redraw itself,
 * skipping whichever half lacks its target.
 */
#include "data/localization/SettingsUI.h"

#include "data/localization/FlagUI.h"
#include "data/localization/TranslateText.h"

namespace mi {

void SettingsUI::ChangeLang(FlagUI* flag) {
    if (flag == nullptr) return;
    const Image* picture = flag->flag.Get();
    if (Image* shown = langImage.Get(); shown != nullptr && picture != nullptr)
        shown->SetSprite(picture->sprite());
    if (TranslateText* name = langText.Get()) name->Refresh();
}

}  // namespace mi
