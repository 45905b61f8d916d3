// press: a click on an interface button, found by the operation it is bound to, as a
// player would press it: only a button that is shown and interactable counts.

#include "app/driver/Command.h"
#include "platform/render/Button.h"

namespace mi::driver {

json Press(Session&, const Args& args) {
    const std::string op = args.String("op");
    std::optional<int> arg;
    if (const std::optional<int64_t> given = args.OptionalInteger("arg")) arg = static_cast<int>(*given);
    Button* button = Button::FindClickable(op, arg);
    if (button == nullptr) throw CommandError("no button bound to " + op + " can be pressed now");
    button->Click();
    return {};
}

}  // namespace mi::driver
