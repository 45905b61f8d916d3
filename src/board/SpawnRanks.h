#pragma once
// What the board asks of the upgrade shop: the spawn rank is an upgrade level bought there
// (it lives with the other levels, never as a copy of its own), the rank of each new
// element may be raised by another upgrade, and the gift period follows the gift upgrade's
// level. The shop implements this; the board holds it through an InterfaceRef.

#include <cstdint>

namespace mi {

class SpawnRanks {
public:
    // The rank generation places: the spawn-rank upgrade's level.
    virtual int32_t SpawnRank() const = 0;
    // The level the spawn rank lives in, set by the load; logs and changes nothing when the
    // shop has no such level.
    virtual void SetSpawnRank(int32_t rank) = 0;
    // The spawn rank's price and labels again, after the load has set its level.
    virtual void RepriceSpawnRank() = 0;
    // The rank of the next generated element, given the spawn rank and the number of ranks.
    virtual int32_t RankForNextElement(int32_t spawnRank, int32_t rankCount) const = 0;
    // The gift-probability upgrade's level (a gift period out of its bounds at load follows it).
    virtual int32_t GiftLevel() const = 0;

protected:
    ~SpawnRanks() = default;
};

}  // namespace mi
