/*
 * Plays one clip at a time: each Update moves the clock, fires the events it passed, then poses
 * the object through the clip's sampler. The playing clip is a pointer into clips_, so it has to
 * be found again whenever that list changes. Event handlers may call Play or Stop in the middle of
 * an update; the plays_ counter reveals this, and the interrupted update then ends without
 * touching the new state.
 */
#include "platform/render/Animation.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace mi {

void Animation::AddClip(AnimationClip clip) {
    if (clip.name.empty()) {
        Log::Error("animation clip without a name ignored");
        return;
    }
    // The negated test catches NaN too. Update takes off one length per cycle, so the length must
    // be above 0.
    if (!(clip.length > 0)) {
        Log::ErrorF("animation clip '", clip.name, "' has length ", clip.length, "; using 1 second");
        clip.length = 1;
    }
    std::string name = clip.name;
    // Taken by value before the list changes: push_back may reallocate, after which current_ can
    // no longer be read.
    const std::string playing = current_ ? current_->name : std::string();
    bool replaced = false;
    for (auto& c : clips_) {
        if (c.name == name) {
            // Replacing the clip that is playing does not restart it; it goes on from the same
            // time_ with the new contents.
            c = std::move(clip);
            replaced = true;
        }
    }
    if (!replaced) clips_.push_back(std::move(clip));
    if (defaultClip.empty()) defaultClip = name;
    // The vector may have moved its clips; find the playing one again.
    if (!playing.empty()) current_ = GetClip(playing);
}

// The pointer leads into clips_, so it holds only until AddClip next grows the list.
const AnimationClip* Animation::GetClip(const std::string& name) const {
    for (const auto& c : clips_) {
        if (c.name == name) return &c;
    }
    return nullptr;
}

bool Animation::Play() { return Play(defaultClip); }

bool Animation::Play(const std::string& clip) {
    const AnimationClip* c = GetClip(clip);
    if (!c) {
        Log::ErrorF("animation on '", gameObject()->name, "' has no clip '", clip, "'");
        return false;
    }
    current_ = c;
    time_ = 0;
    fresh_ = true;
    ++plays_;
    // Poses the object at once instead of waiting for Update; an event at time 0 still waits for
    // the first Update.
    if (current_->sample) current_->sample(*gameObject(), 0);
    return true;
}

void Animation::Stop() {
    // No sampling here, so the object keeps its last pose.
    current_ = nullptr;
    time_ = 0;
    fresh_ = false;
    ++plays_;
}

void Animation::OnEnable() {
    // The clip is looked up first so that a missing default stays quiet here, where Play would log
    // an error.
    if (playAutomatically && !defaultClip.empty() && GetClip(defaultClip)) Play();
}

bool Animation::FireEvents(float from, float to, bool includeFrom) {
    const unsigned play = plays_;
    std::set<std::string> missing;
    // Copies: a handler may add or replace clips, which moves every clip and its events.
    const std::string clipName = current_->name;
    std::vector<AnimationEvent> due;
    for (const auto& e : current_->events) {
        // Leaving out the start keeps an event from firing twice: one at 0.5 fires in the step 0.4
        // to 0.5, not in 0.5 to 0.6.
        if ((includeFrom ? e.time >= from : e.time > from) && e.time <= to) due.push_back(e);
    }
    // Events are fired in time order whatever order they were added in.
    std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
    for (const AnimationEvent& e : due) {
        auto it = functions_.find(e.functionName);
        if (it == functions_.end() || !it->second) {
            if (missing.insert(e.functionName).second) {
                Log::ErrorF("animation clip '", clipName, "' calls unknown function '", e.functionName, "'");
            }
            continue;
        }
        // Copy: the handler may replace itself.
        auto fn = it->second;
        fn(e.intParameter);
        // The handler called Play or Stop, so the remaining due events belong to a run that is
        // over and are dropped.
        if (plays_ != play) return false;
    }
    return true;
}

void Animation::Update() {
    if (!current_) return;
    float dt = Time::deltaTime;
    // A fresh clip gets one pass even at time scale 0, so its event at 0 fires.
    if (dt <= 0 && !fresh_) return;
    float from = time_;
    float to = time_ + dt;
    bool includeFrom = fresh_;
    fresh_ = false;
    const float length = current_->length;
    int cycles = 0;
    // One pass per clip end reached. A looping clip of length 1 at 0.9 with dt 0.3 fires (0.9, 1],
    // then [0, 0.2], and stands at 0.2.
    while (to >= length) {
        // Must return before current_ is used again: Stop leaves it null, and Play has set a clock
        // of its own.
        if (!FireEvents(from, length, includeFrom)) return;
        if (!current_->loop) {
            time_ = length;
            // The end pose is applied before current_ is cleared, so a long frame cannot leave the
            // object short of it.
            if (current_->sample) current_->sample(*gameObject(), length);
            current_ = nullptr;
            return;
        }
        // The next cycle starts at 0, where an event at 0 fires again.
        to -= length;
        from = 0;
        includeFrom = true;
        if (++cycles > 1000) to = std::fmod(to, length);  // a tiny clip under a long frame
    }
    if (!FireEvents(from, to, includeFrom)) return;
    time_ = to;
    if (current_->sample) current_->sample(*gameObject(), time_);
}

}  // namespace mi
