#pragma once
// Where interface objects end up on screen, and which one a pointer is over. The drawing
// backend and the input code share these so what is drawn is what is clicked.
//
// Canvas space: units of the root canvas, origin at its lower-left, y up.
// Screen space: pixels, origin at the top-left, y down; a screen Rect's x, y is its top-left.

#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/RectTransform.h"

namespace mi {

class Button;
class Canvas;
class GameObject;
class Runtime;

namespace ui {

// The outermost canvas above (or on) the object, or nullptr.
Canvas* RootCanvas(const GameObject* obj);
// The object's rect in its root canvas, after every scale on the way down.
Rect CanvasRect(const GameObject* obj, Vec2 screen);
Rect ScreenRect(const GameObject* obj, Vec2 screen);
// Every active interface object in the order it is drawn: root canvases by sortingOrder
// (ties in creation order), inside each the tree depth first, parents before children.
std::vector<GameObject*> DrawOrder(Runtime& rt);
// The same into out, whose storage is kept (the drawing asks every frame).
void DrawOrder(Runtime& rt, std::vector<GameObject*>& out);
// The topmost object under a screen point that takes input (an Image marked as a
// raycast target, a Button or a Slider), skipping groups that let input through; nullptr when
// the point is over the world.
GameObject* RaycastAt(Runtime& rt, Vec2 screenPoint, Vec2 screen);
// The way out of the window on top: the clickable cancel button drawn last, or nullptr.
Button* TopCancelButton(Runtime& rt);
// The button that a press on that object reaches: its own or the nearest one above it.
Button* ButtonFor(GameObject* hit);

// Where a slider's parts go inside its screen rect: the track the knob's centre runs along
// (inset by half a knob at both ends, so the knob stays inside the control), the track's
// thickness and the knob's diameter. Drawing and dragging share it, so the knob sits
// under the finger that moves it.
struct SliderParts {
    float trackX = 0, trackWidth = 0;
    float thickness = 0, knob = 0;
};
SliderParts SliderLayout(const Rect& screenRect);

}  // namespace ui
}  // namespace mi
