#include "platform/render/UiLayout.h"

#include <algorithm>
#include <utility>

#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/render/Button.h"
#include "platform/render/Canvas.h"
#include "platform/render/Image.h"
#include "platform/render/ScrollView.h"
#include "platform/render/Slider.h"

namespace mi::ui {
namespace {

// p -> scale * p + offset, per axis: what the scales on the way down have done so far.
struct Map {
    Vec2 scale{1, 1};
    Vec2 offset{};
    Vec2 operator()(Vec2 p) const { return {scale.x * p.x + offset.x, scale.y * p.y + offset.y}; }
    Rect operator()(const Rect& r) const {
        Vec2 a = (*this)(Vec2{r.x, r.y});
        Vec2 b = (*this)(Vec2{r.x + r.width, r.y + r.height});
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    }
};

struct Placed {
    Rect local;  // in the parent's space
    Map map;     // from this object's space to the canvas
};

// One step down: place the child in its parent's rect, then let its scale act about its pivot.
Placed Step(const Placed& parent, const GameObject* child) {
    const RectTransform* rt = child->GetComponent<RectTransform>();
    if (!rt) return parent;  // a plain grouping object passes its parent's rect through
    Rect r = rt->RectIn(parent.local);
    Vec3 s = child->transform()->localScale();
    Vec2 c{r.x + rt->pivot().x * r.width, r.y + rt->pivot().y * r.height};
    Map m = parent.map;
    // parent.map(c + s * (p - c)) = parent.map.scale * s * p + parent.map(c - s * c)
    Vec2 shift = parent.map(Vec2{c.x - s.x * c.x, c.y - s.y * c.y});
    m.scale = {parent.map.scale.x * s.x, parent.map.scale.y * s.y};
    m.offset = shift;
    return {r, m};
}

Placed RootPlacement(const Canvas* canvas, Vec2 screen) {
    Vec2 size = canvas->Size(screen);
    return {{0, 0, size.x, size.y}, {}};
}

// The object placed by every step down from its root canvas. Recursive, so the path down
// needs no list of its own: this runs for every interface object in every frame.
Placed PlaceUnder(const GameObject* obj, const Canvas* canvas, Vec2 screen) {
    const Transform* parent = obj->transform()->parent();
    if (obj == canvas->gameObject() || !parent) return RootPlacement(canvas, screen);
    return Step(PlaceUnder(parent->gameObject(), canvas, screen), obj);
}

Rect ToScreen(const Rect& canvasRect, const Canvas* canvas, Vec2 screen) {
    float k = canvas->ScaleFactor(screen);
    return {canvasRect.x * k, screen.y - (canvasRect.y + canvasRect.height) * k, canvasRect.width * k,
            canvasRect.height * k};
}

void Collect(GameObject* obj, std::vector<GameObject*>& out) {
    if (!obj->activeInHierarchy() || obj->IsDestroying()) return;
    out.push_back(obj);
    for (Transform* child : obj->transform()->children()) Collect(child->gameObject(), out);
}

// Outside a scroll view above it the object is cut off where it is drawn, and a point
// there does not reach it either.
bool ShownAt(const GameObject* obj, Vec2 point, Vec2 screen) {
    for (const Transform* t = obj->transform()->parent(); t; t = t->parent()) {
        const ScrollView* view = t->gameObject()->GetComponent<ScrollView>();
        if (view && view->enabled() && !ScreenRect(t->gameObject(), screen).Contains(point)) return false;
    }
    return true;
}

bool TakesInput(const GameObject* obj) {
    if (const Button* b = obj->GetComponent<Button>(); b && b->enabled()) return true;
    // A list takes the wheel and a drag over its whole viewport, the gaps between its
    // entries and its padding included, not only over the entries.
    if (const ScrollView* v = obj->GetComponent<ScrollView>(); v && v->enabled()) return true;
    if (const Slider* s = obj->GetComponent<Slider>(); s && s->enabled()) return true;
    const Image* img = obj->GetComponent<Image>();
    return img && img->enabled() && img->raycastTarget();
}

}  // namespace

Canvas* RootCanvas(const GameObject* obj) {
    Canvas* found = nullptr;
    for (const Transform* t = obj ? obj->transform() : nullptr; t; t = t->parent()) {
        if (Canvas* c = t->gameObject()->GetComponent<Canvas>()) found = c;
    }
    return found;
}

Rect CanvasRect(const GameObject* obj, Vec2 screen) {
    Canvas* canvas = RootCanvas(obj);
    if (!canvas) return {};
    const Placed p = PlaceUnder(obj, canvas, screen);
    return p.map(p.local);
}

Rect ScreenRect(const GameObject* obj, Vec2 screen) {
    Canvas* canvas = RootCanvas(obj);
    if (!canvas) return {};
    return ToScreen(CanvasRect(obj, screen), canvas, screen);
}

void DrawOrder(Runtime& rt, std::vector<GameObject*>& out) {
    // Kept between calls, as the caller's list is: the drawing asks every frame.
    thread_local std::vector<Canvas*> canvases;
    thread_local std::vector<std::pair<int, size_t>> roots;  // sortingOrder, then creation order
    rt.FindObjectsOfType(canvases);
    roots.clear();
    for (size_t i = 0; i < canvases.size(); ++i) {
        Canvas* c = canvases[i];
        if (c->enabled() && RootCanvas(c->gameObject()) == c) roots.emplace_back(c->sortingOrder(), i);
    }
    std::sort(roots.begin(), roots.end());
    out.clear();
    for (const auto& [order, i] : roots) Collect(canvases[i]->gameObject(), out);
}

std::vector<GameObject*> DrawOrder(Runtime& rt) {
    std::vector<GameObject*> out;
    DrawOrder(rt, out);
    return out;
}

namespace {
// The draw order into a list kept for its storage: every finger going down asks for it.
const std::vector<GameObject*>& KeptDrawOrder(Runtime& rt) {
    thread_local std::vector<GameObject*> order;
    DrawOrder(rt, order);
    return order;
}
}  // namespace

GameObject* RaycastAt(Runtime& rt, Vec2 point, Vec2 screen) {
    const std::vector<GameObject*>& order = KeptDrawOrder(rt);
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        GameObject* obj = *it;
        if (!TakesInput(obj) || !CanvasGroup::EffectiveBlocksRaycasts(obj)) continue;
        if (ScreenRect(obj, screen).Contains(point) && ShownAt(obj, point, screen)) return obj;
    }
    return nullptr;
}

Button* TopCancelButton(Runtime& rt) {
    const std::vector<GameObject*>& order = KeptDrawOrder(rt);
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        Button* b = (*it)->GetComponent<Button>();
        if (b != nullptr && b->cancel() && b->IsClickable()) return b;
    }
    return nullptr;
}

SliderParts SliderLayout(const Rect& r) {
    SliderParts p;
    const float h = std::max(r.height, 0.0f);
    p.thickness = std::min(std::max(h * 0.36f, 4.0f), h);  // a thin slider is all track
    p.knob = std::min(h, p.thickness * 2.4f);
    p.trackX = r.x + p.knob / 2;
    p.trackWidth = std::max(r.width - p.knob, p.thickness);
    return p;
}

Button* ButtonFor(GameObject* hit) {
    for (Transform* t = hit ? hit->transform() : nullptr; t; t = t->parent()) {
        if (Button* b = t->gameObject()->GetComponent<Button>(); b && b->enabled()) return b;
    }
    return nullptr;
}

}  // namespace mi::ui
