/*
 * Converts points, angles and scales between a transform's local space and the world by walking up
 * the parent chain on each call. A level scales, turns about z, then moves; going back undoes the
 * levels from the root down. World setters turn their argument into parent space and store it
 * locally, so the result depends on the parent's pose at that moment. Pose and parent changes made
 * here also raise changes_, the shared count by which followers notice movement.
 */
#include "platform/engine/Transform.h"

#include <algorithm>
#include <cstring>

#include "platform/engine/GameObject.h"

namespace mi {
namespace {

// 2D affine step: scale, turn about z, then move. z components simply add up.
Vec3 Apply(Vec3 p, Vec3 euler, Vec3 scale, Vec3 offset) {
    // With scale 2, a turn of 90 and offset (5, 0), the point (1, 0) becomes (2, 0), then (0, 2),
    // then (5, 2).
    float c = std::cos(euler.z * kDegToRad), s = std::sin(euler.z * kDegToRad);
    float x = p.x * scale.x, y = p.y * scale.y;
    return {offset.x + c * x - s * y, offset.y + s * x + c * y, offset.z + p.z * scale.z};
}

Vec3 Unapply(Vec3 w, Vec3 euler, Vec3 scale, Vec3 offset) {
    float c = std::cos(euler.z * kDegToRad), s = std::sin(euler.z * kDegToRad);
    float dx = w.x - offset.x, dy = w.y - offset.y;
    float x = c * dx + s * dy, y = -s * dx + c * dy;
    auto div = [](float v, float d) { return d == 0.0f ? 0.0f : v / d; };
    return {div(x, scale.x), div(y, scale.y), div(w.z - offset.z, scale.z)};
}

}  // namespace

Vec3 Transform::TransformPoint(Vec3 local) const {
    Vec3 p = Apply(local, localEuler_, localScale_, localPosition_);
    return parent_ ? parent_->TransformPoint(p) : p;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    // The parent goes first because the local fields are expressed in its space.
    Vec3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
    return Unapply(inParent, localEuler_, localScale_, localPosition_);
}

// Folds the whole chain into one affine map, so converting many points needs a single walk. It
// must stay in step with Unapply.
Transform::WorldToLocal Transform::WorldToLocalMap() const {
    const WorldToLocal p = parent_ ? parent_->WorldToLocalMap() : WorldToLocal{};
    // This level's own step, as Unapply takes it: move back, turn back, divide the scale
    // (a zero scale gives 0, as there).
    const float c = std::cos(localEuler_.z * kDegToRad), s = std::sin(localEuler_.z * kDegToRad);
    auto inverse = [](float d) { return d == 0.0f ? 0.0f : 1.0f / d; };
    const float ix = inverse(localScale_.x), iy = inverse(localScale_.y), iz = inverse(localScale_.z);
    const float ax = c * ix, bx = s * ix;   // x' = ax (x - ox) + bx (y - oy)
    const float ay = -s * iy, by = c * iy;  // y' = ay (x - ox) + by (y - oy)
    WorldToLocal m;
    // A root at x = 10 with scale 2 and no turn gets xx = 0.5 and x0 = -5, so world 14 maps to 2.
    m.xx = ax * p.xx + bx * p.yx;
    m.xy = ax * p.xy + bx * p.yy;
    m.x0 = ax * (p.x0 - localPosition_.x) + bx * (p.y0 - localPosition_.y);
    m.yx = ay * p.xx + by * p.yx;
    m.yy = ay * p.xy + by * p.yy;
    m.y0 = ay * (p.x0 - localPosition_.x) + by * (p.y0 - localPosition_.y);
    m.zz = iz * p.zz;
    m.z0 = iz * (p.z0 - localPosition_.z);
    return m;
}

Vec3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Transform::SetPosition(Vec3 world) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
    ++changes_;
}

// Angles add up unwrapped: 350 under a parent at 20 reads 370.
Vec3 Transform::eulerAngles() const { return parent_ ? parent_->eulerAngles() + localEuler_ : localEuler_; }

void Transform::SetEulerAngles(Vec3 world) {
    localEuler_ = parent_ ? world - parent_->eulerAngles() : world;
    ++changes_;
}

Vec3 Transform::lossyScale() const {
    if (!parent_) return localScale_;
    Vec3 p = parent_->lossyScale();
    return {p.x * localScale_.x, p.y * localScale_.y, p.z * localScale_.z};
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this) return;
    ++changes_;
    // Read before relinking, since these values are derived through the old parent.
    Vec3 worldPos = position();
    Vec3 worldEuler = eulerAngles();
    Vec3 worldScale = lossyScale();
    if (parent_) parent_->DetachChild(this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetEulerAngles(worldEuler);
        // The size on screen stays too; under a parent scaled to nothing it cannot.
        const Vec3 p = parent_ ? parent_->lossyScale() : Vec3{1, 1, 1};
        // World scale 3 under a parent of 2 is stored as 1.5; under 0 it stays 3.
        auto div = [](float v, float d) { return d == 0.0f ? v : v / d; };
        localScale_ = {div(worldScale.x, p.x), div(worldScale.y, p.y), div(worldScale.z, p.z)};
    }
    owner_->OnParentChanged();
}

// Leaves the child's parent_ as it was; the caller must reset it.
void Transform::DetachChild(Transform* child) {
    ++changes_;
    children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    const auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    // Removed first, so the index counts among the other siblings: in a, b, c, moving a to 2 gives
    // b, c, a.
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    const int last = static_cast<int>(siblings.size());
    siblings.insert(siblings.begin() + std::clamp(index, 0, last), this);
}

Transform* Transform::Find(const char* name) const {
    // Searches direct children only; the first match in sibling order wins.
    for (Transform* c : children_) {
        if (c->gameObject()->name == name) return c;
    }
    return nullptr;
}

}  // namespace mi
