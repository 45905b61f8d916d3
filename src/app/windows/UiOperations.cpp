#include "app/windows/UiOperations.h"

#include "platform/engine/Log.h"

namespace mi {

void UiOperations::Add(const std::string& name, Call call, bool takesArg) {
    // Two controllers claiming one name would leave a button calling whichever came last.
    if (entries_.count(name) != 0) Log::ErrorF("ui operations: '", name, "' is added twice; the later one wins");
    entries_[name] = Entry{std::move(call), takesArg};
}

const UiOperations::Entry* UiOperations::Find(const std::string& name) const {
    auto it = entries_.find(name);
    return it == entries_.end() ? nullptr : &it->second;
}

}  // namespace mi
