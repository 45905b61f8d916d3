/*
 * Gives a board element its income, picture and labels at start, and animates it afterwards. Start
 * works out the income from the rank and the board's balance and stores it in cost, which the
 * labels then print, so the rank must be set before Start runs. Without a board, Start stops
 * before any of this. A merge is passed on to the Board, which makes the next element.
 */
#include "board/ElementController.h"

#include <string>

#include "board/Board.h"
#include "data/localization/LanguageManager.h"
#include "data/localization/TextId.h"
#include "numbers/LargeNumber.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/tween/Tweener.h"

namespace mi {
// With a base of 1 and a factor of 2, rank 0 earns 1 and rank 3 earns 2^3 x 1 = 8.
EndlessFloat ElementController::IncomeOf(int32_t rank, float baseMoneyCost, float moneyCoaf) {
    return EndlessFloat::Pow(moneyCoaf, rank) * baseMoneyCost;
}

void ElementController::Start() {
    const Board* game = Board::Instance();
    if (game == nullptr) {
        Log::Error("ElementController: no board in the scene");
        return;
    }
    // Must come before WriteTexts, which prints cost.
    cost = IncomeOf(currentTypeElement, game->balance.baseMoneyCost, game->balance.moneyCoaf);
    if (SpriteRenderer* r = icon.Get()) {
        if (currentTypeElement >= 0 && static_cast<size_t>(currentTypeElement) < game->itemSprites.size()) {
            r->SetSprite(game->itemSprites[static_cast<size_t>(currentTypeElement)]);
        } else {
            // A rank without a picture is only logged; the labels and the arrival still follow.
            Log::ErrorF("ElementController: no sprite for rank ", currentTypeElement);
        }
    }
    WriteTexts();
    LanguageManager::Subscribe(this, &ElementController::WriteTexts);
    AnimIn();
}

void ElementController::WriteTexts() {
    // Ranks count from 0 but the player sees levels from 1, so rank 3 shows as 4.
    if (TextMesh* t = textLevel.Get())
        t->SetText(LanguageManager::Format(TextId("BOARD_LEVEL"), currentTypeElement + 1));
    if (TextMesh* t = textScore.Get()) t->SetText(LargeNumber::ToString(cost));
    if (TextMesh* t = textScoreAnim.Get())
        t->SetText(LanguageManager::Format(TextId("MONEY_GAINED"), LargeNumber::ToString(cost)));
}

// The icon fades in and rises to its place with a small overshoot.
void ElementController::AnimIn() {
    SpriteRenderer* r = icon.Get();
    if (r == nullptr) return;
    // Only the end values are given here: the starting alpha and height are whatever the icon has
    // at this moment.
    Tweener::Sequence()
        .Append(Tweener::Fade(r, 1.0f, animationInDuration))
        .Join(Tweener::LocalMoveY(r->transform(), positionIn, animationInDuration).SetEase(Ease::OutBack));
}

// The icon pulses and a "+income" label floats up and fades out.
void ElementController::AnimInCome() {
    GameObject* self = gameObject();
    TextMesh* floating = textScoreAnim.Get();
    TextMesh* score = textScore.Get();
    if (self == nullptr || self->IsDestroying() || floating == nullptr || score == nullptr) return;

    if (SpriteRenderer* r = icon.Get()) {
        Transform* t = r->transform();
        Tweener::Sequence()
            .Append(Tweener::ScaleY(t, animScale, animationInComeDuration))
            .Append(Tweener::ScaleY(t, baseScale, animationInComeDuration));
    }

    Transform* label = floating->transform();
    // The previous run left the label at scoreTextOutPos, so each run starts again from the score
    // label, fully transparent.
    label->SetLocalPosition(score->transform()->localPosition());
    floating->SetAlpha(0);
    Tweener::Fade(floating, 1.0f, scoretextAnimToTopDuration);
    // With the default 0.5 s durations the label rises until 0.5 s while the separate fade-in
    // runs, holds until 1 s, then moves out and fades by 1.5 s.
    Tweener::Sequence()
        .Append(Tweener::LocalMoveY(label, scoreTextTopPos, scoretextAnimToTopDuration))
        .AppendInterval(scoretextAnimToTopDuration)
        .Append(Tweener::LocalMoveY(label, scoreTextOutPos, scoretextAnimToOutDuration))
        .Join(Tweener::Fade(floating, 0.0f, scoretextAnimToOutDuration));
}

void ElementController::MergeGenerateNewElement(Vec3 position, int32_t placeNumber) {
    if (Board* game = Board::Instance()) {
        game->MergeGenerateNewElement(currentTypeElement + 1, position, placeNumber, false, false);
    }
}

}  // namespace mi
