#pragma once
// A mergeable element on the board: its rank, the income it earns per money tick, its
// picture, level and income labels, and the two small animations (arrival, income pulse).
// The same object carries the drag-and-merge behaviour (ObjectMerge) and its selection.

#include <cstdint>

#include "numbers/EndlessFloat.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"
#include "platform/render/Sprite.h"
#include "platform/render/Text.h"

namespace mi {

class ElementController : public Component {
public:
    // Set by the creating operation right after the object exists, never changed after.
    int32_t currentTypeElement = 0;
    Ref<TextMesh> textLevel;
    Ref<TextMesh> textScore;
    Ref<TextMesh> textScoreAnim;
    Ref<SpriteRenderer> icon;
    float positionIn = 0;
    float animationInDuration = 0.5f;
    float baseScale = 1;
    float animScale = 1.1f;
    float animationInComeDuration = 0.5f;
    float scoreTextTopPos = 0;
    float scoreTextOutPos = 0;
    float scoretextAnimToTopDuration = 0.5f;
    float scoretextAnimToOutDuration = 0.5f;
    EndlessFloat cost;

    void Start() override;
    // "LVL 4" and the income labels, in the player's language; again after every switch.
    void WriteTexts();

    void AnimIn();
    void AnimInCome();
    // Asks the board for the element of the next rank at `position`.
    void MergeGenerateNewElement(Vec3 position, int32_t placeNumber);

    // baseMoneyCost x moneyCoaf^rank.
    static EndlessFloat IncomeOf(int32_t rank, float baseMoneyCost, float moneyCoaf);
};

}  // namespace mi
