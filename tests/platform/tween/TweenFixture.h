#pragma once
// A runtime with its tween system, stepped by hand with a fixed frame time.

#include <gtest/gtest.h>

#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/tween/TweenSystem.h"
#include "platform/tween/Tweener.h"

namespace mi {

class TweenTest : public ::testing::Test {
protected:
    // An eighth of a second adds up exactly in float, so frame counts are exact.
    static constexpr double kStep = 0.125;

    void Frames(int count, double dt = kStep) {
        for (int i = 0; i < count; ++i) rt.Frame(dt);
    }
    Transform* Make(const char* name, Vec3 position = {}) {
        Transform* t = rt.CreateObject(name)->transform();
        t->SetLocalPosition(position);
        return t;
    }

    Runtime rt;
    TweenSystem tweens{rt};
};

}  // namespace mi
