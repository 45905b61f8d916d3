#include "save/SavedRecords.h"

#include "platform/store/JsonText.h"
#include "platform/store/StoreJson.h"

namespace mi {

void to_json(nlohmann::json& j, const SaveElementProperty& p) {
    j = {{"isFree", p.isFree}, {"typeElement", p.typeElement}};
}

void from_json(const nlohmann::json& j, SaveElementProperty& p) {
    SaveElementProperty read;
    read.isFree = store::ReadField<bool>(j, "isFree");
    // Any whole number: a position saved under a thief (-2) or an offer pickup (-3) keeps
    // its marker, and a rank the board does not have is the board's to refuse
    // for that one position, without losing the rest of the board.
    read.typeElement = store::ReadField<int32_t>(j, "typeElement");
    p = read;
}

void to_json(nlohmann::json& j, const SavedProperty& p) { j = {{"title", p.title}, {"isOpen", p.isOpen}}; }

void from_json(const nlohmann::json& j, SavedProperty& p) {
    SavedProperty read;
    read.title = store::ReadField<std::string>(j, "title");
    read.isOpen = store::ReadField<bool>(j, "isOpen");
    p = std::move(read);
}

void to_json(nlohmann::json& j, const EndlessFloat& e) {
    j = {{"value", store::FloatToJson(e.value)}, {"log", e.log}};
}

void from_json(const nlohmann::json& j, EndlessFloat& e) {
    // Field by field rather than through a constructor: a saved amount comes back exactly
    // as it was written, the same as EndlessFloat::Raw.
    EndlessFloat read;
    read.value = store::ReadField<float>(j, "value");
    read.log = store::ReadField<int32_t>(j, "log");
    e = read;
}

void to_json(nlohmann::json& j, const SavedUptime& u) { j = {{"boot", u.boot}, {"millis", u.millis}}; }

void from_json(const nlohmann::json& j, SavedUptime& u) {
    SavedUptime read;
    read.boot = store::ReadField<std::string>(j, "boot");
    read.millis = store::ReadField<int64_t>(j, "millis");
    u = std::move(read);
}

void WriteRecord(store::JsonText& w, const SaveElementProperty& p) {
    w.BeginObject();
    w.Key("isFree");
    w.Bool(p.isFree);
    w.Key("typeElement");
    w.Int(p.typeElement);
    w.EndObject();
}

void WriteRecord(store::JsonText& w, const SavedProperty& p) {
    w.BeginObject();
    w.Key("isOpen");
    w.Bool(p.isOpen);
    w.Key("title");
    w.String(p.title);
    w.EndObject();
}

void WriteRecord(store::JsonText& w, const EndlessFloat& e) {
    w.BeginObject();
    w.Key("log");
    w.Int(e.log);
    w.Key("value");
    w.Float(e.value);
    w.EndObject();
}

void WriteRecord(store::JsonText& w, const SavedUptime& u) {
    w.BeginObject();
    w.Key("boot");
    w.String(u.boot);
    w.Key("millis");
    w.Int(u.millis);
    w.EndObject();
}

}  // namespace mi
