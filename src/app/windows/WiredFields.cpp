#include "app/windows/WiredFields.h"

#include "platform/engine/Runtime.h"

namespace mi {

WiredFields* WiredFields::Find() { return FindObjectOfType<WiredFields>(); }

void WiredFields::Record(std::string name, GameObject* object) {
    WiredFields* registry = Find();
    if (registry == nullptr || object == nullptr) return;
    for (Field& f : registry->fields_) {
        // One field wired twice (a list rebuilt) keeps its latest node.
        if (f.name == name) {
            f.object = Ref<GameObject>(object);
            return;
        }
    }
    registry->fields_.push_back({std::move(name), Ref<GameObject>(object)});
}

}  // namespace mi
