#include "save/SavePoint.h"

#include "platform/engine/Time.h"
#include "save/SaveSchedule.h"

namespace mi {

void SavePoint::Awake() {
    // Marks a scene torn down left behind belong to no one now.
    SaveSchedule::ForgetMarks();
    runtime_ = Runtime::Current();
    if (runtime_ != nullptr) runtime_->AddSystem(&frameEnd_);
}

void SavePoint::OnDestroy() {
    if (runtime_ != nullptr) runtime_->RemoveSystem(&frameEnd_);
    runtime_ = nullptr;
}

void SavePoint::OnApplicationFocus(bool hasFocus) {
    if (hasFocus) return;
    SaveSchedule::WriteAll();
    lastWrite_ = Time::realtimeSinceStartup;
}

void SavePoint::EndOfFrame() {
    if (!SaveSchedule::FrameEndWrites() || !SaveSchedule::AnyDirty()) return;
    // In real time a burst of changes (a gift's elements landing five a second) waits out
    // the gap and goes in one write.
    if (Time::realtimeSinceStartup - lastWrite_ < SaveSchedule::MinimumGap()) return;
    SaveSchedule::WriteMarked();
    lastWrite_ = Time::realtimeSinceStartup;
}

void SavePoint::FrameEnd::Advance(FramePhase phase) {
    if (phase == FramePhase::Late) point_.EndOfFrame();
}

void SavePoint::FrameEnd::OnSceneUnload() { SaveSchedule::WriteAll(); }

}  // namespace mi
