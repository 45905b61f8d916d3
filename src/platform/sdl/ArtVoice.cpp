/*
 * Words the complaints about the art settings. Refused, Unknown and NotAnObject build whole lines
 * that begin with the document's name, while WrongType and TooLarge give only a phrase, of the
 * kind Refused takes as what and puts after the path.
 */
#include "platform/sdl/ArtVoice.h"

namespace mi::sdl {

std::string ArtVoice::Refused(std::string_view path, std::string_view key, std::string_view what, Refusal refusal,
                              std::string_view kept) const {
    std::string line = "art.json: " + JoinPath(path, key) + " " + std::string(what);
    line += refusal == Refusal::Unreadable ? "; kept " : "; using ";
    line += kept.empty() ? std::string_view("the default") : kept;
    return line;
}

std::string ArtVoice::Unknown(std::string_view path, std::string_view key) const {
    return "art.json: " + JoinPath(path, key) + " is no key of art.json; ignored";
}

std::string ArtVoice::NotAnObject(std::string_view path, const nlohmann::json&) const {
    return "art.json: " + std::string(path) + " is not an object; skipped";
}

std::string ArtVoice::WrongType(JsonKind expected, const nlohmann::json&) const {
    switch (expected) {
        case JsonKind::Bool:
            return "is not true or false";
        // Shares the wording for numbers, since TakesFractionsAsWhole lets a whole field accept a
        // fraction.
        case JsonKind::Whole:
        case JsonKind::Number:
            return "is not a number";
        case JsonKind::Text:
            return "is not a string";
        case JsonKind::Color:
            return "is not a colour like \"#ffcc00\"";
        case JsonKind::Object:
            return "is not an object";
        // A kind without a case of its own is worded as a list.
        default:
            return "is not a list";
    }
}

std::string ArtVoice::TooLarge(JsonKind, const nlohmann::json& found) const { return found.dump() + " is out of range"; }

const ArtVoice& ArtVoice::Get() {
    // Made at the first call and shared by all later ones.
    static const ArtVoice voice;
    return voice;
}

}  // namespace mi::sdl
