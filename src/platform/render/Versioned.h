#pragma once
// A change counter for presentational state. Every setter of something visible bumps it
// only when the value really changes, so a backend that remembers the last version it drew
// (a rendered text texture, a tinted sprite) redoes the work only when it must.

#include <cstdint>

namespace mi {

class Versioned {
public:
    // Starts at 1, so a backend cache holding 0 has never seen this state.
    uint64_t version() const { return version_; }

protected:
    template <class T, class U>
    bool Change(T& field, const U& value) {
        if (field == value) return false;
        field = value;
        ++version_;
        return true;
    }
    void MarkChanged() { ++version_; }

private:
    uint64_t version_ = 1;
};

}  // namespace mi
