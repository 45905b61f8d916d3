#pragma once
// The thief: a board event that stops all income while it stands on the board. Outside the
// tutorial it hops to another random free position every changePositionTimer seconds, so
// the player has to catch it; a tap opens the thief-attack window, the way into the boss
// fight. In the tutorial it stays put under a pulsing finger.

#include "board/Board.h"
#include "board/Element.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Transform.h"

namespace mi {

class Board;

class ThiefElement : public Element {
public:
    Ref<Transform> finger;
    float changePositionTimer = 2;
    RoutineHandle hopRoutine;
    Ref<Transform> icon;
    float animInDuration = 0.4f;
    float posOut = -2;
    // How deep the tile it lands on squashes: its height goes to this share of its rest
    // height and back, twice.
    float squashShare = 44.0f / 45.0f;

    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The tap.
    void Action();
    Routine ChangePosition();
    void AnimIn();
    void AnimOut();
    // Hopped away and sliding out: its successor is the thief a finger should point at.
    bool isLeaving() const { return leaving_; }

private:
    Board* Game() const;
    ElementProperty* HeldPosition() const;
    void Squash();
    // Gives the position back to the board (free, nothing on it) and ends this thief.
    void Leave();
    void StopEverything();

    Ref<Board> game_;
    Vec3 tileRestScale_{1, 1, 1};
    // Hopped away and sliding out: it takes no more taps, as the thief that replaced it is
    // the one on the board now.
    bool leaving_ = false;
    bool stopped_ = false;
};

}  // namespace mi
