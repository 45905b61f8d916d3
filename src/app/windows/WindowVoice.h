#pragma once
// How the window files and the style file word their complaints: "upgrade_window.json:
// bonusWindow/close.rect: 'size' must be [x, y] of numbers or style numbers; the default is
// kept", "hud.json: canvas/money: unknown key 'colour' is ignored". Layout values are canvas
// units: a number past a million either way is a typing error, not a layout.

#include "platform/json/JsonVoice.h"

namespace mi {

class WindowVoice : public JsonVoice {
public:
    std::string Refused(std::string_view path, std::string_view key, std::string_view what, Refusal refusal,
                        std::string_view kept) const override;
    std::string Unknown(std::string_view path, std::string_view key) const override;
    std::string NotAnObject(std::string_view path, const nlohmann::json& found) const override;
    std::string WrongType(JsonKind expected, const nlohmann::json& found) const override;
    std::string TooLarge(JsonKind expected, const nlohmann::json& found) const override;
    double Largest() const override { return 1e6; }

    static const WindowVoice& Get();
};

}  // namespace mi
