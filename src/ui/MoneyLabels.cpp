/*
 * Formats the money once and gives the same string to each label that is set, adding the
 * tutorial's label only when the caller asks for it.
 */
#include "ui/MoneyLabels.h"

#include <string>

#include "numbers/LargeNumber.h"

namespace mi {

void MoneyLabels::WriteMoneyLabels(const EndlessFloat& money, bool includeTutorLabel) {
    const std::string text = LargeNumber::ToString(money);
    for (TextLabel* label :
         {moneyScoresText.Get(), moneyBonusWindow.Get(), moneyTimeBonusWindow.Get(), moneyBossWindow.Get()}) {
        if (label != nullptr) label->SetText(text);
    }
    if (includeTutorLabel && moneyBonusTutor) moneyBonusTutor->SetText(text);
}

}  // namespace mi
