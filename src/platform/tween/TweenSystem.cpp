/*
 * Keeps tweens and sequences in a pool of reusable nodes and moves them once per frame phase.
 * Advance steps each top-level node: Step adds the frame time, Render turns elapsed time into a
 * loop and a position and writes the value, and Finish runs the completion callback. Sequences go
 * through RenderSequence, which calls Render again for their members. Ending a node only marks it;
 * Sweep frees marked nodes once walking_ is back to 0, so callbacks may kill or create tweens in
 * the middle of a walk.
 */
#include "platform/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace mi {

using tween::kEpsilon;
using tween::kNoNode;
using tween::Node;
using tween::NodeKind;
using tween::SeqItem;
using tween::TotalOf;

namespace {

TweenSystem* g_current = nullptr;
// Each system stamps its serial into the ids it hands out, so Find rejects a handle made by
// another system.
uint32_t g_nextSerial = 1;

// The same angle within (-180, 180], so a turn takes the short way round.
float ShortestTurn(float degrees) {
    // fmod keeps the sign, so one correction is enough: 350 becomes -10, -270 becomes 90, and -180
    // becomes 180.
    degrees = std::fmod(degrees, 360.0f);
    if (degrees > 180.0f) degrees -= 360.0f;
    if (degrees <= -180.0f) degrees += 360.0f;
    return degrees;
}

}  // namespace

TweenSystem::TweenSystem(Runtime& runtime) : runtime_(runtime), serial_(g_nextSerial++), previous_(g_current) {
    g_current = this;
    active_.reserve(256);
    runtime_.AddSystem(this);
}

TweenSystem::~TweenSystem() {
    runtime_.RemoveSystem(this);
    if (g_current == this) g_current = previous_;
}

TweenSystem* TweenSystem::Current() { return g_current; }

TweenId TweenSystem::Create(Node node) {
    uint32_t idx;
    if (!free_.empty()) {
        idx = free_.back();
        free_.pop_back();
        const uint32_t gen = nodes_[idx].generation;
        nodes_[idx] = std::move(node);
        // The slot's own generation outlives the node moved in; otherwise a handle to an earlier
        // tenant could match the new one.
        nodes_[idx].generation = gen;
    } else {
        idx = static_cast<uint32_t>(nodes_.size());
        nodes_.push_back(std::move(node));
        nodes_[idx].generation = 1;
    }
    Node& n = nodes_[idx];
    n.used = true;
    active_.push_back(idx);
    return {serial_, idx, n.generation};
}

// A killed node counts as gone at once, even while its slot still waits for Sweep.
Node* TweenSystem::Find(TweenId id) {
    if (id.system != serial_ || id.index >= nodes_.size()) return nullptr;
    Node& n = nodes_[id.index];
    if (!n.used || n.killed || n.generation != id.generation) return nullptr;
    return &n;
}

int TweenSystem::ActiveCount() const {
    int count = 0;
    for (uint32_t idx : active_) {
        const Node& n = nodes_[idx];
        if (n.used && !n.killed && n.parent == kNoNode) ++count;
    }
    return count;
}

void TweenSystem::Advance(FramePhase phase) {
    const UpdateType wanted = phase == FramePhase::Late ? UpdateType::Late : UpdateType::Normal;
    ++walking_;
    // Tweens made during the walk join it next frame.
    const size_t count = active_.size();
    // Goes by index because a callback may create a tween and make active_ grow during the loop.
    for (size_t i = 0; i < count; ++i) {
        const uint32_t idx = active_[i];
        Node& n = nodes_[idx];
        if (!n.used || n.killed || n.parent != kNoNode || n.update != wanted) continue;
        const float dt = n.ignoreTimeScale ? Time::unscaledDeltaTime : Time::deltaTime;
        // A time scale of 0 holds scaled tweens where they are, not yet started ones included.
        if (!(dt > 0.0f)) continue;
        if (!n.locked) Lock(idx, false);
        Step(idx, dt);
    }
    --walking_;
    Sweep();
}

void TweenSystem::OnSceneUnload() {
    for (uint32_t i = 0; i < nodes_.size(); ++i) {
        if (nodes_[i].used && !nodes_[i].killed) {
            nodes_[i].killed = true;
            killed_.push_back(i);
        }
    }
    needsSweep_ = true;
    Sweep();
}

// Fixes a node's timing before its first step. Members are locked first, because an endless one
// must be cut to one loop before TotalOf is taken, or the sequence would be infinitely long. A
// member at 1 s with a 0.5 s delay and two loops of 2 s stretches the sequence to at least 5.5 s.
void TweenSystem::Lock(uint32_t idx, bool nested) {
    Node& n = nodes_[idx];
    n.locked = true;
    if (n.kind == NodeKind::Sequence) {
        float end = n.minLength;
        for (SeqItem& item : n.items) {
            if (item.child != kNoNode) {
                Lock(item.child, true);
                end = std::max(end, item.start + TotalOf(nodes_[item.child]));
            } else {
                end = std::max(end, item.start);
            }
        }
        n.duration = end;
    }
    if (n.loops < 0 && (nested || n.duration <= 0.0f)) {
        Log::Error(nested ? "an endless tween inside a sequence plays once"
                          : "an endless loop of a tween without length plays once");
        n.loops = 1;
    }
}

void TweenSystem::Step(uint32_t idx, float dt) {
    Node& n = nodes_[idx];
    if (n.explicitKey && !handles::Resolve(n.key)) {
        MarkKilled(idx);
        return;
    }
    // Infinite for an endless tween, so neither the snap to the end nor Finish below is ever
    // reached for it.
    const double total = TotalOf(n);
    n.elapsed = std::min(n.elapsed + dt, total);
    if (total - n.elapsed <= kEpsilon) n.elapsed = total;
    if (!Render(idx, n.elapsed, true)) {
        MarkKilled(idx);  // its object is gone: dropped without callbacks
        return;
    }
    if (n.killed) return;  // a callback ended it
    if (n.elapsed >= total) Finish(idx);
}

void TweenSystem::Finish(uint32_t idx) {
    Node& n = nodes_[idx];
    // Marked completed and killed before the callback runs, so a Kill on its own handle from
    // inside finds nothing and the callback cannot fire twice.
    n.completed = true;
    MarkKilled(idx);
    // The node is let go only after the walk, so the callback may run from it in place.
    if (n.onComplete) n.onComplete();
}

void TweenSystem::CompleteNow(uint32_t idx) {
    Node& n = nodes_[idx];
    if (n.completed || n.killed) return;
    if (!n.locked) Lock(idx, false);
    if (n.loops < 0) {
        // An endless tween completes at the end of the loop it is in.
        const double played = std::max(0.0, n.elapsed - n.delay);
        // With a delay of 1, loops of 2 s and 6 s elapsed, 5 s are played: floor(2.5) + 1 gives 3
        // loops, ending at 7 s.
        n.loops = n.duration > 0.0f ? static_cast<int>(std::floor(played / n.duration)) + 1 : 1;
    }
    n.elapsed = TotalOf(n);
    // Counted as a walk, so nothing a callback ends is let go while this still runs.
    ++walking_;
    if (!Render(idx, n.elapsed, true)) {
        MarkKilled(idx);
    } else if (!n.killed) {
        Finish(idx);
    }
    --walking_;
}

// Runs at the first render past the delay, so the tween starts from wherever its object stands by
// then.
bool TweenSystem::Capture(Node& n) {
    Vec3 current;
    if (!ReadProperty(n, current)) return false;
    n.captured = true;
    switch (n.kind) {
        case NodeKind::Value:
            n.from = current;
            if (n.shortestRotation) {
                // Moves the target to the nearest equivalent angle: from 350 to 10 the difference
                // of -340 becomes 20, so the end is 370.
                n.to = {current.x + ShortestTurn(n.to.x - current.x), current.y + ShortestTurn(n.to.y - current.y),
                        current.z + ShortestTurn(n.to.z - current.z)};
            }
            break;
        case NodeKind::Keyframes: n.from = current; break;
        case NodeKind::Path: n.path.Build(current); break;
        case NodeKind::Sequence: break;
    }
    return true;
}

// Time t includes the delay. Returns false when the animated object is gone, which makes the
// caller drop the tween.
bool TweenSystem::Render(uint32_t idx, double t, bool fire) {
    Node& n = nodes_[idx];
    double u = t - n.delay;
    if (u < 0.0) {
        if (!n.captured) return true;  // still waiting for its delay
        // Already started, so a sequence is taking it back before its delay: it holds its start
        // value.
        u = 0.0;
    }
    int loop = 0;
    float pos = n.duration;
    if (n.duration > 0.0f) {
        const double whole = std::floor(u / n.duration);
        // The very end belongs to the last loop, not to the start of one more. With three loops of
        // 2 s, u = 6 gives loop 2 at position 2, while u = 5 gives loop 2 at position 1.
        if (n.loops >= 0 && whole >= static_cast<double>(n.loops)) {
            loop = n.loops - 1;
        } else {
            loop = static_cast<int>(whole);
            pos = static_cast<float>(u - whole * n.duration);
        }
    }
    // Odd yoyo loops run backwards, so an even loop count comes to rest on the start value.
    if (n.loopType == LoopType::Yoyo && loop % 2 == 1) pos = n.duration - pos;

    if (n.kind == NodeKind::Sequence) {
        // A sequence has no value to read; the flag lets a later render before its delay rewind
        // the members instead of returning early.
        n.captured = true;
        return RenderSequence(idx, loop, pos, fire);
    }
    if (!n.captured && !Capture(n)) return false;
    // A tween without length goes straight to its end value.
    const float eased = EvaluateEase(n.ease, n.duration > 0.0f ? pos / n.duration : 1.0f);
    Vec3 value;
    switch (n.kind) {
        case NodeKind::Value: value = n.from + (n.to - n.from) * eased; break;
        case NodeKind::Keyframes:
            value = n.from + SampleKeyframes(n.keys, eased);
            if (n.snapping) value = {std::round(value.x), std::round(value.y), std::round(value.z)};
            break;
        case NodeKind::Path: value = n.path.At(eased); break;
        case NodeKind::Sequence: break;
    }
    return WriteProperty(n, value);
}

// Takes the members along, and queues each node for Sweep only once.
void TweenSystem::MarkKilled(uint32_t idx) {
    Node& n = nodes_[idx];
    if (!n.killed) killed_.push_back(idx);
    n.killed = true;
    needsSweep_ = true;
    for (const SeqItem& item : n.items) {
        if (item.child != kNoNode) MarkKilled(item.child);
    }
}

void TweenSystem::Kill(TweenId id, bool complete) {
    Node* n = Find(id);
    if (!n) return;
    if (n->parent != kNoNode) {
        Log::Error("a tween inside a sequence ends only with its sequence");
        return;
    }
    if (complete) {
        CompleteNow(id.index);
    } else {
        MarkKilled(id.index);
    }
    Sweep();
}

// An explicit key replaces the animated object. Without one, a sequence matches through any of its
// members, and a custom property matches nothing.
bool TweenSystem::Matches(uint32_t idx, ObjectId key) const {
    const Node& n = nodes_[idx];
    if (n.explicitKey) return n.key == key;
    if (n.kind == NodeKind::Sequence) {
        for (const SeqItem& item : n.items) {
            if (item.child != kNoNode && Matches(item.child, key)) return true;
        }
        return false;
    }
    return n.property != tween::Property::Custom && n.object == key;
}

int TweenSystem::KillByKey(ObjectId key, bool complete) {
    if (key.generation == 0) return 0;
    return KillTopLevel(&key, complete);
}

int TweenSystem::KillAll(bool complete) { return KillTopLevel(nullptr, complete); }

// A null key matches every top-level tween. The result leaves out members, and tweens created by
// completion callbacks are beyond the fixed count and survive.
int TweenSystem::KillTopLevel(const ObjectId* key, bool complete) {
    int killed = 0;
    ++walking_;
    const size_t count = active_.size();
    for (size_t i = 0; i < count; ++i) {
        const uint32_t idx = active_[i];
        const Node& n = nodes_[idx];
        if (!n.used || n.killed || n.parent != kNoNode || (key && !Matches(idx, *key))) continue;
        ++killed;
        if (complete) {
            CompleteNow(idx);
        } else {
            MarkKilled(idx);
        }
    }
    --walking_;
    Sweep();
    return killed;
}

bool TweenSystem::IsTweening(ObjectId key) const {
    if (key.generation == 0) return false;
    for (uint32_t idx : active_) {
        const Node& n = nodes_[idx];
        if (n.used && !n.killed && n.parent == kNoNode && Matches(idx, key)) return true;
    }
    return false;
}

void TweenSystem::Sweep() {
    if (walking_ > 0 || !needsSweep_) return;
    needsSweep_ = false;
    std::erase_if(active_, [this](uint32_t idx) {
        const Node& n = nodes_[idx];
        return !n.used || n.killed || n.parent != kNoNode;
    });
    // Let go in the order of the pool, as a walk over it would.
    std::sort(killed_.begin(), killed_.end());
    for (uint32_t i : killed_) {
        Node& n = nodes_[i];
        if (!n.used || !n.killed) continue;
        if (n.items.capacity() > 0) {
            n.items.clear();
            // Keeps the emptied list's storage for InsertItem to hand to a later sequence.
            spareItems_.push_back(std::move(n.items));
        }
        n.Reset();
        // Makes all handles to the old node stale; 0 is skipped on wraparound, so no node carries
        // it.
        if (++n.generation == 0) n.generation = 1;
        free_.push_back(i);
    }
    killed_.clear();
}

}  // namespace mi
