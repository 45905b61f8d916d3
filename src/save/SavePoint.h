#pragma once
// The one place the game's progress is written (see SaveSchedule.h): at the end of every
// frame, after every Update, routine, tween and LateUpdate of it, the parts marked dirty
// (unless the loop writes them itself: the driver, before its replies);
// and every part when the game loses focus (a phone may end it then without a word) and
// when the scene is torn down, before any of its objects goes (a quit, SIGTERM, the
// driver's restart). One per scene that keeps progress.

#include "platform/engine/Component.h"
#include "platform/engine/Runtime.h"

namespace mi {

class SavePoint : public Component {
public:
    void Awake() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool hasFocus) override;

    // Real time (Time::realtimeSinceStartup) of the latest end-of-frame write.
    double LastWriteTime() const { return lastWrite_; }

private:
    // The runtime's late phase runs after every LateUpdate; its scene-unload call comes
    // before the teardown of the scene's objects.
    class FrameEnd : public FrameSystem {
    public:
        explicit FrameEnd(SavePoint& point) : point_(point) {}
        void Advance(FramePhase phase) override;
        void OnSceneUnload() override;

    private:
        SavePoint& point_;
    };

    void EndOfFrame();

    FrameEnd frameEnd_{*this};
    Runtime* runtime_ = nullptr;
    double lastWrite_ = -1e300;
};

}  // namespace mi
