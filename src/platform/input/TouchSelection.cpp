#include "platform/input/TouchSelection.h"

#include <climits>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/input/Input.h"
#include "platform/input/Selectable.h"
#include "platform/input/SelectionDrag.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/render/Sprite.h"
#include "platform/render/UiLayout.h"

namespace mi {
namespace {

// The Selectable a collider answers for: on its object, else the nearest above it. One
// that is switched off blocks the search, as the object it belongs to is not selectable.
Selectable* OwnerOf(const Collider2D* c) {
    for (Transform* t = c->transform(); t; t = t->parent()) {
        if (Selectable* s = t->gameObject()->GetComponent<Selectable>()) {
            return s->isActiveAndEnabled() ? s : nullptr;
        }
    }
    return nullptr;
}

int SortingOrderOf(GameObject* obj) {
    // Kept for its storage: a touch asks once for every collider under the finger.
    static std::vector<SpriteRenderer*> renderers;
    renderers.clear();
    obj->GetComponentsInChildren<SpriteRenderer>(renderers);
    int best = INT_MIN;
    for (const SpriteRenderer* r : renderers) {
        if (r->enabled() && r->sortingOrder() > best) best = r->sortingOrder();
    }
    return best;
}

Vec3 FingerWorld(Camera* cam, Vec2 screen) { return cam->ScreenToWorldPoint({screen.x, screen.y, 0}); }

}  // namespace

Selectable* TouchSelection::PickAt(Vec2 world) {
    Selectable* best = nullptr;
    int bestOrder = INT_MIN;
    float bestZ = 0;
    // Colliders come in creation order, so ">=" on a full tie keeps the one made last.
    // Kept for its storage: every finger going down asks.
    thread_local std::vector<Collider2D*> colliders;
    colliders.clear();
    if (Runtime* rt = Runtime::Current()) rt->FindObjectsOfType(colliders);
    for (Collider2D* c : colliders) {
        if (!c->OverlapPoint(world)) continue;
        Selectable* s = OwnerOf(c);
        if (!s || s == best) continue;
        int order = SortingOrderOf(s->gameObject());
        float z = s->transform()->position().z;
        if (!best || order > bestOrder || (order == bestOrder && z <= bestZ)) {
            best = s;
            bestOrder = order;
            bestZ = z;
        }
    }
    return best;
}

void TouchSelection::Update() {
    Camera* cam = Camera::main();
    if (!cam) {
        if (Input::touchCount() > 0 && !warnedNoCamera_) {
            Log::Error("touch selection found no camera tagged MainCamera; touches select nothing");
            warnedNoCamera_ = true;
        }
        return;
    }
    warnedNoCamera_ = false;
    // Holds whose finger is gone without a lift (input reset) let go as if lifted.
    std::vector<int> vanished = std::move(vanished_);
    vanished.clear();
    for (const Hold& h : holds_) {
        if (!Input::FindTouch(h.fingerId)) vanished.push_back(h.fingerId);
    }
    for (int id : vanished) FingerUp(id, Input::mousePosition().xy(), cam);
    vanished_ = std::move(vanished);
    const int count = Input::touchCount();
    std::vector<Touch> touches = std::move(touches_);
    touches.clear();
    for (int i = 0; i < count; ++i) touches.push_back(Input::GetTouch(i));
    for (const Touch& t : touches) {
        switch (t.phase) {
            case TouchPhase::Began:
                FingerDown(t.fingerId, t.position, cam);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                FingerHeld(t.fingerId, t.position, cam);
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                FingerUp(t.fingerId, t.position, cam);
                break;
        }
    }
    touches_ = std::move(touches);
}

void TouchSelection::FingerDown(int fingerId, Vec2 screen, Camera* cam) {
    if (ignoreStartedOverGui && ui::RaycastAt(*gameObject()->runtime(), screen, Screen::size())) return;
    Vec3 world = FingerWorld(cam, screen);
    Selectable* s = PickAt(world.xy());
    if (!s) return;
    Ref<Selectable> ref(s);
    if (!s->Select(fingerId)) return;
    // The select hook may have let go of it or destroyed it.
    if (!ref || !ref->IsSelectedBy(fingerId)) return;
    holds_.push_back({fingerId, ref});
    if (SelectionDrag* drag = s->gameObject()->GetComponent<SelectionDrag>()) drag->BeginDrag(world);
}

void TouchSelection::FingerHeld(int fingerId, Vec2 screen, Camera* cam) {
    Vec3 world = FingerWorld(cam, screen);
    for (size_t i = 0; i < holds_.size();) {
        Hold& h = holds_[i];
        Selectable* s = h.selectable.Get();
        if (h.fingerId != fingerId) {
            ++i;
            continue;
        }
        if (!s || !s->IsSelectedBy(fingerId)) {
            // Let go of by code (switched off, deselected): stop dragging it.
            if (s) {
                if (SelectionDrag* drag = s->gameObject()->GetComponent<SelectionDrag>()) drag->EndDrag();
            }
            holds_.erase(holds_.begin() + static_cast<long>(i));
            continue;
        }
        if (SelectionDrag* drag = s->gameObject()->GetComponent<SelectionDrag>()) drag->DragTo(world);
        ++i;
    }
}

void TouchSelection::FingerUp(int fingerId, Vec2 screen, Camera* cam) {
    std::vector<Ref<Selectable>> lifted = std::move(lifted_);
    lifted.clear();
    std::erase_if(holds_, [&](const Hold& h) {
        if (h.fingerId != fingerId) return false;
        lifted.push_back(h.selectable);
        return true;
    });
    Vec3 world = FingerWorld(cam, screen);
    for (const Ref<Selectable>& ref : lifted) {
        Selectable* s = ref.Get();
        if (!s) continue;
        if (SelectionDrag* drag = s->gameObject()->GetComponent<SelectionDrag>()) {
            if (s->IsSelectedBy(fingerId)) drag->DragTo(world);
            drag->EndDrag();
        }
        // Deselect hooks run here and may destroy anything, this object included.
        if (Selectable* still = ref.Get()) still->FingerUp(fingerId);
    }
    lifted_ = std::move(lifted);
}

void TouchSelection::ReleaseAll() {
    std::vector<Hold> holds;
    holds.swap(holds_);
    for (const Hold& h : holds) {
        Selectable* s = h.selectable.Get();
        if (!s) continue;
        if (SelectionDrag* drag = s->gameObject()->GetComponent<SelectionDrag>()) drag->EndDrag();
        if (Selectable* still = h.selectable.Get()) still->FingerUp(h.fingerId);
    }
}

void TouchSelection::OnDisable() {
    // Tearing the scene down: nothing to hand back, the objects are going too.
    if (gameObject()->IsDestroying()) {
        holds_.clear();
        return;
    }
    ReleaseAll();
}

}  // namespace mi
