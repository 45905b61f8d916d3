#pragma once
// Handles to running tweens and sequences. A handle is a small value naming its tween by
// id; copying it is free, and once the tween has completed or was killed every call on it
// does nothing, so game code may keep handles around without watching their lifetime.
//
// Setters return the handle, so they chain:
//   Tweener::LocalMoveY(icon, 1.5f, 0.5f).SetEase(Ease::OutBack).OnComplete([] { ... });

#include <functional>

#include "platform/tween/Ease.h"
#include "platform/tween/TweenTypes.h"

namespace mi {

class Component;
class GameObject;
class Transform;

template <class Self>
class TweenControls {
public:
    TweenId id() const { return id_; }
    // Playing or waiting for its delay; false once completed or killed.
    bool IsActive() const;

    // loops is a count, or -1 for endless. A member of a sequence plays an endless loop once.
    Self SetLoops(int loops, LoopType type = LoopType::Restart) const;
    // Seconds before the first loop starts; inside a sequence, an offset from the member's place.
    Self SetDelay(float seconds) const;
    // Runs once when the last loop ends, or when the tween is killed with complete = true.
    Self OnComplete(std::function<void()> callback) const;
    // Phase of the frame the tween moves in; ignoreTimeScale plays it on unscaled time, so it
    // keeps moving while the game is paused with a time scale of 0. Members of a sequence
    // move with their sequence.
    Self SetUpdate(UpdateType type, bool ignoreTimeScale = false) const;
    Self SetUpdate(bool ignoreTimeScale) const;
    // The object Kill(target) and IsTweening(target) find this tween by, instead of the
    // object it animates; the tween also ends, silently, when that object is gone.
    Self SetTarget(const GameObject* target) const;
    Self SetTarget(const Component* target) const;
    Self SetTarget(const Transform* target) const;

    // Ends the tween; complete = true first jumps to the end values and runs the completion
    // callbacks. A member of a sequence ends with its sequence only.
    void Kill(bool complete = false) const;

    // Length of one loop (a sequence's is known once it has started; before, its current end).
    float Duration() const;
    // Seconds played so far, delay included.
    float Elapsed() const;

protected:
    TweenControls() = default;
    explicit TweenControls(TweenId id) : id_(id) {}
    TweenId id_;
};

class Tween;

// Tweens laid out on one timeline. Members are added before the sequence first moves (its
// first frame with time passing, normally the frame it was made in); from then on its
// layout is fixed.
class Sequence : public TweenControls<Sequence> {
public:
    Sequence() = default;
    explicit Sequence(TweenId id) : TweenControls(id) {}

    // At the end of everything added so far.
    Sequence Append(Tween tween) const;
    // At the same start as the tween added last by Append, Join or Insert.
    Sequence Join(Tween tween) const;
    Sequence Insert(float atTime, Tween tween) const;
    // Lengthens the sequence: the next Append starts that much later.
    Sequence AppendInterval(float seconds) const;
    Sequence AppendCallback(std::function<void()> callback) const;
    Sequence InsertCallback(float atTime, std::function<void()> callback) const;
};

class Tween : public TweenControls<Tween> {
public:
    Tween() = default;
    explicit Tween(TweenId id) : TweenControls(id) {}
    // A sequence nests inside another sequence as one member.
    Tween(const Sequence& sequence) : TweenControls(sequence.id()) {}  // NOLINT: implicit on purpose

    Tween SetEase(Ease ease) const;
};

extern template class TweenControls<Tween>;
extern template class TweenControls<Sequence>;

}  // namespace mi
