#include "platform/engine/GameObject.h"

#include "platform/engine/Runtime.h"

namespace mi {
namespace {
// The lists of one walk, kept between walks so showing and hiding allocates nothing once
// they have their size; one pair per nesting level, as a callback may show or hide another
// object while the outer walk's list is still being called back.
struct ActivationScratch {
    std::vector<GameObject*> changed;
    std::vector<GameObject*> stack;
};
thread_local std::vector<std::unique_ptr<ActivationScratch>> g_scratch;
thread_local size_t g_scratchDepth = 0;

class ScratchLease {
public:
    ScratchLease() {
        if (g_scratchDepth == g_scratch.size()) g_scratch.push_back(std::make_unique<ActivationScratch>());
        scratch_ = g_scratch[g_scratchDepth++].get();
        scratch_->changed.clear();
        scratch_->stack.clear();
    }
    ~ScratchLease() { --g_scratchDepth; }
    ScratchLease(const ScratchLease&) = delete;
    ScratchLease& operator=(const ScratchLease&) = delete;
    ActivationScratch& operator*() { return *scratch_; }

private:
    ActivationScratch* scratch_;
};
}  // namespace

GameObject::GameObject(Runtime* runtime, std::string objectName)
    : name(std::move(objectName)), runtime_(runtime), id_(handles::Register(this)), transform_(this) {}

GameObject::~GameObject() { handles::Release(id_); }

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    // Set before the runtime hears of the component, whose methods reach their object through
    // owner_.
    c->owner_ = this;
    components_.push_back(std::move(component));
    runtime_->OnComponentAdded(c);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActiveInHierarchy();
}

void GameObject::OnParentChanged() { RefreshActiveInHierarchy(); }

void GameObject::RefreshActiveInHierarchy() {
    Transform* parent = transform_.parent();
    bool now = activeSelf_ && (!parent || parent->gameObject()->activeInHierarchy());
    if (now == activeInHierarchy_) return;
    // Every object of the subtree knows its new state before any callback runs, so an
    // OnEnable that looks at a child sees it active already.
    ScratchLease lease;
    std::vector<GameObject*>& changed = (*lease).changed;
    std::vector<GameObject*>& stack = (*lease).stack;
    stack.push_back(this);
    while (!stack.empty()) {
        GameObject* obj = stack.back();
        stack.pop_back();
        Transform* p = obj->transform_.parent();
        bool state = obj->activeSelf_ && (!p || p->gameObject()->activeInHierarchy_);
        if (obj != this && !obj->activeSelf_) continue;  // stays inactive either way
        if (state == obj->activeInHierarchy_) continue;
        obj->activeInHierarchy_ = state;
        changed.push_back(obj);
        const auto& kids = obj->transform_.children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back((*it)->gameObject());
    }
    for (size_t i = 0; i < changed.size(); ++i) {
        GameObject* obj = changed[i];
        if (now) {
            runtime_->OnBecameActive(obj);
        } else {
            runtime_->OnBecameInactive(obj);
        }
    }
}

}  // namespace mi
