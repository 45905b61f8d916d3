#pragma once
// Every operation a button in a window file may name, by its "Class.Operation" name. The
// scene builder fills the table once the controllers exist, then builds the windows; a
// button naming an operation the table does not have is reported with its file and node.
//
//   UiOperations ops;
//   ops.Add("GameUI.OpenBonusWindow", gameUI, &GameUI::OpenBonusWindow);
//   ops.Add("BonusController.BonusTimeSpawn", bonus, &BonusController::BonusTimeSpawn);  // takes "arg"
//
// The calls hold handles, not pointers: a click that reaches a controller already gone
// does nothing.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "platform/engine/Handle.h"

namespace mi {

class UiOperations {
public:
    // What a click runs; `arg` is the button's argument when its file gives one.
    using Call = std::function<void(std::optional<int> arg)>;

    struct Entry {
        Call call;
        bool takesArg = false;
    };

    void Add(const std::string& name, Call call, bool takesArg);

    template <class T>
    void Add(const std::string& name, T* target, void (T::*op)()) {
        Add(name, [ref = Ref<T>(target), op](std::optional<int>) {
            if (T* t = ref.Get()) (t->*op)();
        }, false);
    }
    template <class T>
    void Add(const std::string& name, T* target, void (T::*op)(int32_t)) {
        Add(name, [ref = Ref<T>(target), op](std::optional<int> arg) {
            if (T* t = ref.Get()) (t->*op)(arg.value_or(0));
        }, true);
    }
    // Switches (the tutorial's button toggles): the argument 0 is false, anything else true.
    template <class T>
    void Add(const std::string& name, T* target, void (T::*op)(bool)) {
        Add(name, [ref = Ref<T>(target), op](std::optional<int> arg) {
            if (T* t = ref.Get()) (t->*op)(arg.value_or(0) != 0);
        }, true);
    }

    const Entry* Find(const std::string& name) const;
    const std::map<std::string, Entry>& entries() const { return entries_; }

private:
    std::map<std::string, Entry> entries_;
};

}  // namespace mi
