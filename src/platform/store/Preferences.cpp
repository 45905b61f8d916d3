/*
 * Forwards each call to one process-wide StoreSlot that owns the open JsonStore. Setters turn the
 * value into JSON and change only the document in memory; the disk is touched by Flush,
 * FlushIfDirty or Close. Getters share one template that gives the caller's default when the store
 * is closed, the key is absent or the stored value cannot be read as the type asked for.
 */
#include "platform/store/Preferences.h"

#include "platform/engine/Log.h"
#include "platform/store/StoreJson.h"
#include "platform/store/StoreSlot.h"

namespace mi {
namespace {

// A function-local static is built on first use, so callers do not depend on the order in which
// globals are constructed.
store::StoreSlot& Slot() {
    static store::StoreSlot slot("Preferences", Preferences::kFileName);
    return slot;
}

}  // namespace

bool Preferences::Open(const std::string& dataFolder) { return Slot().Open(dataFolder); }
bool Preferences::Close() { return Slot().Close(); }
void Preferences::Abandon() { Slot().Abandon(); }
bool Preferences::IsOpen() { return Slot().IsOpen(); }
bool Preferences::Flush() { return Slot().Flush(); }
void Preferences::FlushIfDirty() { Slot().FlushIfDirty(); }

void Preferences::SetInt(std::string_view key, int value) {
    if (JsonStore* store = Slot().Use()) store->Set(key, store::ToJson(value));
}

namespace {

// T picks the reader: a stored 3 reads as 3.0f through GetFloat, while a stored 2.5 makes
// FromJson<int> throw and GetInt gives `def`.
template <class T>
T Get(std::string_view key, const T& def) {
    const JsonStore* store = Slot().Use();
    const nlohmann::json* stored = store == nullptr ? nullptr : store->Find(key);
    if (stored == nullptr) return def;
    try {
        return store::FromJson<T>(*stored);
    } catch (const store::ShapeError& e) {
        Log::ErrorF("Preferences: \"", key, "\" in ", Preferences::kFileName, " has the wrong shape (", e.what(),
                    "); using the default");
        return def;
    }
}

}  // namespace

int Preferences::GetInt(std::string_view key, int def) { return Get<int>(key, def); }

void Preferences::SetFloat(std::string_view key, float value) {
    if (JsonStore* store = Slot().Use()) store->Set(key, store::ToJson(value));
}

float Preferences::GetFloat(std::string_view key, float def) { return Get<float>(key, def); }

void Preferences::SetString(std::string_view key, const std::string& value) {
    if (JsonStore* store = Slot().Use()) store->Set(key, store::ToJson(value));
}

std::string Preferences::GetString(std::string_view key, const std::string& def) {
    return Get<std::string>(key, def);
}

bool Preferences::Exists(std::string_view key) {
    const JsonStore* store = Slot().Use();
    return store != nullptr && store->Exists(key);
}

}  // namespace mi
