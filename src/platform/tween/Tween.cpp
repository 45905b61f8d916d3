/*
 * Carries out the calls made on tween and sequence handles. Each call finds its node afresh by id
 * through the current TweenSystem, so a handle holds no pointer that could go stale. Plain
 * settings are written straight into the node, while killing, measuring and laying out a sequence
 * are passed on to the system. When there is no system or the tween has ended, a setter changes
 * nothing and still returns a handle, so a chain of calls runs on to its end.
 */
#include "platform/tween/Tween.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/tween/TweenSystem.h"

namespace mi {
namespace {

// Null means either that no system exists or that it no longer knows the id; callers need not tell
// the two apart.
tween::Node* Resolve(TweenId id) {
    TweenSystem* system = TweenSystem::Current();
    return system ? system->Find(id) : nullptr;
}

// The timing of a member is part of its sequence's layout, fixed once the sequence plays.
bool TimingEditable(const tween::Node& n) {
    // Both conditions are needed: a top-level tween may change its loops and delay while it plays,
    // and a member may until it is locked.
    if (n.parent != tween::kNoNode && n.locked) {
        Log::Error("the timing of a tween inside a playing sequence cannot change");
        return false;
    }
    return true;
}

// An id of generation 0 leaves explicitKey false, and ReadProperty and WriteProperty then skip the
// key check for a Custom node.
void SetKey(TweenId id, ObjectId key) {
    if (tween::Node* n = Resolve(id)) {
        n->key = key;
        n->explicitKey = key.generation != 0;
    }
}

}  // namespace

template <class Self>
bool TweenControls<Self>::IsActive() const {
    return Resolve(id_) != nullptr;
}

template <class Self>
Self TweenControls<Self>::SetLoops(int loops, LoopType type) const {
    if (tween::Node* n = Resolve(id_); n && TimingEditable(*n)) {
        // TotalOf multiplies by loops, so 0 would leave a tween with no playing time; it becomes
        // 1. Any negative count becomes -1, so SetLoops(-5) is endless.
        n->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        n->loopType = type;
    }
    return Self(id_);
}

template <class Self>
Self TweenControls<Self>::SetDelay(float seconds) const {
    if (tween::Node* n = Resolve(id_); n && TimingEditable(*n)) {
        // Written as a negation so that NaN fails it too, not just negative delays; NaN would
        // otherwise spread into TotalOf.
        if (!(seconds >= 0.0f)) {
            Log::ErrorF("a tween delay of ", seconds, " s counts as none");
            seconds = 0;
        }
        n->delay = seconds;
    }
    return Self(id_);
}

template <class Self>
Self TweenControls<Self>::OnComplete(std::function<void()> callback) const {
    // Replaces an earlier callback rather than adding to it.
    if (tween::Node* n = Resolve(id_)) n->onComplete = std::move(callback);
    return Self(id_);
}

template <class Self>
Self TweenControls<Self>::SetUpdate(UpdateType type, bool ignoreTimeScale) const {
    if (tween::Node* n = Resolve(id_)) {
        n->update = type;
        n->ignoreTimeScale = ignoreTimeScale;
    }
    return Self(id_);
}

template <class Self>
Self TweenControls<Self>::SetUpdate(bool ignoreTimeScale) const {
    if (tween::Node* n = Resolve(id_)) n->ignoreTimeScale = ignoreTimeScale;
    return Self(id_);
}

template <class Self>
Self TweenControls<Self>::SetTarget(const GameObject* target) const {
    SetKey(id_, target ? target->Id() : ObjectId{});
    return Self(id_);
}

template <class Self>
Self TweenControls<Self>::SetTarget(const Component* target) const {
    SetKey(id_, target && target->gameObject() ? target->gameObject()->Id() : ObjectId{});
    return Self(id_);
}

template <class Self>
Self TweenControls<Self>::SetTarget(const Transform* target) const {
    SetKey(id_, target && target->gameObject() ? target->gameObject()->Id() : ObjectId{});
    return Self(id_);
}

template <class Self>
void TweenControls<Self>::Kill(bool complete) const {
    if (TweenSystem* system = TweenSystem::Current()) system->Kill(id_, complete);
}

template <class Self>
float TweenControls<Self>::Duration() const {
    TweenSystem* system = TweenSystem::Current();
    return system ? system->LengthOf(id_) : 0.0f;
}

template <class Self>
float TweenControls<Self>::Elapsed() const {
    const tween::Node* n = Resolve(id_);
    return n ? static_cast<float>(n->elapsed) : 0.0f;
}

// The member bodies are in this source file and the header only declares these instantiations
// extern, so a further handle type needs its own line here or it won't link.
template class TweenControls<Tween>;
template class TweenControls<Sequence>;

// Ease has no effect on length, so it skips TimingEditable and can change during play. A Sequence
// converts to Tween, which is how a sequence node can get here.
Tween Tween::SetEase(Ease ease) const {
    if (tween::Node* n = Resolve(id_)) {
        if (n->kind == tween::NodeKind::Sequence) {
            Log::Error("a sequence plays its members on plain time; ease the members instead");
        } else {
            n->ease = ease;
        }
    }
    return *this;
}

Sequence Sequence::Append(Tween tween) const {
    if (TweenSystem* s = TweenSystem::Current()) s->AddMember(id_, tween.id(), TweenSystem::Placement::Append, 0);
    return *this;
}

// With two 0.5 s tweens appended, the second starts at 0.5 and a Join after it starts at 0.5 as
// well. AddMember works out that start itself and ignores the 0 passed here.
Sequence Sequence::Join(Tween tween) const {
    if (TweenSystem* s = TweenSystem::Current()) s->AddMember(id_, tween.id(), TweenSystem::Placement::Join, 0);
    return *this;
}

Sequence Sequence::Insert(float atTime, Tween tween) const {
    if (TweenSystem* s = TweenSystem::Current()) {
        s->AddMember(id_, tween.id(), TweenSystem::Placement::Insert, atTime);
    }
    return *this;
}

// Moves the end but not the start Join uses, so a Join after an interval still lines up with the
// tween added before it.
Sequence Sequence::AppendInterval(float seconds) const {
    if (TweenSystem* s = TweenSystem::Current()) s->AddInterval(id_, seconds);
    return *this;
}

// A callback takes no time, so the next Append gets the same start; ties keep their order, so the
// callback runs first.
Sequence Sequence::AppendCallback(std::function<void()> callback) const {
    if (TweenSystem* s = TweenSystem::Current()) s->AddCallback(id_, std::move(callback), true, 0);
    return *this;
}

Sequence Sequence::InsertCallback(float atTime, std::function<void()> callback) const {
    if (TweenSystem* s = TweenSystem::Current()) s->AddCallback(id_, std::move(callback), false, atTime);
    return *this;
}

}  // namespace mi
