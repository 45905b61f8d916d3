// The sequence half of the tween system: laying members out on a timeline, and playing
// that timeline forwards, backwards (yoyo) and over loop ends without skipping anyone.
#include <algorithm>

#include "platform/engine/Log.h"
#include "platform/tween/TweenSystem.h"

namespace mi {

using tween::ChildState;
using tween::kEpsilon;
using tween::kNoNode;
using tween::Node;
using tween::NodeKind;
using tween::SeqItem;
using tween::TotalOf;

bool TweenSystem::RenderSequence(uint32_t idx, int loop, float pos, bool fire) {
    Node& n = nodes_[idx];
    const bool yoyo = n.loopType == LoopType::Yoyo;
    if (n.seqLoop < 0) {
        n.seqLoop = 0;
        n.seqPos = 0;
    }
    while (n.seqLoop < loop) {
        // Finish the loop it stands in, so no member or callback of it is skipped.
        const float end = yoyo && n.seqLoop % 2 == 1 ? 0.0f : n.duration;
        if (!Seek(idx, n.seqPos, end, fire)) return false;
        if (n.killed) return true;
        ++n.seqLoop;
        n.seqPos = yoyo ? end : 0.0f;
        if (!yoyo && !Rewind(idx)) return false;
    }
    while (n.seqLoop > loop) {
        // Played backwards by a yoyo around it: back to the end of the loop before.
        const float start = yoyo && n.seqLoop % 2 == 1 ? n.duration : 0.0f;
        if (!Seek(idx, n.seqPos, start, false)) return false;
        --n.seqLoop;
        n.seqPos = start;
        if (!yoyo) {
            if (!Seek(idx, 0.0f, n.duration, false)) return false;
            n.seqPos = n.duration;
        }
    }
    if (!Seek(idx, n.seqPos, pos, fire)) return false;
    n.seqPos = pos;
    return true;
}

bool TweenSystem::Seek(uint32_t idx, float from, float to, bool fire) {
    Node& n = nodes_[idx];
    // The member list is fixed once the sequence plays, so references into it hold.
    if (to >= from) {
        // Forward: members in start order, so a later member that animates the same value
        // as an earlier one has the last word.
        for (SeqItem& item : n.items) {
            if (item.start > to + kEpsilon) break;
            if (item.child == kNoNode) {
                if (item.fired) continue;
                item.fired = true;
                if (fire && item.callback) {
                    item.callback();
                    if (n.killed) return true;
                }
                continue;
            }
            if (item.state == ChildState::Done) continue;
            Node& c = nodes_[item.child];
            const float total = TotalOf(c);
            float local = to - item.start;
            const bool done = local + kEpsilon >= total;
            if (done) local = total;
            if (!Render(item.child, local, fire)) return false;
            if (n.killed) return true;
            item.state = done ? ChildState::Done : ChildState::Running;
            if (done && fire && c.onComplete) {
                c.onComplete();
                if (n.killed) return true;
            }
        }
        return true;
    }
    // Backward: members in reverse order, each back to where the new position puts it.
    for (size_t i = n.items.size(); i-- > 0;) {
        SeqItem& item = n.items[i];
        if (item.child == kNoNode) {
            if (item.start >= to) item.fired = false;
            continue;
        }
        if (item.state == ChildState::NotStarted || item.state == ChildState::Rewound) continue;
        const float total = TotalOf(nodes_[item.child]);
        if (item.start + total < to - kEpsilon) continue;  // ends before the new position
        float local = to - item.start;
        const bool rewound = local <= kEpsilon;
        if (rewound) local = 0.0f;
        if (!Render(item.child, local, false)) return false;
        item.state = rewound ? ChildState::Rewound : ChildState::Running;
    }
    return true;
}

bool TweenSystem::Rewind(uint32_t idx) {
    Node& n = nodes_[idx];
    // Last member first, so what the sequence changed first is put back last, as it was.
    for (size_t i = n.items.size(); i-- > 0;) {
        SeqItem& item = n.items[i];
        item.fired = false;
        if (item.child == kNoNode || item.state == ChildState::NotStarted) continue;
        if (item.state != ChildState::Rewound && !Render(item.child, 0.0f, false)) return false;
        item.state = ChildState::Rewound;
    }
    return true;
}

float TweenSystem::SpanNow(uint32_t idx) const {
    const Node& n = nodes_[idx];
    const float length = n.kind == NodeKind::Sequence && !n.locked ? CurrentLength(idx) : n.duration;
    return n.delay + length * static_cast<float>(std::max(1, n.loops));
}

float TweenSystem::CurrentLength(uint32_t idx) const {
    const Node& n = nodes_[idx];
    float end = n.minLength;
    for (const SeqItem& item : n.items) {
        end = std::max(end, item.start + (item.child == kNoNode ? 0.0f : SpanNow(item.child)));
    }
    return end;
}

float TweenSystem::LengthOf(TweenId id) {
    Node* n = Find(id);
    if (!n) return 0;
    if (n->kind == NodeKind::Sequence && !n->locked) return CurrentLength(id.index);
    return n->duration;
}

void TweenSystem::InsertItem(Node& sequence, std::vector<tween::SeqItem>::iterator at, tween::SeqItem item) {
    if (sequence.items.capacity() == 0 && !spareItems_.empty()) {
        // Empty, so `at` is its end either way.
        sequence.items.swap(spareItems_.back());
        spareItems_.pop_back();
        at = sequence.items.end();
    }
    sequence.items.insert(at, std::move(item));
}

void TweenSystem::AddMember(TweenId sequence, TweenId member, Placement placement, float atTime) {
    Node* s = Find(sequence);
    if (!s || s->kind != NodeKind::Sequence) return;  // an ended sequence takes nothing, quietly
    Node* m = Find(member);
    if (!m) {
        Log::Error("a sequence was given a tween that has already ended");
        return;
    }
    if (s->locked) {
        Log::Error("a sequence takes no more members once it plays");
        return;
    }
    if (m->locked || m->parent != kNoNode) {
        Log::Error("a tween that already plays or belongs to a sequence cannot join another");
        return;
    }
    for (uint32_t up = sequence.index; up != kNoNode; up = nodes_[up].parent) {
        if (up == member.index) {
            Log::Error("a sequence cannot contain itself");
            return;
        }
    }
    float start = 0;
    switch (placement) {
        case Placement::Append: start = CurrentLength(sequence.index); break;
        case Placement::Join: start = s->lastAddStart; break;
        case Placement::Insert: start = atTime; break;
    }
    if (!(start >= 0.0f)) {
        Log::ErrorF("a sequence member placed at ", start, " s starts at 0 instead");
        start = 0;
    }
    m->parent = sequence.index;
    auto at = std::upper_bound(s->items.begin(), s->items.end(), start,
                               [](float value, const SeqItem& item) { return value < item.start; });
    SeqItem item;
    item.start = start;
    item.child = member.index;
    InsertItem(*s, at, std::move(item));
    s->lastAddStart = start;
    needsSweep_ = true;  // the member leaves the top-level list
    Sweep();
}

void TweenSystem::AddCallback(TweenId sequence, std::function<void()> callback, bool append, float atTime) {
    Node* s = Find(sequence);
    if (!s || s->kind != NodeKind::Sequence) return;
    if (s->locked) {
        Log::Error("a sequence takes no more callbacks once it plays");
        return;
    }
    float start = append ? CurrentLength(sequence.index) : atTime;
    if (!(start >= 0.0f)) start = 0;
    auto at = std::upper_bound(s->items.begin(), s->items.end(), start,
                               [](float value, const SeqItem& item) { return value < item.start; });
    SeqItem item;
    item.start = start;
    item.callback = std::move(callback);
    InsertItem(*s, at, std::move(item));
}

void TweenSystem::AddInterval(TweenId sequence, float seconds) {
    Node* s = Find(sequence);
    if (!s || s->kind != NodeKind::Sequence) return;
    if (s->locked) {
        Log::Error("a sequence takes no more intervals once it plays");
        return;
    }
    if (!(seconds >= 0.0f)) {
        Log::ErrorF("an interval of ", seconds, " s counts as none");
        seconds = 0;
    }
    s->minLength = CurrentLength(sequence.index) + seconds;
}

}  // namespace mi
