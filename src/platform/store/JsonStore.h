#pragma once
// One JSON document on disk, an object from key to value, held in memory while the game runs.
// Changes only mark the document dirty; Flush writes it durably (see AtomicFile.h), so a
// frame that changes many keys costs one write. The previous good file stays beside it as
// "<name>.bak". A file that does not parse is moved aside, never deleted; the backup is
// tried next, then an empty document. A missing file with a good backup loads the backup,
// and the backup is only ever replaced by a file that was read or written whole.
//
// Each key keeps its value as the JSON text the file holds for it, so a save writes its value
// straight as text (SetText) and a flush joins the texts: neither builds a tree of values,
// and once the strings have their size neither allocates. A value is read back into a JSON
// value only when asked for (Find), which a running game does at its launch.
//
// Main thread only. Destroying a store never writes: Flush first (a crash forgets too).

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace mi {

class JsonStore {
public:
    // Deeper than anything the stores write (an object of lists of records is 3 levels);
    // a deeper file is refused as unreadable, before its depth can exhaust the stack.
    static constexpr int kMaxDepth = 32;

    // Where the document in memory came from when the store was opened.
    enum class Origin {
        NoFile,    // first launch: no file yet
        File,      // the file itself
        Backup,    // the file was missing or unreadable (moved aside); "<name>.bak" was used
        Defaults,  // neither the file nor a backup could be read; empty document
    };

    // Reads folder/fileName now. Never throws; every problem is an error line.
    JsonStore(std::string folder, std::string fileName);
    JsonStore(const JsonStore&) = delete;
    JsonStore& operator=(const JsonStore&) = delete;

    // Stores `value` under `key`. Storing what is already there does not dirty the store.
    // A value JSON cannot hold (NaN, infinity, text that is not UTF-8) is refused with an
    // error line and the old value stays; returns false then.
    bool Set(std::string_view key, nlohmann::json value);
    // The same with the value already written as JSON text (store::JsonText, which refuses
    // what JSON cannot hold); the text is taken as it is.
    bool SetText(std::string_view key, std::string_view text);
    const nlohmann::json* Find(std::string_view key) const;
    bool Exists(std::string_view key) const { return Find(key) != nullptr; }

    bool Dirty() const { return dirty_; }
    // Writes the document if it changed since the last write. False (with an error line)
    // when the write failed; the store then stays dirty so a later Flush can retry.
    bool Flush();

    // How a file's bytes become the document: a JSON object nested at most kMaxDepth deep.
    // False, with the reason, for anything else.
    static bool ParseDocument(const std::string& bytes, nlohmann::json& doc, std::string& why);

    // The exact bytes Flush writes: the document's compact dump, keys in order.
    std::string Encode() const;
    // The whole document as JSON values (made when asked for).
    const nlohmann::json& Document() const;
    Origin LoadedFrom() const { return origin_; }
    // Durable writes this store has completed.
    int WriteCount() const { return writes_; }
    const std::string& Path() const { return path_; }

private:
    void Load();
    // Takes `bytes` as the store's keys when it is a JSON object; otherwise says why not.
    bool Parse(const std::string& bytes, std::string& why);
    // Loads the backup after the file itself was missing or unreadable.
    bool TryBackup(const std::string& why, bool mainMissing);

    // The bytes of Encode() appended to `out`.
    void EncodeInto(std::string& out) const;
    // Takes the members of a parsed document as the store's keys.
    void Adopt(nlohmann::json doc);

    struct Entry {
        std::string text;                             // the value as the file holds it
        mutable std::optional<nlohmann::json> value;  // read from text when asked for
    };

    std::string folder_;
    std::string name_;
    std::string path_;
    std::map<std::string, Entry, std::less<>> entries_;
    mutable std::optional<nlohmann::json> document_;  // Document(), until the next change
    std::string encoded_;                             // kept between flushes for its size
    Origin origin_ = Origin::NoFile;
    bool dirty_ = false;
    // Set when an unreadable file could not be moved aside: writing would destroy it.
    bool blocked_ = false;
    // Whether the file under the main name is known whole (read or written by this store):
    // only such a file may become the backup.
    bool mainIsGood_ = false;
    // Set while refreshing the backup fails, so the error is logged once, not every save.
    bool backupFailing_ = false;
    int writes_ = 0;
};

}  // namespace mi
