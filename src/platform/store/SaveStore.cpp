/*
 * Connects the static save interface to one process-wide StoreSlot, which owns the open JsonStore.
 * Save in the header fills the Scratch buffer and hands it to PutText, while Load reads through
 * Get; both reach the store through Slot().Use(), which gives null when none is open. Changes stay
 * in memory until a flush, and Reset works on the files themselves after letting go of the store.
 */
#include "platform/store/SaveStore.h"

#include "platform/engine/Log.h"
#include "platform/store/AtomicFile.h"
#include "platform/store/StoreSlot.h"

namespace mi {
namespace {

store::StoreSlot& Slot() {
    static store::StoreSlot slot("SaveStore", SaveStore::kFileName);
    return slot;
}

}  // namespace

bool SaveStore::Open(const std::string& dataFolder) { return Slot().Open(dataFolder); }
bool SaveStore::Close() { return Slot().Close(); }
void SaveStore::Abandon() { Slot().Abandon(); }
bool SaveStore::IsOpen() { return Slot().IsOpen(); }
void SaveStore::FlushIfDirty() { Slot().FlushIfDirty(); }
bool SaveStore::Flush() { return Slot().Flush(); }
int SaveStore::WriteCount() { return Slot().WriteCount(); }

bool SaveStore::Exists(std::string_view key) {
    const JsonStore* store = Slot().Use();
    return store != nullptr && store->Exists(key);
}

void SaveStore::PutText(std::string_view key, std::string_view text) {
    if (JsonStore* store = Slot().Use()) store->SetText(key, text);
}

std::string& SaveStore::Scratch() {
    // One string shared by all saves keeps its capacity between them. Writing a value must not
    // itself call Save, which would clear the half-written text.
    static std::string text;
    return text;
}

void SaveStore::ReportRefused(std::string_view key, const char* why) {
    // Worded as the store words a value it refuses; with no store open, the one line that
    // says so stands for this too.
    if (Slot().Use() == nullptr) return;
    Log::ErrorF("JsonStore: ", kFileName, ": \"", key, "\" is not saved: its value holds ", why);
}

const nlohmann::json* SaveStore::Get(std::string_view key) {
    const JsonStore* store = Slot().Use();
    return store == nullptr ? nullptr : store->Find(key);
}

void SaveStore::ReportWrongShape(std::string_view key, const char* why) {
    Log::ErrorF("SaveStore: \"", key, "\" in ", kFileName, " has the wrong shape (", why, "); using the default");
}

void SaveStore::ReportUnsaveable(std::string_view key, const char* why) {
    Log::ErrorF("SaveStore: \"", key, "\" is not saved: ", why);
}

bool SaveStore::Reset(const std::string& dataFolder) {
    // Close would write pending changes first; Abandon drops them.
    Slot().Abandon();
    bool ok = true;
    const std::string path = (dataFolder.empty() || dataFolder.back() == '/' ? dataFolder : dataFolder + "/") +
                             std::string(kFileName);
    // The backup must go too: with save.json missing, the next Open would load it and bring the
    // old progress back.
    for (const std::string& file : {path, path + ".bak"}) {
        if (store::ReadWholeFile(file).status == store::FileRead::Status::Missing) continue;
        std::string error;
        const std::string aside = store::MoveAside(file, "reset", error);
        if (aside.empty()) {
            Log::ErrorF("SaveStore: cannot move ", file, " aside for a new game: ", error);
            // The loop goes on, so a failure with save.json still lets the backup be moved.
            ok = false;
        } else {
            Log::InfoF("SaveStore: new game; the old save is kept as ", aside);
        }
    }
    return ok;
}

}  // namespace mi
