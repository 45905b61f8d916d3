#pragma once
// The streak a swipe leaves: a line of soft dots laid along the path of the object it hangs
// from, thick and bright at the head and thinning towards the tail. While attached, a dot
// older than `life` falls off the tail, so the streak follows the finger; once released it
// keeps its shape and fades out whole.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"
#include "platform/engine/Transform.h"
#include "platform/render/Sprite.h"

namespace mi {

class BladeTrail : public Component {
public:
    std::string spriteKey = "fx:dot";
    Color color = Color::Rgba(200, 245, 255);
    float spacing = 0.12f;    // world units between dots
    float life = 0.3f;        // seconds a dot stays while the finger moves on
    float headSize = 0.55f;   // world units across the newest dot ...
    float tailSize = 0.12f;   // ... and the oldest
    int maxDots = 64;
    int sortingOrder = 120;

    // Stops following and fades the streak out over `seconds`.
    void Release(float seconds);
    bool released() const { return releasedFor_ > 0; }
    int dotCount() const { return static_cast<int>(points_.size()); }

    void Start() override;
    void LateUpdate() override;

private:
    struct Point {
        Vec2 at;
        double born = 0;
    };
    void Follow();
    void Draw();

    std::vector<Point> points_;
    std::vector<Ref<SpriteRenderer>> dots_;
    float releasedFor_ = 0;  // the fade's length once released, 0 before
    float fadeTime_ = 0;
    bool placedReleased_ = false;  // the dots laid out since the release
    Transform::WorldToLocal placedWith_;  // the map they were laid out with
};

}  // namespace mi
