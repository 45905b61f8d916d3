/*
 * Turns values into compact JSON text appended to a caller's string, in one forward pass. Values,
 * keys and opening brackets first go through Separate, which places commas from two flags, so the
 * caller must pair each Begin with its End and follow each Key with one value; nothing here checks
 * that. A value that cannot be written calls Refuse, which keeps the first reason, and the text
 * continues so the caller need only test ok() at the end.
 */
#include "platform/store/JsonText.h"

#include <array>
#include <charconv>
#include <cmath>

#include "platform/store/StoreJson.h"

namespace mi::store {

bool AppendQuoted(std::string& out, std::string_view text) {
    // Checking the whole text first leaves `out` untouched on failure and lets the loop copy bytes
    // above 0x7F as they are.
    if (!IsValidUtf8(text)) return false;
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    size_t plain = 0;  // start of the run of characters copied as they are
    for (size_t i = 0; i < text.size(); ++i) {
        // Where char is signed, UTF-8 bytes above 0x7F would be negative and pass for control
        // characters without this cast.
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c != '"' && c != '\\') continue;
        out.append(text.data() + plain, i - plain);
        plain = i + 1;
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\t': out += "\\t"; break;
            case '\n': out += "\\n"; break;
            case '\f': out += "\\f"; break;
            case '\r': out += "\\r"; break;
            default:
                out += "\\u00";
                out += kHex[c >> 4];
                out += kHex[c & 0xF];
        }
    }
    out.append(text.data() + plain, text.size() - plain);
    out += '"';
    return true;
}

void JsonText::Separate() {
    // Key already cleared first_ through its own call here, so the next key still gets its comma.
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (!first_) out_ += ',';
    first_ = false;
}

void JsonText::Null() {
    Separate();
    out_ += "null";
}

void JsonText::Bool(bool b) {
    Separate();
    out_ += b ? "true" : "false";
}

void JsonText::Int(int64_t v) {
    Separate();
    // The longest int64_t, -9223372036854775808, takes 20 characters, so to_chars cannot run out
    // of room.
    std::array<char, 24> buffer;
    const char* end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), v).ptr;
    out_.append(buffer.data(), static_cast<size_t>(end - buffer.data()));
}

void JsonText::UInt(uint64_t v) {
    Separate();
    std::array<char, 24> buffer;
    const char* end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), v).ptr;
    out_.append(buffer.data(), static_cast<size_t>(end - buffer.data()));
}

void JsonText::Double(double v) {
    Separate();
    if (!std::isfinite(v)) {
        Refuse("a number that is not finite");
        out_ += "null";
        return;
    }
    // The document's own formatter, so a value written here reads the same as one dumped.
    std::array<char, 64> buffer;
    const char* end = nlohmann::detail::to_chars(buffer.data(), buffer.data() + buffer.size(), v);
    out_.append(buffer.data(), static_cast<size_t>(end - buffer.data()));
}

void JsonText::Float(float v) { Double(FloatToJson(v).get<double>()); }

void JsonText::String(std::string_view text) {
    Separate();
    if (!AppendQuoted(out_, text)) {
        Refuse("a text that is not valid UTF-8");
        out_ += "\"\"";
    }
}

void JsonText::Value(const nlohmann::json& j) {
    std::string why;
    if (!CheckWritable(j, why)) {
        // CheckWritable words its reasons as this writer does.
        for (const char* reason :
             {"a number that is not finite", "a text that is not valid UTF-8", "a field name that is not valid UTF-8"}) {
            // Refuse keeps the pointer, so it gets the literal; why.c_str() would dangle once this
            // method returns. After a match the general reason below changes nothing.
            if (why == reason) Refuse(reason);
        }
        Refuse("a value JSON cannot hold");
    }
    Separate();
    out_ += j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void JsonText::BeginObject() {
    Separate();
    out_ += '{';
    first_ = true;
}

void JsonText::Key(std::string_view name) {
    Separate();
    if (!AppendQuoted(out_, name)) {
        Refuse("a field name that is not valid UTF-8");
        out_ += "\"\"";
    }
    out_ += ':';
    afterKey_ = true;
}

void JsonText::EndObject() {
    out_ += '}';
    // The container around this one now holds a value, so one flag serves any depth: in [{},1] the
    // closing brace clears first_ and 1 gets its comma.
    first_ = false;
}

void JsonText::BeginArray() {
    Separate();
    out_ += '[';
    first_ = true;
}

void JsonText::EndArray() {
    out_ += ']';
    first_ = false;
}

}  // namespace mi::store
