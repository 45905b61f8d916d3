#pragma once
// The player's progress, key by key, in "save.json" in the data folder. The game saves as
// things happen; the main loop calls FlushIfDirty at the end of every frame, so however many
// keys changed, a frame costs at most one durable write. Quit and focus loss call Flush.
//
//   SaveStore::Save(keys::kMultiplicateIndex, 1.2f);
//   float index = SaveStore::Load(keys::kMultiplicateIndex, 1.0f);
//
// Load takes the type of its default: load every key with the type it is saved with. A
// stored value of another shape gives the default and an error line naming the key; a key
// never saved gives the default silently. Records (game types) bring their own
// to_json/from_json, found by ADL; see StoreJson.h.
//
// With no store open (tests of pure logic), Save does nothing and Load gives the default,
// after one error line.

#include <exception>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/store/JsonText.h"
#include "platform/store/StoreJson.h"

namespace mi {

class SaveStore {
public:
    static constexpr std::string_view kFileName = "save.json";

    // Reads dataFolder/save.json (creating the folder if needed). An open store is flushed
    // and closed first. False when the folder could not be made (see StoreSlot::Open).
    static bool Open(const std::string& dataFolder);
    // Flushes, then closes. False when that last write failed.
    static bool Close();
    // Forgets every change not yet flushed and closes without writing: the driver's crash.
    static void Abandon();
    static bool IsOpen();

    template <class T>
        requires(!std::is_array_v<T>)
    static void Save(std::string_view key, const T& value) {
        // Written as text into a buffer kept for the purpose: no tree of values is built.
        std::string& text = Scratch();
        text.clear();
        store::JsonText writer(text);
        try {
            store::WriteJson(writer, value);
        } catch (const std::exception& e) {
            ReportUnsaveable(key, e.what());
            return;
        }
        if (!writer.ok()) {
            ReportRefused(key, writer.why());
            return;
        }
        PutText(key, text);
    }
    // Text literals: Save(key, "1700000000000").
    static void Save(std::string_view key, std::string_view text) { Save(key, std::string(text)); }

    template <class T>
        requires(!std::is_array_v<T>)
    static T Load(std::string_view key, const T& def) {
        const nlohmann::json* stored = Get(key);
        if (stored == nullptr) return def;
        try {
            return store::FromJson<T>(*stored);
        } catch (const std::exception& e) {
            ReportWrongShape(key, e.what());
            return def;
        }
    }
    static std::string Load(std::string_view key, const char* def) { return Load(key, std::string(def)); }

    static bool Exists(std::string_view key);

    // At most one write per call, and none when nothing changed.
    static void FlushIfDirty();
    // Writes now if anything changed; false when the write failed.
    static bool Flush();
    // Durable writes since Open.
    static int WriteCount();

    // For --reset: moves save.json and its backup aside ("save.json.reset-<time>"), keeping
    // them, so the next Open starts a new game. Closes an open store first, without writing.
    static bool Reset(const std::string& dataFolder);

private:
    static void PutText(std::string_view key, std::string_view text);
    static std::string& Scratch();
    static void ReportRefused(std::string_view key, const char* why);
    static const nlohmann::json* Get(std::string_view key);
    static void ReportWrongShape(std::string_view key, const char* why);
    static void ReportUnsaveable(std::string_view key, const char* why);
};

}  // namespace mi
