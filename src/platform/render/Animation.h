#pragma once
// Named clips played on scaled frame time. A clip has a length, optional events at given
// times that call a function registered by name with the event's int argument (the logo
// clip's "AnimationCallback" 1 and 2), and an optional sampler that poses the object for
// the clip's current time. Time scale 0 holds a clip where it stands.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/Component.h"

namespace mi {

struct AnimationEvent {
    float time = 0;
    std::string functionName;
    int intParameter = 0;
};

struct AnimationClip {
    std::string name;
    float length = 1;
    bool loop = false;
    std::vector<AnimationEvent> events;
    // Poses the object at a time into the clip; may be empty.
    std::function<void(GameObject&, float time)> sample;
};

class Animation : public Component {
public:
    // The clip Play() and playAutomatically use: the first one added, unless set.
    std::string defaultClip;
    bool playAutomatically = true;

    void AddClip(AnimationClip clip);
    const AnimationClip* GetClip(const std::string& name) const;
    // Handlers the events call; an event naming no handler logs an error once per clip play.
    void SetFunction(const std::string& name, std::function<void(int)> fn) {
        functions_[name] = std::move(fn);
    }

    // From the start of the clip; false (and logged) for an unknown clip.
    bool Play();
    bool Play(const std::string& clip);
    void Stop();
    bool isPlaying() const { return current_ != nullptr; }
    bool IsPlaying(const std::string& clip) const { return current_ && current_->name == clip; }
    // Seconds into the current clip.
    float time() const { return time_; }

    void OnEnable() override;
    void Update() override;

private:
    // Fires events in (from, to], or [from, to] right after Play; false when a handler
    // restarted or stopped the animation.
    bool FireEvents(float from, float to, bool includeFrom);

    std::vector<AnimationClip> clips_;
    std::map<std::string, std::function<void(int)>> functions_;
    const AnimationClip* current_ = nullptr;
    float time_ = 0;
    bool fresh_ = false;  // nothing of the clip has run yet: an event at 0 still fires
    unsigned plays_ = 0;  // bumped by Play and Stop so a handler's restart is noticed
};

}  // namespace mi
