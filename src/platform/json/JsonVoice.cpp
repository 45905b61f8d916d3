/*
 * Builds the text of complaints about data files, in the wording a voice inherits unless it
 * overrides it. JsonReader puts a line together in two steps: WrongType or TooLarge says why a
 * value was refused, then Refused sets that between the path and the outcome. These functions only
 * return text; logging is the reader's part.
 */
#include "platform/json/JsonVoice.h"

#include <cfloat>

namespace mi {

using json = nlohmann::json;

const char* JsonTypeWords(const json& v) {
    switch (v.type()) {
        case json::value_t::null:
            return "null";
        case json::value_t::boolean:
            return "a bool";
        case json::value_t::number_integer:
        // The parser's own split is kept: 3 is a whole number, while 3.0 is stored as a float and
        // described as "a number", even though it has no fraction.
        case json::value_t::number_unsigned:
            return "a whole number";
        case json::value_t::number_float:
            return "a number";
        case json::value_t::string:
            return "a string";
        case json::value_t::array:
            return "a list";
        case json::value_t::object:
            return "an object";
        default:
            return "something else";
    }
}

std::string JoinPath(std::string_view path, std::string_view key) {
    std::string p(path);
    if (!p.empty()) p += '.';
    p += key;
    return p;
}

std::string IndexPath(std::string_view path, size_t index) {
    // Built piece by piece: path + "[" + to_string(i) + "]" trips a false overlap warning of GCC 12.
    std::string p(path);
    p += '[';
    p += std::to_string(index);
    p += ']';
    return p;
}

// This wording leaves out the kind of refusal and the kept value; both are passed for voices that
// override it.
std::string JsonVoice::Refused(std::string_view path, std::string_view key, std::string_view what, Refusal,
                               std::string_view) const {
    return JoinPath(path, key) + ": " + std::string(what) + "; keeping the default";
}

std::string JsonVoice::Unknown(std::string_view path, std::string_view key) const {
    return JoinPath(path, key) + ": unknown key, ignored";
}

std::string JsonVoice::NotAnObject(std::string_view path, const json& found) const {
    return std::string(path) + ": expected an object, found " + JsonTypeWords(found) + "; using the defaults";
}

std::string JsonVoice::WrongType(JsonKind expected, const json& found) const {
    const char* words = "";
    // There is no default case, so a compiler that checks enum switches can point out a JsonKind
    // added without words.
    switch (expected) {
        case JsonKind::Bool: words = "a bool"; break;
        case JsonKind::Whole: words = "a whole number"; break;
        case JsonKind::Number: words = "a number"; break;
        case JsonKind::Text: words = "a string"; break;
        case JsonKind::Point2: words = "a list of two numbers"; break;
        case JsonKind::Point3: words = "a list of three numbers"; break;
        case JsonKind::Color: words = "a colour like \"#ffcc00\""; break;
        case JsonKind::Wholes: words = "a list of whole numbers"; break;
        case JsonKind::Numbers: words = "a list of numbers"; break;
        case JsonKind::Points: words = "a list of [x, y] points"; break;
        case JsonKind::Texts: words = "a list of strings"; break;
        case JsonKind::Object: words = "an object"; break;
        case JsonKind::Objects: words = "a list of objects"; break;
    }
    // The std::string has to come first, since two character pointers cannot be joined with +.
    return std::string("expected ") + words + ", found " + JsonTypeWords(found);
}

std::string JsonVoice::TooLarge(JsonKind, const json& found) const {
    return found.dump() + " is too large a number for its field";
}

// The largest finite double, so in effect the field's own type sets the limit.
double JsonVoice::Largest() const { return DBL_MAX; }

const JsonVoice& JsonVoice::Plain() {
    // Made on the first call and kept until the program ends, so readers may hold a pointer to it.
    static const JsonVoice plain;
    return plain;
}

}  // namespace mi
