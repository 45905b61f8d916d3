#pragma once
// A template (prefab): a named recipe that builds an object tree on a fresh root object.
// The scene builders fill templates with the components and children an element, a gift
// box or an effect needs; Runtime::Instantiate runs the recipe and places the result.

#include <functional>
#include <string>

namespace mi {

class GameObject;

struct Template {
    std::string name;
    std::function<void(GameObject& root)> build;

    explicit operator bool() const { return static_cast<bool>(build); }
};

}  // namespace mi
