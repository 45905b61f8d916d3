#pragma once
// The "state" snapshot: one key per entry of the table in Snapshot.cpp. A provider that has
// nothing to say yet (its subsystem is not in the loaded scene) returns nullopt and its key
// is left out.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/driver/Command.h"

namespace mi::driver {

struct SnapshotKey {
    std::string key;
    std::function<std::optional<json>(Session&)> provider;
};

const std::vector<SnapshotKey>& SnapshotKeys();

json TakeSnapshot(Session& session, const std::vector<SnapshotKey>& keys);

}  // namespace mi::driver
