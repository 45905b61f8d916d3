#include "events/MagnetTime.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "board/Board.h"
#include "board/ElementController.h"
#include "board/ObjectMerge.h"
#include "board/TouchSelectable.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/render/RectTransform.h"
#include "platform/render/Sprite.h"
#include "platform/tween/Tweener.h"

namespace mi {
namespace {

// A flying element is drawn over the ones it passes.
constexpr int kFlyingSortingBoost = 5;

ObjectMerge* MergeOf(const ElementController* e) { return e->gameObject()->GetComponent<ObjectMerge>(); }

void SetSelectable(const ElementController* e, bool on) {
    if (auto* selectable = e->gameObject()->GetComponent<TouchSelectable>()) selectable->SetEnabled(on);
}

void RaiseIcon(const ElementController* e, int by) {
    if (SpriteRenderer* icon = e->icon.Get()) icon->SetSortingOrder(icon->sortingOrder() + by);
}

// Free to be taken: on the board, not merging already, not in the player's hand, and not
// of the top rank, which has nothing to become.
bool Mergeable(const ElementController* e) {
    if (e == nullptr || e->gameObject()->IsDestroying()) return false;
    const ObjectMerge* merge = MergeOf(e);
    if (merge == nullptr || merge->isMerge || merge->isChoose || merge->IsFinal()) return false;
    const auto* selectable = e->gameObject()->GetComponent<TouchSelectable>();
    return selectable == nullptr || !selectable->isSelected();
}

// One of a pair went away during the flight (a rank raise replaced it): the other goes home
// and may be picked up again.
void GiveUp(ElementController* e) {
    if (e == nullptr || e->gameObject()->IsDestroying()) return;
    Tweener::Kill(e->transform());
    RaiseIcon(e, -kFlyingSortingBoost);
    e->transform()->SetLocalEulerAngles({});
    if (ObjectMerge* merge = MergeOf(e)) {
        merge->isMerge = false;
        if (const Board* game = Board::Instance();
            game != nullptr && static_cast<size_t>(merge->placeNumber) < game->elementsPositions.size()) {
            e->transform()->SetPosition(game->elementsPositions[static_cast<size_t>(merge->placeNumber)].WorldPosition());
        }
    }
    SetSelectable(e, true);
}

Sequence SlideOut(Image* image, float endX) {
    Transform* t = image->transform();
    RectTransform* rect = image->gameObject()->GetComponent<RectTransform>();
    Sequence s = Tweener::Sequence()
                     .Insert(0, Tweener::Scale(t, 1.3f, 1))
                     .Insert(0, Tweener::Fade(image, 1.0f, 0.2f))
                     .Insert(2, Tweener::Scale(t, 1.6f, 1))
                     .Insert(2, Tweener::Fade(image, 0.0f, 0.2f));
    if (rect != nullptr) s.Insert(0, Tweener::AnchorPosX(rect, endX, 2));
    return s.SetLoops(-1, LoopType::Restart);
}

void KillAll(std::vector<Sequence>& list) {
    for (const Sequence& s : list) s.Kill();
    list.clear();
}

}  // namespace

void MagnetTime::OnEnable() {
    durationTimer = duration;
    if (!running_) StartCoroutine(DoMagnet());
    StartCoroutine(Anim());
}

void MagnetTime::OnDisable() {
    // Hiding the panel ends its routines; a pair already flying lands all the same.
    running_ = false;
    Tweener::Kill(gameObject());
    KillAll(a);
    KillAll(b);
    auto reset = [](std::vector<Ref<Image>>& images, const std::vector<Vec2>& starts) {
        for (size_t i = 0; i < images.size() && i < starts.size(); ++i) {
            Image* image = images[i].Get();
            if (image == nullptr) continue;
            image->transform()->SetLocalScale({1, 1, 1});
            image->SetAlpha(0);
            if (auto* rect = image->gameObject()->GetComponent<RectTransform>()) rect->SetAnchoredPosition(starts[i]);
        }
    };
    reset(right, rightStart_);
    reset(left, leftStart_);
}

void MagnetTime::Refill() {
    durationTimer = duration;
    if (!running_ && gameObject()->activeInHierarchy()) StartCoroutine(DoMagnet());
}

Routine MagnetTime::DoMagnet() {
    running_ = true;
    while (durationTimer > 0) {
        co_await WaitSeconds{1};
        durationTimer -= 1;
        Board* game = Board::Instance();
        if (game == nullptr || !gameObject()->activeInHierarchy()) continue;

        // The board as it is now, by rank, equal ranks in board-list order; what this pass
        // makes waits for the next one.
        std::vector<Ref<ElementController>> possibles;
        for (const Ref<ElementController>& ref : game->stackElements) {
            if (ref) possibles.push_back(ref);
        }
        std::stable_sort(possibles.begin(), possibles.end(), [](const auto& x, const auto& y) {
            return x->currentTypeElement < y->currentTypeElement;
        });
        for (size_t i = 0; i + 1 < possibles.size(); ++i) {
            ElementController* first = possibles[i].Get();
            ElementController* second = possibles[i + 1].Get();
            if (!Mergeable(first) || !Mergeable(second) || first->currentTypeElement != second->currentTypeElement)
                continue;
            const Signal done = Merge(first, second);
            while (!done.IsSet()) {
                if (!possibles[i] || !possibles[i + 1]) {
                    GiveUp(possibles[i].Get());
                    GiveUp(possibles[i + 1].Get());
                    break;
                }
                co_await NextFrame{};
            }
            // The merged pair is gone at the end of its frame; the next pair starts after it.
            co_await NextFrame{};
        }
    }
    running_ = false;
}

Signal MagnetTime::Merge(ElementController* first, ElementController* second) {
    SetSelectable(first, false);
    SetSelectable(second, false);
    // Marked as merging: a drop of the player's on either of them puts that element back.
    if (ObjectMerge* m = MergeOf(first)) m->isMerge = true;
    if (ObjectMerge* m = MergeOf(second)) m->isMerge = true;
    RaiseIcon(first, kFlyingSortingBoost);
    // Each pair has its own signal: a pair still flying when the panel was hidden and shown
    // again must not end the wait of the pair after it.
    merge = Signal();
    Signal done = merge;
    const Ref<MagnetTime> self(this);
    const Ref<ElementController> x(first), y(second);
    Transform* t = first->transform();
    Tweener::Sequence()
        .Append(Tweener::ShakeRotation(t, 0.2f, 90, 10, 90, true))
        .Append(Tweener::Move(t, second->transform()->position(), 0.8f))
        .OnComplete([self, x, y, done]() mutable {
            if (MagnetTime* magnet = self.Get()) magnet->DoMerge(x.Get(), y.Get());
            done.Set();
        });
    return merge;
}

void MagnetTime::DoMerge(ElementController* first, ElementController* second) {
    Board* game = Board::Instance();
    const bool bothThere = first != nullptr && second != nullptr && !first->gameObject()->IsDestroying() &&
                           !second->gameObject()->IsDestroying();
    if (game == nullptr || !bothThere) {
        GiveUp(first);
        GiveUp(second);
        return;
    }
    ObjectMerge* mergeFirst = MergeOf(first);
    ObjectMerge* mergeSecond = MergeOf(second);
    const int idx = FindClosest(second->transform());
    mergeFirst->ChangeStatusLock(false);
    mergeSecond->ChangeStatusLock(false);
    first->MergeGenerateNewElement(game->elementsPositions[static_cast<size_t>(idx)].WorldPosition(),
                                   mergeSecond->placeNumber);
    game->RemoveFromStack(first);
    game->RemoveFromStack(second);
    Destroy(first->gameObject());
    Destroy(second->gameObject());
}

int MagnetTime::FindClosest(const Transform* tr) {
    const Board* game = Board::Instance();
    if (game == nullptr || tr == nullptr) return 0;
    float best = std::numeric_limits<float>::infinity();
    int index = 0;
    for (size_t i = 0; i < game->elementsPositions.size(); ++i) {
        const float d = Vec3::Distance(tr->position(), game->elementsPositions[i].WorldPosition());
        if (d < best) {
            best = d;
            index = static_cast<int>(i);
        }
    }
    return index;
}

Routine MagnetTime::Anim() {
    KillAll(a);
    KillAll(b);
    auto startsOf = [](const std::vector<Ref<Image>>& images, std::vector<Vec2>& starts) {
        if (!starts.empty()) return;
        for (const Ref<Image>& ref : images) {
            const Image* image = ref.Get();
            const auto* rect = image != nullptr ? image->gameObject()->GetComponent<RectTransform>() : nullptr;
            starts.push_back(rect != nullptr ? rect->anchoredPosition() : Vec2{});
        }
    };
    startsOf(right, rightStart_);
    startsOf(left, leftStart_);
    for (size_t i = 0; i < right.size() && i < left.size(); ++i) {
        if (Image* image = right[i].Get()) a.push_back(SlideOut(image, endRightPos));
        if (Image* image = left[i].Get()) b.push_back(SlideOut(image, endLeftPOs));
        co_await WaitSeconds{0.8f};
    }
}

}  // namespace mi
