/*
 * Owns at most one JsonStore and decides when it is written. Open replaces the store and clears
 * the retry state, Use hands it to the facades, and both flush calls report their result to
 * NoteFlush, which sets how many frames FlushIfDirty skips after a failure.
 */
#include "platform/store/StoreSlot.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/engine/Log.h"

namespace mi::store {
namespace {
// Counted in FlushIfDirty calls. Repeated failures wait 30, 60, 120, 240, 480, 960 and then 1800
// frames, where the cap replaces 1920.
constexpr int kFirstBackoffFrames = 30;
constexpr int kMaxBackoffFrames = 1800;
}  // namespace

bool StoreSlot::Open(const std::string& folder) {
    if (store_) {
        Log::InfoF(facade_, ": reopening on ", folder, "; writing the open store first");
        Close();
    }
    bool ok = true;
    if (folder.empty()) {
        Log::ErrorF(facade_, ": no data folder given; using the current folder");
        ok = false;
    } else {
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        if (ec) {
            Log::ErrorF(facade_, ": cannot create the data folder ", folder, ": ", ec.message());
            ok = false;
        }
    }
    store_ = std::make_unique<JsonStore>(folder.empty() ? "." : folder, fileName_);
    warnedClosed_ = false;
    framesToWait_ = 0;
    backoff_ = 0;
    return ok;
}

bool StoreSlot::Close() {
    if (!store_) return true;
    // Skips NoteFlush because the store goes away whatever the result, and Open resets the retry
    // counters.
    const bool ok = store_->Flush();
    store_.reset();
    return ok;
}

void StoreSlot::Abandon() { store_.reset(); }

void StoreSlot::NoteFlush(bool ok) {
    if (ok) {
        if (backoff_ > 0) Log::InfoF(facade_, ": saving works again");
        backoff_ = 0;
        framesToWait_ = 0;
    } else {
        backoff_ = backoff_ == 0 ? kFirstBackoffFrames : std::min(backoff_ * 2, kMaxBackoffFrames);
        framesToWait_ = backoff_;
    }
}

bool StoreSlot::Flush() {
    if (!store_) return false;
    if (!store_->Dirty()) return true;
    const bool ok = store_->Flush();
    NoteFlush(ok);
    return ok;
}

void StoreSlot::FlushIfDirty() {
    if (!store_ || !store_->Dirty()) return;
    // After the first failure the next 30 calls with a dirty store only count down; the 31st tries
    // to write.
    if (framesToWait_ > 0) {
        --framesToWait_;
        return;
    }
    NoteFlush(store_->Flush());
}

JsonStore* StoreSlot::Use() {
    if (store_) return store_.get();
    if (!warnedClosed_) {
        // Set before logging and cleared only by Open, so many calls in one closed stretch give a
        // single line.
        warnedClosed_ = true;
        Log::ErrorF(facade_, ": used while no store is open; nothing is saved and every load gives its default");
    }
    return nullptr;
}

}  // namespace mi::store
