#pragma once
// Place of a scene object: local position, rotation (Euler degrees; the board is 2D so
// only z turns anything on screen) and scale relative to the parent, plus the hierarchy.

#include <cstdint>
#include <vector>

#include "platform/engine/Math.h"

namespace mi {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject* owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject* gameObject() const { return owner_; }

    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p) {
        localPosition_ = p;
        ++changes_;
    }
    Vec3 localEulerAngles() const { return localEuler_; }
    void SetLocalEulerAngles(Vec3 e) {
        localEuler_ = e;
        ++changes_;
    }
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) {
        localScale_ = s;
        ++changes_;
    }

    // World space, through every parent.
    Vec3 position() const;
    void SetPosition(Vec3 world);
    Vec3 eulerAngles() const;
    void SetEulerAngles(Vec3 world);
    Vec3 lossyScale() const;
    // World point of a point given in this transform's local space, and back.
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

    // What InverseTransformPoint does, as one map: in the plane an affine map, along z a
    // scale and a shift. Worked out in one walk up the parents, for many points under the
    // same transform (a streak's dots), where each InverseTransformPoint walks again; the
    // results agree up to rounding.
    struct WorldToLocal {
        float xx = 1, xy = 0, yx = 0, yy = 1, x0 = 0, y0 = 0;  // x' = xx x + xy y + x0, ...
        float zz = 1, z0 = 0;
        Vec3 Apply(Vec3 w) const { return {xx * w.x + xy * w.y + x0, yx * w.x + yy * w.y + y0, zz * w.z + z0}; }
        bool operator==(const WorldToLocal&) const = default;
    };
    WorldToLocal WorldToLocalMap() const;

    Transform* parent() const { return parent_; }
    // Keeps the world position, rotation and scale when asked to, as moving a held element
    // between layers must.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int i) const { return children_.at(i); }
    Transform* Find(const char* name) const;  // direct child by name
    // Place among the parent's children, which draw (and take taps) in that order, the last
    // on top. Setting it moves this transform there and the ones between along by one.
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);

    // Goes up whenever any transform is moved, turned, scaled or given another parent (or an
    // object leaves the scene), so what follows the scene's poses (the physics world) can
    // tell a frame in which nothing moved. Main thread only, like the scene.
    static uint64_t ChangeCount() { return changes_; }

private:
    friend class GameObject;
    friend class Runtime;
    void DetachChild(Transform* child);

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{};
    Vec3 localEuler_{};
    Vec3 localScale_{1, 1, 1};
    static inline uint64_t changes_ = 0;
};

}  // namespace mi
