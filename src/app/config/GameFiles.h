#pragma once
// The files the game writes in its data folder, by name.

#include <string>
#include <vector>

namespace mi {

// Every file the game writes in the data folder, the analytics events aside: the analytics
// sink may name none of them (nor their backups, older copies and temporaries), and the
// temporaries a kill leaves of any of them are cleared at start.
const std::vector<std::string>& GameFileNames();

}  // namespace mi
