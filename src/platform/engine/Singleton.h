#pragma once
// Cached lookups of the one object of a kind. SceneSingleton<T> finds the first active T
// in the loaded scene and keeps it until its object is destroyed; AssetSingleton<T> loads
// the packaged asset named after the type and keeps it until ClearInstance.

#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Runtime.h"

namespace mi {

template <class T>
class SceneSingleton : public Component {
public:
    static T* Instance() {
        if (!cache_) {
            if (T* found = FindObjectOfType<T>()) {
                cache_ = Ref<T>(found);
                found->InitSingleton();
            }
        }
        return cache_.Get();
    }
    virtual void InitSingleton() {}

private:
    static inline Ref<T> cache_;
};

template <class T>
class AssetSingleton {
public:
    virtual ~AssetSingleton() = default;

    static T* Instance() {
        if (!cache_) {
            cache_ = Resources::Load<T>(TypeName<T>());
            if (cache_) cache_->InitSingleton();
        }
        return cache_.get();
    }
    static void ClearInstance() { cache_.reset(); }
    virtual void InitSingleton() {}

private:
    static inline std::shared_ptr<T> cache_;
};

}  // namespace mi
