#pragma once
// Writes JSON text straight into a string, the same bytes the stores' document would dump
// (compact, fields in the order given, numbers as nlohmann writes them), without building a
// tree of values first: saving the board twenty times a minute then costs no allocation
// once the string has its size. A value JSON cannot hold (a number that is not finite, a
// text that is not UTF-8) makes the whole text refused, with the reason.
//
//   JsonText w(buffer);
//   w.BeginObject(); w.Key("log"); w.Int(3); w.Key("value"); w.Float(1.5f); w.EndObject();
//
// Records write their fields in the order of their names, as an object of the document
// keeps them (see StoreJson.h: WriteJson).

#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace mi::store {

class JsonText {
public:
    // Appends to `out` from where it stands.
    explicit JsonText(std::string& out) : out_(out) {}

    void Null();
    void Bool(bool b);
    void Int(int64_t v);
    void UInt(uint64_t v);
    void Double(double v);
    // The shortest decimal that reads back as exactly this float (see FloatToJson).
    void Float(float v);
    void String(std::string_view text);
    // A value already in the document's form.
    void Value(const nlohmann::json& j);

    void BeginObject();
    void Key(std::string_view name);
    void EndObject();
    void BeginArray();
    void EndArray();

    bool ok() const { return why_ == nullptr; }
    // Why the text was refused: "a number that is not finite", "a text that is not valid UTF-8".
    const char* why() const { return why_; }

private:
    // A comma before every value of an object or list but its first.
    void Separate();
    void Refuse(const char* why) {
        if (why_ == nullptr) why_ = why;
    }

    std::string& out_;
    const char* why_ = nullptr;
    bool first_ = true;     // nothing written yet in the innermost object or list
    bool afterKey_ = false; // a key was written: its value takes no comma
};

// `text` between quotes with the escapes the document's dump uses; false (nothing written)
// when it is not valid UTF-8.
bool AppendQuoted(std::string& out, std::string_view text);

}  // namespace mi::store
