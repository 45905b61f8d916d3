#pragma once
// Draws the eye to a button by shaking it now and then: a 3-second shake 30 seconds after
// start, stopped 5 seconds after it began, then again every 35 seconds. A button preset
// with isCooldown waits 0.8 seconds more before its first shake. Frame time, so a paused
// game (time scale 0) holds the button still.

#include "platform/engine/Component.h"

namespace mi {

class AnimationUP : public Component {
public:
    static constexpr float kQuietSeconds = 30;  // from the end of one shake's slot to the next
    static constexpr float kShakeSeconds = 5;   // a shake's slot (the shake itself lasts 3)
    static constexpr float kCooldownSeconds = 0.8f;

    bool isCooldown = false;  // scene data: hold the first shake back by kCooldownSeconds
    bool isStartCooldown = false;
    float cooldownTimer = 0;
    bool isStartTween = false;
    float tweenTimer = 0;
    bool isStartedTween = false;
    float startedTimerTween = 0;

    void Start() override;
    void Update() override;

    void StartTween();
    void StopTween();
};

}  // namespace mi
