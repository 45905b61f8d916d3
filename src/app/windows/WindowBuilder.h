#pragma once
// Turns a window file into scene objects and hands the scene builder the named nodes it
// wires into the game's fields. The node keys (see docs/windows.md):
//
//   "name"      the node's name; the game's field for it ("bonusWindow", "bonusPriceTexts[2]")
//   "active"    shown when built (default true)
//   "rect"      anchors, pivot, position and size in canvas units (default: fill the parent)
//   "image"     sprite key, colour, fill               "label"   a text id or a literal text
//   "button"    the "Class.Operation" it calls, "arg"  "slider"  range, value, operation
//   "scroll"    scrolls its "content" child           "group"   alpha and input of a subtree
//   "canvas"    a root canvas of its own               "particles" a style effect or settings
//   "layout"    lays the children out in a column, a row or a grid
//   "children"  the nodes under it
//
// Every bad value is reported with the file and the node's path; the node is still built
// with its defaults, so one typo never takes a whole window away.

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"

namespace mi {

class Runtime;
class Transform;
class UiOperations;
class UiStyle;

// The objects of one built window and the lookups into them.
class BuiltWindow {
public:
    BuiltWindow() = default;
    BuiltWindow(std::string file, GameObject* root) : file_(std::move(file)), root_(root) {}

    explicit operator bool() const { return root_.Get() != nullptr; }
    GameObject* root() const { return root_.Get(); }
    const std::string& file() const { return file_; }

    // The node of that name in the window ("close"), or a node under another one
    // ("upgradeRow[2]/buy"). Reported, and nullptr, when there is none or more than one.
    GameObject* Find(std::string_view path) const;

    // The node as one of the game's fields: found as Find does, and recorded so the
    // driver's snapshot can tell whether it is shown and what it says.
    Ref<GameObject> Object(std::string_view path) const;
    template <class T>
    Ref<T> Component(std::string_view path) const {
        GameObject* obj = Field(path);
        if (obj == nullptr) return Ref<T>();
        T* c = obj->GetComponent<T>();
        if (c == nullptr) ReportMissingComponent(path);
        return Ref<T>(c);
    }
    // name[0] .. name[count - 1], for the game's list fields.
    std::vector<Ref<GameObject>> Objects(std::string_view name, int count) const;
    template <class T>
    std::vector<Ref<T>> Components(std::string_view name, int count) const {
        std::vector<Ref<T>> out;
        for (int i = 0; i < count; ++i) out.push_back(Component<T>(std::string(name) + "[" + std::to_string(i) + "]"));
        return out;
    }

private:
    GameObject* Field(std::string_view path) const;
    void ReportMissingComponent(std::string_view path) const;

    std::string file_;
    Ref<GameObject> root_;
};

// Builds assets/ui/<fileName> under `parent` (a canvas or a node of one; nullptr for a
// file whose root carries a "canvas" of its own). An unbuildable file gives an empty
// window, reported. `vars` fill the file's ${...} values (counts the scene knows).
BuiltWindow BuildWindow(Runtime& rt, const std::string& fileName, Transform* parent, const UiStyle& style,
                        const UiOperations& ops, const nlohmann::json& vars = nlohmann::json::object());

// The same from an already expanded node tree (tests, windows made in code).
BuiltWindow BuildWindowFromNode(Runtime& rt, const nlohmann::json& root, const std::string& fileName,
                                Transform* parent, const UiStyle& style, const UiOperations& ops);

}  // namespace mi
