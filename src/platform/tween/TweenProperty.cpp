// Reading and writing what a tween animates. Every access goes through the object's
// handle first, so a tween whose object has been destroyed never touches its memory.
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Canvas.h"
#include "platform/render/Image.h"
#include "platform/render/RectTransform.h"
#include "platform/render/Sprite.h"
#include "platform/render/Text.h"
#include "platform/tween/TweenNode.h"

namespace mi::tween {
namespace {

// Axes outside the mask keep the value they have at the moment of writing, so one tween can move x
// while another moves y. With x and z set, current (1, 2, 3) and value (7, 8, 9) give (7, 2, 9).
Vec3 Merge(Vec3 current, Vec3 value, uint8_t axes) {
    if (axes & kAxisX) current.x = value.x;
    if (axes & kAxisY) current.y = value.y;
    if (axes & kAxisZ) current.z = value.z;
    return current;
}

// The cast is unchecked: target must have been stored as a pointer to the very type that the
// node's property stands for, or the access is undefined.
template <class T>
const T* As(const Node& n) {
    return static_cast<const T*>(n.target);
}
template <class T>
T* AsMutable(const Node& n) {
    return static_cast<T*>(n.target);
}

}  // namespace

// On false, out is left as it was.
bool ReadProperty(const Node& n, Vec3& out) {
    if (n.property == Property::Custom) {
        // A Custom node is tied to an object only by an explicit key. Once that object is gone the
        // getter is not called, since it may capture the object.
        if (n.explicitKey && !handles::Resolve(n.key)) return false;
        if (!n.get) return false;
        out = n.get();
        return true;
    }
    // The id decides whether target may still be used, so it is resolved before any cast.
    if (!handles::Resolve(n.object) || !n.target) return false;
    switch (n.property) {
        case Property::Position: out = As<Transform>(n)->position(); return true;
        case Property::LocalPosition: out = As<Transform>(n)->localPosition(); return true;
        case Property::LocalScale: out = As<Transform>(n)->localScale(); return true;
        case Property::EulerAngles: out = As<Transform>(n)->eulerAngles(); return true;
        case Property::LocalEulerAngles: out = As<Transform>(n)->localEulerAngles(); return true;
        // Single numbers travel in x with y and z at 0, so an alpha of 0.4 reads as (0.4, 0, 0);
        // WriteProperty takes them from x again.
        case Property::SpriteAlpha: out = {As<SpriteRenderer>(n)->color().a, 0, 0}; return true;
        case Property::TextLabelAlpha: out = {As<TextLabel>(n)->color().a, 0, 0}; return true;
        case Property::TextMeshAlpha: out = {As<TextMesh>(n)->color().a, 0, 0}; return true;
        case Property::ImageAlpha: out = {As<Image>(n)->color().a, 0, 0}; return true;
        case Property::CanvasGroupAlpha: out = {As<CanvasGroup>(n)->alpha(), 0, 0}; return true;
        case Property::ImageFill: out = {As<Image>(n)->fillAmount(), 0, 0}; return true;
        case Property::AnchoredPosition: {
            const Vec2 p = As<RectTransform>(n)->anchoredPosition();
            out = {p.x, p.y, 0};
            return true;
        }
        // Already handled above. A new property needs a case in both switches; without one it ends
        // in the false below, which callers take to mean that its object is gone.
        case Property::Custom: break;
    }
    return false;
}

bool WriteProperty(const Node& n, Vec3 value) {
    if (n.property == Property::Custom) {
        if (n.explicitKey && !handles::Resolve(n.key)) return false;
        if (!n.set) return false;
        // The getter runs only when some axis must be kept. Without a getter there is nothing to
        // merge with, and all three axes are written whatever the mask says.
        if (n.axes != kAxesAll && n.get) value = Merge(n.get(), value, n.axes);
        n.set(value);
        return true;
    }
    if (!handles::Resolve(n.object) || !n.target) return false;
    switch (n.property) {
        // The transform is read again on every write instead of using the start value, so changes
        // made elsewhere to unmasked axes survive.
        case Property::Position: {
            Transform* t = AsMutable<Transform>(n);
            t->SetPosition(Merge(t->position(), value, n.axes));
            return true;
        }
        case Property::LocalPosition: {
            Transform* t = AsMutable<Transform>(n);
            t->SetLocalPosition(Merge(t->localPosition(), value, n.axes));
            return true;
        }
        case Property::LocalScale: {
            Transform* t = AsMutable<Transform>(n);
            t->SetLocalScale(Merge(t->localScale(), value, n.axes));
            return true;
        }
        case Property::EulerAngles: {
            Transform* t = AsMutable<Transform>(n);
            t->SetEulerAngles(Merge(t->eulerAngles(), value, n.axes));
            return true;
        }
        case Property::LocalEulerAngles: {
            Transform* t = AsMutable<Transform>(n);
            t->SetLocalEulerAngles(Merge(t->localEulerAngles(), value, n.axes));
            return true;
        }
        // The single-number properties ignore the axis mask: value.x is written even if the mask
        // leaves out x.
        case Property::SpriteAlpha: AsMutable<SpriteRenderer>(n)->SetAlpha(value.x); return true;
        case Property::TextLabelAlpha: AsMutable<TextLabel>(n)->SetAlpha(value.x); return true;
        case Property::TextMeshAlpha: AsMutable<TextMesh>(n)->SetAlpha(value.x); return true;
        case Property::ImageAlpha: AsMutable<Image>(n)->SetAlpha(value.x); return true;
        case Property::CanvasGroupAlpha: AsMutable<CanvasGroup>(n)->SetAlpha(value.x); return true;
        case Property::ImageFill: AsMutable<Image>(n)->SetFillAmount(value.x); return true;
        case Property::AnchoredPosition: {
            RectTransform* r = AsMutable<RectTransform>(n);
            const Vec2 p = r->anchoredPosition();
            // The z of 0 only fills the Vec3 for Merge and is dropped again, so a mask of z alone
            // writes the current position back.
            const Vec3 merged = Merge({p.x, p.y, 0}, value, n.axes);
            r->SetAnchoredPosition({merged.x, merged.y});
            return true;
        }
        case Property::Custom: break;
    }
    return false;
}

}  // namespace mi::tween
