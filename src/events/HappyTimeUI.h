#pragma once
// The happy-time banner: it drops in from the top with a bounce when shown, switches its
// decorations on one after another, chases and then blinks its lights, and shows the
// player's money while the happy time lasts. The board sends it out again.

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Routine.h"
#include "platform/render/Image.h"
#include "platform/render/RectTransform.h"
#include "platform/render/Text.h"

namespace mi {

class HappyTimeUI : public Component {
public:
    // ---- Fields, in the order the game declares them ----
    Ref<TextLabel> timer;
    Ref<RectTransform> backImage;
    std::vector<Ref<GameObject>> effects;
    float animInDuration = 0.8f;
    float duration = 0;  // read by no operation
    float positionIn = -200, positionOut = 500;
    std::vector<Ref<Image>> lights;

    void OnEnable() override;
    void OnDisable() override;

    Routine AnimIn();
    void AnimOut();
    Routine AnimLights();
    void SetMoney(const std::string& textMoney);
    // A happy time claimed again while the banner is leaving: it comes back in.
    void Restart();

private:
    void EffectsOff();
    void FadeLights(bool oddOn, float duration);
};

}  // namespace mi
