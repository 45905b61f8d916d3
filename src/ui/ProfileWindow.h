#pragma once
// The profile window's figures: the player's own statistics, written into its labels
// whenever the window opens and while it stays open. Hidden by another window opening, it
// gives the bottom bar back its profile button.

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/render/Image.h"
#include "platform/render/Text.h"

namespace mi {

class ProfileWindow : public Component {
public:
    Ref<TextLabel> timePlayedText;
    Ref<TextLabel> mergesText;
    Ref<TextLabel> highestRankText;
    Ref<Image> highestRankIcon;
    Ref<TextLabel> moneyEarnedText;
    Ref<TextLabel> ticksPaidText;
    Ref<TextLabel> boostersUsedText;
    // The popularity multiplier all income is paid at now ("×1.6").
    Ref<TextLabel> popularityText;
    Ref<GameObject> buttonProfile;
    Ref<GameObject> buttonCloseProfile;

    void Start() override;
    void Refresh();
    void OnDisable() override;
};

}  // namespace mi
