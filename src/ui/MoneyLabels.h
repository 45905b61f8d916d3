#pragma once
// Every label that shows the player's money: the heads-up display and the copies in the
// windows (the booster windows, the fight, the tutorial's card). They follow the wallet's
// money-changed signal; the reputation labels are the design's and nothing writes them.

#include "numbers/EndlessFloat.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Singleton.h"
#include "platform/render/Text.h"

namespace mi {

class MoneyLabels : public SceneSingleton<MoneyLabels> {
public:
    Ref<TextLabel> reputationScoresText;
    Ref<TextLabel> moneyScoresText;
    Ref<TextLabel> reputationBonusWindow, reputationTimeBonusWindow, reputationTutorBonusWindow,
        reputationTutor;
    Ref<TextLabel> moneyBonusWindow, moneyBonusTutor, moneyTimeBonusWindow, moneyBossWindow;

    // The money as every label shows it. The tutorial's card keeps the amount it had when the
    // save was loaded: it follows payments only.
    void WriteMoneyLabels(const EndlessFloat& money, bool includeTutorLabel);
};

}  // namespace mi
