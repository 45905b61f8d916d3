#pragma once
// The gift box: placed on a free position by the gift countdown or the tutorial, it
// wobbles for a limited life while the interface's bar shows the time left. A tap opens
// the gift window; a claim releases its elements onto the board one by one and adds 1 %
// to the money. An unclaimed gift disappears when its life ends.

#include <cstdint>

#include "board/BoardTypes.h"
#include "platform/ads/AdService.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"
#include "platform/render/Sprite.h"

namespace mi {

class SpecialElement : public Component {
public:
    // A gift holds this many elements at least and at most, drawn when it appears.
    static constexpr int32_t kMinCount = 10;
    static constexpr int32_t kMaxCount = 24;

    // ---- Fields, in the order the game declares them ----
    // The rank the gift holds: -1 becomes the highest discovered rank, 0 the spawn rank.
    int32_t elementRank = 0;
    ElementProperty elementProperty;
    int32_t placeNumber = 0;
    float specialTimer = 10;  // seconds of life
    float liveTime = 10;      // seconds left
    Ref<GameObject> surpriseWindow;
    Ref<GameObject> tutorialFinger;
    Vec3 rot;
    float rotTime = 0.25f;
    float yScaleUp = 1.1f, yScaleBase = 1;
    Ref<SpriteRenderer> icon;
    SpecialElementsRang currentSpecialRang = SpecialElementsRang::Surprise;

    // How many elements this very gift holds. The board's countGenerate is the
    // count of the gift that appeared last; the windows and the delivery take this one's
    // when it is opened, so they show and bring what the tapped gift holds.
    int32_t count = kMinCount;

    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

    // The player's tap: the gift window opens and the gift leaves the board (its position
    // stays taken until it is claimed or the windows close).
    void OpenSurpriseWindow();
    // The claim from the contents window: in the tutorial at once, otherwise through a
    // rewarded advertisement.
    void ActivateElement();
    void HandleShowResult(ShowResult result);
    void ActivateTutorialFinger();
    void Anim();

    // Frees the gift's position, but only while it is still the gift's: after an earlier
    // release a new element may already stand there.
    void ReleasePosition();

private:
    bool ShownAsGift() const;
};

}  // namespace mi
