// Reading and writing what a tween animates. Every access goes through the object's
// handle first, so a tween whose object has been destroyed never touches its memory.
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/tween/TweenNode.h"

namespace mi::tween {
namespace {

Vec3 Merge(Vec3 current, Vec3 value, uint8_t axes) {
    if (axes & kAxisX) current.x = value.x;
    if (axes & kAxisY) current.y = value.y;
    if (axes & kAxisZ) current.z = value.z;
    return current;
}

}  // namespace

bool ReadProperty(const Node& n, Vec3& out) {
    if (n.property == Property::Custom) {
        if (n.explicitKey && !handles::Resolve(n.key)) return false;
        if (!n.get) return false;
        out = n.get();
        return true;
    }
    if (!handles::Resolve(n.object) || !n.target) return false;
    const auto* t = static_cast<const Transform*>(n.target);
    switch (n.property) {
        case Property::Position: out = t->position(); return true;
        case Property::LocalPosition: out = t->localPosition(); return true;
        case Property::LocalScale: out = t->localScale(); return true;
        case Property::EulerAngles: out = t->eulerAngles(); return true;
        case Property::LocalEulerAngles: out = t->localEulerAngles(); return true;
        case Property::Custom: break;
    }
    return false;
}

bool WriteProperty(const Node& n, Vec3 value) {
    if (n.property == Property::Custom) {
        if (n.explicitKey && !handles::Resolve(n.key)) return false;
        if (!n.set) return false;
        if (n.axes != kAxesAll && n.get) value = Merge(n.get(), value, n.axes);
        n.set(value);
        return true;
    }
    if (!handles::Resolve(n.object) || !n.target) return false;
    auto* t = static_cast<Transform*>(n.target);
    switch (n.property) {
        case Property::Position: t->SetPosition(Merge(t->position(), value, n.axes)); return true;
        case Property::LocalPosition: t->SetLocalPosition(Merge(t->localPosition(), value, n.axes)); return true;
        case Property::LocalScale: t->SetLocalScale(Merge(t->localScale(), value, n.axes)); return true;
        case Property::EulerAngles: t->SetEulerAngles(Merge(t->eulerAngles(), value, n.axes)); return true;
        case Property::LocalEulerAngles:
            t->SetLocalEulerAngles(Merge(t->localEulerAngles(), value, n.axes));
            return true;
        case Property::Custom: break;
    }
    return false;
}

}  // namespace mi::tween
