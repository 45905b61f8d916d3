#pragma once
// The pieces of a window node, one reader each, shared by the builder's walk.

#include <string>

#include "platform/engine/Math.h"

namespace mi {

class GameObject;
class RectTransform;
class UiOperations;
class UiReader;
class UiStyle;

// What the components of a node need besides its own keys.
struct NodeContext {
    const UiStyle& style;
    const UiOperations& ops;
};

// "rect": anchors, pivot, position, size, or "stretch" insets; no rect fills the parent.
void ReadRect(UiReader& node, RectTransform& rect, const UiStyle& style);

// The node's optional components, each from its key.
void AddImage(UiReader& node, GameObject& obj, const NodeContext& ctx);
void AddLabel(UiReader& node, GameObject& obj, const NodeContext& ctx);
void AddButton(UiReader& node, GameObject& obj, const NodeContext& ctx);
void AddSlider(UiReader& node, GameObject& obj, const NodeContext& ctx);
void AddGroup(UiReader& node, GameObject& obj, const NodeContext& ctx);
void AddCanvas(UiReader& node, GameObject& obj, const NodeContext& ctx);
void AddParticles(UiReader& node, GameObject& obj, const NodeContext& ctx);
// Read before the children are built, linked to its content child after.
void AddScroll(UiReader& node, GameObject& obj, const NodeContext& ctx, std::string& contentName);

// "layout": places the already built children of `obj` in a column, a row or a grid.
void ApplyLayout(UiReader& node, GameObject& obj, const NodeContext& ctx);

}  // namespace mi
