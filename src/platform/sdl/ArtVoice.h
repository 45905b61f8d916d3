#pragma once
// How art.json words its complaints: "art.json: shapes.ui:panel.radius -4 lies outside 0..96;
// using 32", "art.json: fonts.regular is not a string; kept "DejaVuSans.ttf"". A whole-number
// field takes a number with a fraction (a size of 96.5 draws 96 pixels), as it always has.

#include "platform/json/JsonVoice.h"

namespace mi::sdl {

class ArtVoice : public JsonVoice {
public:
    std::string Refused(std::string_view path, std::string_view key, std::string_view what, Refusal refusal,
                        std::string_view kept) const override;
    std::string Unknown(std::string_view path, std::string_view key) const override;
    std::string NotAnObject(std::string_view path, const nlohmann::json& found) const override;
    std::string WrongType(JsonKind expected, const nlohmann::json& found) const override;
    std::string TooLarge(JsonKind expected, const nlohmann::json& found) const override;
    bool TakesFractionsAsWhole() const override { return true; }

    static const ArtVoice& Get();
};

}  // namespace mi::sdl
