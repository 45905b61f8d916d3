#pragma once
// The records the game saves and the JSON shape of each. Reading is strict: a missing field
// or a field of another type makes the whole key load its default (with an error line
// naming the key), never a half-filled record.
//
//   SaveElementProperty  {"isFree": true, "typeElement": 4}
//   SavedProperty        {"title": "...", "isOpen": true}
//   EndlessFloat         {"value": 1.25, "log": 3}   taken as is, not renormalised
//   SavedUptime          {"boot": "3f0c…", "millis": 86400000}

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "numbers/EndlessFloat.h"

namespace mi {

namespace store {
class JsonText;
}

// One board position. isFree holds the position's isLock flag: true means occupied.
struct SaveElementProperty {
    bool isFree = false;
    int32_t typeElement = -1;  // a rank 0 or more; -1 nothing or a gift box; -2 thief, -3 offer pickup
};

// One collection entry.
struct SavedProperty {
    std::string title;
    bool isOpen = false;
};

// The device's uptime when a time tracker last saw the game, with the start of the device it
// counts from: an uptime of another boot says nothing about this one.
struct SavedUptime {
    std::string boot;
    int64_t millis = 0;
};

void to_json(nlohmann::json& j, const SaveElementProperty& p);
void from_json(const nlohmann::json& j, SaveElementProperty& p);
void to_json(nlohmann::json& j, const SavedProperty& p);
void from_json(const nlohmann::json& j, SavedProperty& p);
void to_json(nlohmann::json& j, const EndlessFloat& e);
void from_json(const nlohmann::json& j, EndlessFloat& e);
void to_json(nlohmann::json& j, const SavedUptime& u);
void from_json(const nlohmann::json& j, SavedUptime& u);

// The same shapes written straight as text (SaveStore::Save), fields in the order of their
// names as the document keeps them.
void WriteRecord(store::JsonText& w, const SaveElementProperty& p);
void WriteRecord(store::JsonText& w, const SavedProperty& p);
void WriteRecord(store::JsonText& w, const EndlessFloat& e);
void WriteRecord(store::JsonText& w, const SavedUptime& u);

}  // namespace mi
