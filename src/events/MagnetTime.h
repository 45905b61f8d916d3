#pragma once
// The magnet at work, on the panel that shows while it runs: once a second it pairs equal
// elements on the board in rank order and merges each pair in turn, the first element
// shaking and flying onto the second, which becomes the next rank. The panel's images slide
// outwards meanwhile.
//
// One run at a time: showing the panel starts the run, and a magnet granted again while it
// runs only gives the running one its full time back. An element being merged cannot be
// picked up, and one the player holds is never taken.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"
#include "platform/engine/Routine.h"
#include "platform/render/Image.h"
#include "platform/tween/Tween.h"

namespace mi {

class ElementController;
class Transform;

class MagnetTime : public Component {
public:
    // ---- Fields, in the order the game declares them ----
    float duration = 10;  // seconds a run lasts
    float delay = 0;      // read by no operation
    float durationTimer = 0;
    std::vector<Ref<Image>> right, left;
    float endRightPos = 100, endLeftPOs = -100;
    float scale = 1;  // read by no operation
    Signal merge;
    Signal anim;  // read by no operation
    std::vector<Sequence> a, b;

    void OnEnable() override;
    void OnDisable() override;

    Routine DoMagnet();
    Routine Anim();
    // Starts the pair's merge; the signal is set once it is over (or given up, when one of
    // the two went away meanwhile).
    Signal Merge(ElementController* first, ElementController* second);
    void DoMerge(ElementController* first, ElementController* second);
    static int FindClosest(const Transform* tr);

    // The magnet granted again: the run gets its full time back, and one that had already
    // ended starts again.
    void Refill();
    bool IsRunning() const { return running_; }

private:
    bool running_ = false;
    // Where the panel's images start, taken before their first slide.
    std::vector<Vec2> rightStart_, leftStart_;
};

}  // namespace mi
