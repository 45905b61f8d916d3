#pragma once
// The magnet pickup: an offer on the board for a limited life. A tap asks for a rewarded
// advertisement, and a view watched to the end switches the magnet on, which merges equal
// pairs on the board by itself for a while.

#include "board/Element.h"
#include "platform/ads/AdService.h"

namespace mi {

class MagnetElement : public Element {
public:
    void OnDisable() override;

    void ShowRewarded();
    void HandleShowResult(ShowResult result);
    void Action();
};

}  // namespace mi
