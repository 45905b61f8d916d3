#pragma once
// Typed reading of one object of a window or style file. A value of the wrong type, a name
// the style does not know, and a key nobody read (a typo such as "colour") are reported
// with the file and the node's path, and the caller's default stays. Keys starting with
// "_" are notes for the designer and are never reported.

#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>

#include "platform/engine/Math.h"

namespace mi {

class UiStyle;

class UiReader {
public:
    // `where` names the object in reports ("upgrade_window.json: bonusWindow/close").
    // `style` resolves named colours and numbers; without one only literal values read.
    UiReader(const nlohmann::json& node, std::string where, const UiStyle* style);
    ~UiReader();
    UiReader(const UiReader&) = delete;
    UiReader& operator=(const UiReader&) = delete;

    bool Has(std::string_view key) const { return node_.contains(key); }
    // The raw value, marked as read; nullptr when absent.
    const nlohmann::json* Take(std::string_view key);
    // An object value, marked as read; reported and nullptr when it is something else.
    const nlohmann::json* TakeObject(std::string_view key);

    bool Read(std::string_view key, bool& out);
    bool Read(std::string_view key, int& out);
    // A number, or the name of a style number ("gap").
    bool Read(std::string_view key, float& out);
    bool Read(std::string_view key, std::string& out);
    // [x, y], each a number or a style number.
    bool Read(std::string_view key, Vec2& out);
    // "#RRGGBB", "#RRGGBBAA" or a style colour.
    bool ReadColor(std::string_view key, Color& out);

    void Report(std::string_view key, std::string_view why) const;
    const std::string& where() const { return where_; }
    const UiStyle* style() const { return style_; }

    // A value read as a number or a style number, for keys with shapes of their own.
    bool NumberFrom(const nlohmann::json& v, float& out) const;

private:
    const nlohmann::json& node_;
    std::string where_;
    const UiStyle* style_;
    std::set<std::string, std::less<>> taken_;
};

}  // namespace mi
