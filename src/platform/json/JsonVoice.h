#pragma once
// How one family of data files words its complaints. Each family keeps the wording the
// people who read its log lines (and the tests) know:
//   main_scene.json.balance.moneyCoaf: expected a number, found a string; keeping the default
//   hud.json: canvas/money.rect: 'size' must be [x, y] of numbers or style numbers; the default is kept
//   art.json: shapes.ui:panel.radius -4 lies outside 0..96; using 32
// The scene and settings files speak with Plain(); the window files and art.json bring
// their own voice beside their reader.

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace mi {

// What a key's value must be.
enum class JsonKind { Bool, Whole, Number, Text, Point2, Point3, Color, Wholes, Numbers, Points, Texts, Object, Objects };

// Why a value was refused: it could not be read as its field at all (the wrong type, or a
// number no field of that type holds), or it was read and its bound refused it.
enum class Refusal { Unreadable, NotAllowed };

class JsonVoice {
public:
    virtual ~JsonVoice() = default;
    // The line for a refused value of `key` under `path`: `what` says why, `kept` is the value
    // the field keeps, printed (a voice may leave it out).
    virtual std::string Refused(std::string_view path, std::string_view key, std::string_view what, Refusal refusal,
                                std::string_view kept) const;
    // The line for a key nobody reads (a typing error such as "colums").
    virtual std::string Unknown(std::string_view path, std::string_view key) const;
    // The line for an object expected at `path` (a document, a list's element) that is something else.
    virtual std::string NotAnObject(std::string_view path, const nlohmann::json& found) const;
    // Why a value of the wrong type was refused: "expected a bool, found a string".
    virtual std::string WrongType(JsonKind expected, const nlohmann::json& found) const;
    // Why a number was refused that no field of its type holds: 1e300 in a float would
    // become infinity, 3000000000 does not fit a whole-number field.
    virtual std::string TooLarge(JsonKind expected, const nlohmann::json& found) const;
    // Numbers beyond this size are refused as too large, whatever their field could hold.
    virtual double Largest() const;
    // Whether a whole-number field takes a number with a fraction, dropping the fraction.
    virtual bool TakesFractionsAsWhole() const { return false; }

    // The scene and settings files' voice.
    static const JsonVoice& Plain();
};

// "a bool", "a whole number", "a list", ...: the type of a JSON value in words.
const char* JsonTypeWords(const nlohmann::json& v);
// "balance" and "moneyCoaf" make "balance.moneyCoaf"; an empty path gives the key alone.
std::string JoinPath(std::string_view path, std::string_view key);
// "saveElementsList" and 3 make "saveElementsList[3]".
std::string IndexPath(std::string_view path, size_t index);

}  // namespace mi
