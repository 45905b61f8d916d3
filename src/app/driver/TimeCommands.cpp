// The start-up and time side of the driver: the element table loaded this launch.

#include "app/driver/Command.h"
#include "app/driver/Snapshot.h"
#include "data/GameData.h"

namespace mi::driver {

// Every record of the element table, in load order.
std::optional<json> SnapGameData(Session&) {
    json list = json::array();
    for (const ElementInfo& e : GameData::elements) {
        list.push_back({{"id", e.id}, {"reputationScores", e.reputationScores}, {"description", e.description}});
    }
    return list;
}

}  // namespace mi::driver
