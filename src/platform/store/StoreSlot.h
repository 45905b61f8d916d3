#pragma once
// What SaveStore and Preferences share: at most one open JsonStore, opened on the data
// folder, flushed at most once a frame, and a single error line when the game touches it
// while nothing is open (tests of pure logic run that way on purpose).

#include <memory>
#include <string>
#include <string_view>

#include "platform/store/JsonStore.h"

namespace mi::store {

class StoreSlot {
public:
    StoreSlot(std::string_view facade, std::string_view fileName) : facade_(facade), fileName_(fileName) {}

    // Opens fileName in `folder`, creating the folder if needed; an open store is closed
    // (flushed) first. False when the folder cannot be made: the store still opens, in
    // memory, and every write attempt says why it failed.
    bool Open(const std::string& folder);
    // Writes what is pending, then lets go of the store. False when that last write failed.
    bool Close();
    // Lets go of the store without writing: what a crash leaves on disk.
    void Abandon();
    bool Flush();
    // The end-of-frame write. After a failed write it waits a growing number of frames
    // (up to about half a minute) before trying again, so a full disk does not cost a
    // write attempt and an error line every frame. Flush still tries at once.
    void FlushIfDirty();
    bool IsOpen() const { return store_ != nullptr; }
    int WriteCount() const { return store_ ? store_->WriteCount() : 0; }

    // The open store, or null after the first error line of this closed stretch.
    JsonStore* Use();

private:
    void NoteFlush(bool ok);

    std::string facade_;
    std::string fileName_;
    std::unique_ptr<JsonStore> store_;
    bool warnedClosed_ = false;
    int framesToWait_ = 0;
    int backoff_ = 0;
};

}  // namespace mi::store
