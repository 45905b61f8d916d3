/*
 * Words the complaints about window and style settings. Refused, Unknown and NotAnObject build
 * whole sentences that begin with the path and end with what becomes of the entry. WrongType and
 * TooLarge return only a requirement, phrased to fit as the `what` of Refused. Nothing is logged
 * or stored here.
 */
#include "app/windows/WindowVoice.h"

namespace mi {

std::string WindowVoice::Refused(std::string_view path, std::string_view key, std::string_view what, Refusal,
                                 std::string_view) const {
    return std::string(path) + ": '" + std::string(key) + "' " + std::string(what) + "; the default is kept";
}

std::string WindowVoice::Unknown(std::string_view path, std::string_view key) const {
    return std::string(path) + ": unknown key '" + std::string(key) + "' is ignored";
}

std::string WindowVoice::NotAnObject(std::string_view path, const nlohmann::json&) const {
    return std::string(path) + ": must be an object; it is left out";
}

std::string WindowVoice::WrongType(JsonKind expected, const nlohmann::json&) const {
    switch (expected) {
        case JsonKind::Bool:
            return "must be true or false";
        case JsonKind::Whole:
            return "must be a whole number";
        case JsonKind::Number:
            return "must be a number or the name of a style number";
        case JsonKind::Text:
            return "must be a string";
        case JsonKind::Point2:
            return "must be [x, y] of numbers or style numbers";
        case JsonKind::Color:
            return "must be \"#RRGGBB\", \"#RRGGBBAA\" or a style colour";
        case JsonKind::Object:
            return "must be an object";
        case JsonKind::Objects:
            return "must be a list of objects";
        // A JsonKind without its own case reads as a list, so a new kind that is not one needs a
        // case above.
        default:
            return "must be a list";
    }
}

// The limit itself goes unmentioned: an oversized whole number still reads "must be a whole
// number".
std::string WindowVoice::TooLarge(JsonKind expected, const nlohmann::json& found) const { return WrongType(expected, found); }

const WindowVoice& WindowVoice::Get() {
    static const WindowVoice voice;
    return voice;
}

}  // namespace mi
