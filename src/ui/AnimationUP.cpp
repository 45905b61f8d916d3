/*
 * Repeats a shake using three frame-time timers, each gated by its own flag. Update waits out the
 * quiet time and calls StartTween; when the shake's slot ends, StopTween kills the tween and arms
 * the quiet time again.
 */
#include "ui/AnimationUP.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/tween/Tweener.h"

namespace mi {

void AnimationUP::Start() { isStartTween = true; }

void AnimationUP::StartTween() {
    isStartedTween = true;
    // The slot is already running during this wait, so 0.8 s of its 5 are used up and 4.2 s remain
    // for the 3 s shake. Update then clears isCooldown and calls back here.
    if (isCooldown) {
        isStartCooldown = true;
        return;
    }
    // Whole canvas units, fading out, so the button comes to rest exactly where it stood.
    Tweener::ShakePosition(transform(), 3, 15, 5, 45, true, true);
}

void AnimationUP::StopTween() {
    Tweener::Kill(gameObject(), false);
    isStartedTween = false;
    isStartTween = true;
}

void AnimationUP::Update() {
    const float dt = Time::deltaTime;
    if (isStartedTween) {
        startedTimerTween += dt;
        if (startedTimerTween > kShakeSeconds) {
            StopTween();
            startedTimerTween = 0;
        }
    }
    if (isStartTween) {
        tweenTimer += dt;
        if (tweenTimer > kQuietSeconds) {
            StartTween();
            isStartTween = false;
            tweenTimer = 0;
        }
    }
    if (isStartCooldown) {
        cooldownTimer += dt;
        if (cooldownTimer > kCooldownSeconds) {
            isCooldown = false;
            isStartCooldown = false;
            cooldownTimer = 0;
            StartTween();
        }
    }
}

}  // namespace mi
