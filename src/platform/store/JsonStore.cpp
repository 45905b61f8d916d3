#include "platform/store/JsonStore.h"

#include <utility>

#include "platform/engine/Log.h"
#include "platform/store/AtomicFile.h"
#include "platform/store/JsonText.h"
#include "platform/store/StoreJson.h"

namespace mi {

JsonStore::JsonStore(std::string folder, std::string fileName)
    : folder_(std::move(folder)), name_(std::move(fileName)) {
    path_ = folder_;
    if (!path_.empty() && path_.back() != '/') path_ += '/';
    path_ += name_;
    Load();
}

namespace {
struct TooDeep {};
}  // namespace

bool JsonStore::Parse(const std::string& bytes, std::string& why) {
    nlohmann::json parsed;
    if (!ParseDocument(bytes, parsed, why)) return false;
    Adopt(std::move(parsed));
    return true;
}

void JsonStore::Adopt(nlohmann::json doc) {
    entries_.clear();
    document_.reset();
    for (auto& [key, value] : doc.items()) {
        Entry& e = entries_[key];
        e.text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        e.value = std::move(value);
    }
}

bool JsonStore::ParseDocument(const std::string& bytes, nlohmann::json& doc, std::string& why) {
    nlohmann::json parsed;
    try {
        // The parser itself keeps its own stack, but copying, comparing and writing a
        // document recurse: a file nested some thousands deep would end every launch.
        parsed = nlohmann::json::parse(bytes, [](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
            if (depth >= kMaxDepth) throw TooDeep{};  // depth counts from 0 at the top object
            return true;
        });
    } catch (const TooDeep&) {
        why = "it is nested deeper than " + std::to_string(kMaxDepth) + " levels";
        return false;
    } catch (const nlohmann::json::exception& e) {
        // Not only syntax: a number too large for a double ("1e400") is refused as well.
        why = e.what();
        return false;
    }
    if (!parsed.is_object()) {
        why = std::string("the top level is ") + parsed.type_name() + ", not an object";
        return false;
    }
    doc = std::move(parsed);
    return true;
}

void JsonStore::Load() {
    store::RemoveStaleTemporaries(folder_, name_);
    const store::FileRead main = store::ReadWholeFile(path_);
    if (main.status == store::FileRead::Status::Missing) {
        origin_ = Origin::NoFile;
        // A save deleted by hand or by a cleaner app leaves its backup: play on from that.
        TryBackup("it is missing", true);
        return;
    }
    std::string why = main.error;
    if (main.status == store::FileRead::Status::Ok && Parse(main.bytes, why)) {
        origin_ = Origin::File;
        mainIsGood_ = true;
        return;
    }
    if (TryBackup(why, false)) return;
    origin_ = Origin::Defaults;
    entries_.clear();
    document_.reset();
    Log::ErrorF("JsonStore: ", path_, " starts empty; every key loads its default");
}

bool JsonStore::TryBackup(const std::string& why, bool mainMissing) {
    // The backup is read first. When it is good it replaces the unreadable file in one
    // rename, and the unreadable file meanwhile gets its second name beside it: a crash at
    // any moment of the recovery leaves a file under the main name to start from again.
    const std::string backupPath = path_ + ".bak";
    const store::FileRead backup = store::ReadWholeFile(backupPath);
    if (mainMissing && backup.status == store::FileRead::Status::Missing) return false;
    std::string backupWhy = backup.error;
    const bool backupGood = backup.status == store::FileRead::Status::Ok && Parse(backup.bytes, backupWhy);

    if (mainMissing) {
        Log::ErrorF("JsonStore: ", path_, " is missing but its backup is there");
    } else {
        std::string moveError;
        const std::string aside = store::MoveAside(path_, "corrupt", moveError, backupGood);
        if (aside.empty()) {
            blocked_ = true;
            Log::ErrorF("JsonStore: ", path_, " cannot be read (", why, ") and cannot be moved aside (", moveError,
                        "); it is left alone and nothing will be written over it");
        } else {
            Log::ErrorF("JsonStore: ", path_, " cannot be read (", why, "); moved aside to ", aside);
        }
    }

    if (backupGood) {
        origin_ = Origin::Backup;
        Log::ErrorF("JsonStore: using the backup ", backupPath, " for ", path_);
        // Put the recovered document under the main name at once; what is there now (the
        // unreadable file, or nothing) never becomes the backup.
        dirty_ = true;
        Flush();
        return true;
    }
    std::string moveError;
    const std::string backupAside = store::MoveAside(backupPath, "corrupt", moveError);
    Log::ErrorF("JsonStore: the backup ", backupPath, " cannot be read ", mainMissing ? "" : "either ", "(", backupWhy,
                ")", backupAside.empty() ? "; cannot move it aside: " + moveError : "; moved aside to " + backupAside);
    return false;
}

bool JsonStore::Set(std::string_view key, nlohmann::json value) {
    std::string why;
    if (!store::IsValidUtf8(key)) {
        Log::ErrorF("JsonStore: ", name_, ": a key that is not valid UTF-8 is not saved");
        return false;
    }
    if (!store::CheckWritable(value, why)) {
        Log::ErrorF("JsonStore: ", name_, ": \"", key, "\" is not saved: its value holds ", why);
        return false;
    }
    if (const nlohmann::json* stored = Find(key); stored != nullptr && *stored == value) return true;
    // Set refuses what cannot be written, so "replace" never changes a value; it only keeps
    // a hand-edited oddity from turning a flush into an exception.
    return SetText(key, value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

bool JsonStore::SetText(std::string_view key, std::string_view text) {
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        if (!store::IsValidUtf8(key)) {
            Log::ErrorF("JsonStore: ", name_, ": a key that is not valid UTF-8 is not saved");
            return false;
        }
        it = entries_.emplace(std::string(key), Entry{}).first;
    } else if (it->second.text == text) {
        return true;
    }
    // Into the string the key already has: a value of the same size or smaller takes no
    // allocation.
    it->second.text.assign(text);
    it->second.value.reset();
    document_.reset();
    dirty_ = true;
    return true;
}

const nlohmann::json* JsonStore::Find(std::string_view key) const {
    const auto it = entries_.find(key);
    if (it == entries_.end()) return nullptr;
    const Entry& e = it->second;
    if (!e.value) e.value = nlohmann::json::parse(e.text);
    return &*e.value;
}

const nlohmann::json& JsonStore::Document() const {
    if (!document_) {
        nlohmann::json doc = nlohmann::json::object();
        for (const auto& [key, entry] : entries_) doc[key] = *Find(key);
        document_ = std::move(doc);
    }
    return *document_;
}

void JsonStore::EncodeInto(std::string& out) const {
    out += '{';
    bool first = true;
    for (const auto& [key, entry] : entries_) {
        if (!first) out += ',';
        first = false;
        store::AppendQuoted(out, key);
        out += ':';
        out += entry.text;
    }
    out += "}\n";
}

std::string JsonStore::Encode() const {
    std::string out;
    EncodeInto(out);
    return out;
}

bool JsonStore::Flush() {
    if (!dirty_) return true;
    if (blocked_) {
        Log::ErrorF("JsonStore: not writing ", path_, ": the unreadable file there could not be moved aside");
        return false;
    }
    std::string error;
    std::string backupError;
    encoded_.clear();
    EncodeInto(encoded_);
    if (!store::WriteFileDurably(folder_, name_, encoded_, mainIsGood_, error, &backupError)) {
        Log::ErrorF("JsonStore: cannot save ", path_, ": ", error);
        return false;
    }
    if (!backupError.empty() && !backupFailing_) {
        Log::ErrorF("JsonStore: saved ", path_, ", but its backup cannot be refreshed (", backupError,
                    "); the older backup stays");
    } else if (backupError.empty() && backupFailing_ && mainIsGood_) {
        Log::InfoF("JsonStore: the backup of ", path_, " is refreshed again");
    }
    if (mainIsGood_) backupFailing_ = !backupError.empty();
    mainIsGood_ = true;
    dirty_ = false;
    ++writes_;
    return true;
}

}  // namespace mi
