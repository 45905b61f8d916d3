#include "events/ThiefElement.h"

#include "board/Board.h"
#include "events/BossFight.h"
#include "events/EventSchedule.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/input/Selectable.h"
#include "platform/physics/Collider2D.h"
#include "platform/tween/Tweener.h"

namespace mi {

Board* ThiefElement::Game() const { return game_.Get(); }

void ThiefElement::Start() {
    game_ = Ref<Board>(Board::Instance());
    // Caught before its first frame (from code; a finger needs a frame): nothing to start.
    if (stopped_) return;
    Board* game = Game();
    if (game == nullptr) {
        Log::Error("ThiefElement: no board; the thief cannot rob anyone");
        return;
    }
    game->flags.thief = 1;
    if (auto* tap = gameObject()->GetComponent<Selectable>()) tap->onSelect.push_back([this] { Action(); });

    if (game->flags.isTutorial) {
        // The tutorial points at the thief until the player taps it; it never hops away.
        if (Transform* f = finger.Get()) {
            f->gameObject()->SetActive(true);
            Tweener::Sequence()
                .Append(Tweener::Scale(f, Vec3{0.9f, 0.9f, 1}, 0.5f))
                .Append(Tweener::Scale(f, Vec3{1, 1, 1}, 0.5f))
                .SetLoops(-1, LoopType::Restart)
                .SetTarget(gameObject());
        }
    } else {
        hopRoutine = StartCoroutine(ChangePosition());
    }

    Squash();
    if (Transform* i = icon.Get()) Tweener::LocalMoveY(i, 0, animInDuration);
}

// The tile gives a little under the thief's landing.
void ThiefElement::Squash() {
    if (HeldPosition() == nullptr) return;
    Transform* tile = pos->transformObj.Get();
    if (tile == nullptr) return;
    tileRestScale_ = tile->localScale();
    Tweener::Sequence()
        .Append(Tweener::ScaleY(tile, tileRestScale_.y * squashShare, 0.3f))
        .Append(Tweener::ScaleY(tile, tileRestScale_.y, 0.3f))
        .SetLoops(2, LoopType::Restart)
        .SetTarget(gameObject());
}

Routine ThiefElement::ChangePosition() {
    co_await WaitSeconds{changePositionTimer};
    // The next thief lands on another free position (this one is still taken); this one
    // slides out meanwhile and can no longer be caught. On a full board no thief replaces
    // it, the event ends and the income comes back.
    leaving_ = true;
    if (auto* tap = gameObject()->GetComponent<Selectable>()) tap->SetEnabled(false);
    if (EventSchedule* schedule = Game() != nullptr ? EventSchedule::Instance() : nullptr) schedule->SpawnBossOnBoard();
    if (Transform* i = icon.Get()) Tweener::LocalMoveY(i, posOut, animInDuration);
    co_await WaitSeconds{animInDuration};
    // This routine is ending by itself; nothing is left to stop.
    hopRoutine = {};
    Leave();
}

void ThiefElement::Action() {
    if (leaving_ || stopped_) return;
    stopped_ = true;
    if (BossFight* fight = BossFight::Instance()) fight->BossAttack();
    Leave();
}

void ThiefElement::AnimIn() {
    if (Transform* i = icon.Get()) Tweener::LocalMoveY(i, 0, animInDuration);
}

void ThiefElement::AnimOut() {
    if (Transform* i = icon.Get()) Tweener::LocalMoveY(i, posOut, animInDuration);
}

void ThiefElement::Leave() {
    StopEverything();
    if (HeldPosition() != nullptr) {
        // Only the position this thief still holds: it has not been handed on.
        if (pos->instanceObject.Get() == gameObject()) {
            pos->isLock = false;
            pos->typeElement = kNoElement;
            pos->instanceObject = nullptr;
        }
    }
    Destroy(gameObject());
}

// Whatever ends the thief ends its hop and its animations, and leaves its tile at rest.
void ThiefElement::StopEverything() {
    if (hopRoutine) StopCoroutine(hopRoutine);
    hopRoutine = {};
    Tweener::Kill(gameObject());
    if (HeldPosition() != nullptr) {
        if (Transform* tile = pos->transformObj.Get()) {
            Tweener::Kill(tile);
            tile->SetLocalScale(tileRestScale_);
        }
    }
}

// The position record lives in the board: once the board is gone (the scene closing) it is
// not there to touch.
ElementProperty* ThiefElement::HeldPosition() const { return game_ ? pos : nullptr; }

void ThiefElement::OnDisable() { StopEverything(); }

void ThiefElement::OnDestroy() { StopEverything(); }

}  // namespace mi
