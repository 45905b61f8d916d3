#pragma once
// The root of an interface tree, drawn over the world in screen space, and the two
// components that shape it: the scaler that fits the reference layout to the screen and
// the group that fades and locks a whole subtree.

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/render/Versioned.h"

namespace mi {

class GameObject;

// Screen-space overlay: canvases draw after the world, lower sortingOrder first.
class Canvas final : public Component, public Versioned {
public:
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { Change(sortingOrder_, order); }

    // Canvas units per screen pixel come from a CanvasScaler on the same object (1 without).
    float ScaleFactor(Vec2 screenPixels) const;
    // The canvas's own size in canvas units for that screen.
    Vec2 Size(Vec2 screenPixels) const;

private:
    int sortingOrder_ = 0;
};

// Scales with the screen size: 0 follows the reference width, 1 the reference height, and
// values between blend the two in log space so the blend is symmetric for both axes.
class CanvasScaler final : public Component, public Versioned {
public:
    Vec2 referenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(Vec2 r) { Change(referenceResolution_, r); }
    float matchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float m);

    float ScaleFactor(Vec2 screenPixels) const;

private:
    Vec2 referenceResolution_{1080, 1920};
    float match_ = 0;
};

// Fades and locks everything under its object. Groups multiply down the tree; a group with
// ignoreParentGroups starts the product afresh.
class CanvasGroup final : public Component, public Versioned {
public:
    float alpha() const { return alpha_; }
    void SetAlpha(float a);
    bool interactable() const { return interactable_; }
    void SetInteractable(bool v) { Change(interactable_, v); }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool v) { Change(blocksRaycasts_, v); }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool v) { Change(ignoreParentGroups_, v); }

    // What the groups on the object and above it add up to (an enabled group counts).
    static float EffectiveAlpha(const GameObject* obj);
    static bool EffectiveInteractable(const GameObject* obj);
    static bool EffectiveBlocksRaycasts(const GameObject* obj);

private:
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace mi
