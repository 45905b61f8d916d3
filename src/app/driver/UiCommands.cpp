// press: a click on an interface button, found by the operation it is bound to, as a
// player would press it: only a button that is shown and interactable counts.

#include "app/driver/Command.h"
#include "data/localization/Languages.h"
#include "platform/render/Button.h"

namespace mi::driver {
namespace {

// A flag's button passes its language's number; a script may name the language instead
// ("RU"), as a player reads it off the flag.
constexpr std::string_view kFlagSelect = "FlagUI.Select";

std::optional<int> PressArgument(const std::string& op, const Args& args) {
    if (!args.Has("arg")) return std::nullopt;
    const json& given = args.Value("arg");
    if (given.is_string() && op == kFlagSelect) {
        const std::string code = given.get<std::string>();
        if (const std::optional<Languages> language = ParseLanguage(code)) return static_cast<int>(*language);
        throw CommandError("arg: \"" + code.substr(0, 16) + "\" is no language code (EN, RU, DE, ...)");
    }
    return static_cast<int>(Args::AsInteger("arg", given));
}

}  // namespace

json Press(Session&, const Args& args) {
    const std::string op = args.String("op");
    const std::optional<int> arg = PressArgument(op, args);
    Button* button = Button::FindClickable(op, arg);
    if (button == nullptr) throw CommandError("no button bound to " + op + " can be pressed now");
    button->Click();
    return {};
}

}  // namespace mi::driver
