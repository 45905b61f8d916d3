#pragma once
// Owns every running tween and moves them once per frame, in the phase each asks for.
// One system serves one Runtime; whoever owns the runtime makes the system next to it,
// after it, so it ends first:
//   Runtime runtime;
//   TweenSystem tweens(runtime);
// The most recently made system is the one Tweener uses. A scene load drops every tween
// without running its callbacks, as their objects are about to go.
//
// A tween remembers the object it animates by handle; when that object is gone the tween
// is dropped silently at its next step, callbacks unrun. Tweens made or ended while the
// system walks its list (from a completion callback) are taken in or let go after the walk.

#include <deque>
#include <vector>

#include "platform/engine/Handle.h"
#include "platform/engine/Runtime.h"
#include "platform/tween/TweenNode.h"
#include "platform/tween/TweenTypes.h"

namespace mi {

class TweenSystem final : public FrameSystem {
public:
    explicit TweenSystem(Runtime& runtime);
    ~TweenSystem() override;
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    static TweenSystem* Current();

    void Advance(FramePhase phase) override;
    void OnSceneUnload() override;

    // Tweens and sequences playing or waiting at the top level (members not counted).
    int ActiveCount() const;

    // For Tweener and the handles.
    TweenId Create(tween::Node node);
    tween::Node* Find(TweenId id);  // nullptr once ended
    void Kill(TweenId id, bool complete);
    int KillByKey(ObjectId key, bool complete);
    int KillAll(bool complete);
    bool IsTweening(ObjectId key) const;

    enum class Placement { Append, Join, Insert };
    void AddMember(TweenId sequence, TweenId member, Placement placement, float atTime);
    void AddCallback(TweenId sequence, std::function<void()> callback, bool append, float atTime);
    void AddInterval(TweenId sequence, float seconds);
    // A sequence's length as laid out so far; fixed once it plays.
    float LengthOf(TweenId id);

private:
    void Lock(uint32_t idx, bool nested);
    void Step(uint32_t idx, float dt);
    void Finish(uint32_t idx);
    void CompleteNow(uint32_t idx);
    bool Render(uint32_t idx, double t, bool fire);
    bool Capture(tween::Node& n);
    // Inserts a member (or callback) into a sequence's list, in storage an ended one left.
    void InsertItem(tween::Node& sequence, std::vector<tween::SeqItem>::iterator at, tween::SeqItem item);
    bool RenderSequence(uint32_t idx, int loop, float pos, bool fire);
    bool Seek(uint32_t idx, float from, float to, bool fire);
    bool Rewind(uint32_t idx);
    void MarkKilled(uint32_t idx);
    bool Matches(uint32_t idx, ObjectId key) const;
    float CurrentLength(uint32_t idx) const;
    float SpanNow(uint32_t idx) const;
    void Sweep();
    // Kills (or completes) every running top-level tween, or only those of `key` when given.
    int KillTopLevel(const ObjectId* key, bool complete);

    Runtime& runtime_;
    uint32_t serial_;
    TweenSystem* previous_;
    std::deque<tween::Node> nodes_;  // a deque, so a node stays put while callbacks make more
    std::vector<uint32_t> free_;
    std::vector<uint32_t> active_;  // top-level nodes in the order they were made
    std::vector<uint32_t> killed_;  // nodes marked killed, let go at the next sweep
    // Member lists of ended sequences, emptied, for the next sequences to fill: a money tick
    // ends and makes twenty sequences of five members at a time.
    std::vector<std::vector<tween::SeqItem>> spareItems_;
    int walking_ = 0;
    bool needsSweep_ = false;
};

}  // namespace mi
