#pragma once
// The pieces of a window node, one reader each, shared by the builder's walk. Each block is
// read by a table of its keys (WindowComponents.cpp, WindowRect.cpp) through the node's
// reader, which speaks in the window files' voice and knows the style's names.

#include <string>

#include "platform/engine/Math.h"

namespace mi {

class GameObject;
class RectTransform;
class UiOperations;
class JsonReader;
class UiStyle;

// What the components of a node need besides its own keys.
struct NodeContext {
    const UiStyle& style;
    const UiOperations& ops;
};

// "rect": anchors, pivot, position, size, or "stretch" insets; no rect fills the parent.
void ReadRect(JsonReader& node, RectTransform& rect);

// The node's optional components, each from its key.
void AddImage(JsonReader& node, GameObject& obj, const NodeContext& ctx);
void AddLabel(JsonReader& node, GameObject& obj, const NodeContext& ctx);
void AddButton(JsonReader& node, GameObject& obj, const NodeContext& ctx);
void AddSlider(JsonReader& node, GameObject& obj, const NodeContext& ctx);
void AddGroup(JsonReader& node, GameObject& obj, const NodeContext& ctx);
void AddCanvas(JsonReader& node, GameObject& obj, const NodeContext& ctx);
void AddParticles(JsonReader& node, GameObject& obj, const NodeContext& ctx);
// Read before the children are built, linked to its content child after.
void AddScroll(JsonReader& node, GameObject& obj, const NodeContext& ctx, std::string& contentName);

// "layout": places the already built children of `obj` in a column, a row or a grid.
void ApplyLayout(JsonReader& node, GameObject& obj, const NodeContext& ctx);

}  // namespace mi
