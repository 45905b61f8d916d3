/*
 * Gathers the names of the data folder's files, partly from constants that other headers own, into
 * one list that is built on the first call and then shared.
 */
#include "app/config/GameFiles.h"

#include "data/ExcelBehavior.h"
#include "platform/notify/LocalNotifier.h"
#include "platform/sdl/ArtCache.h"
#include "platform/store/Preferences.h"
#include "platform/store/SaveStore.h"

namespace mi {

const std::vector<std::string>& GameFileNames() {
    static const std::vector<std::string> names = {
        std::string(SaveStore::kFileName), std::string(Preferences::kFileName), "log.txt", "Data.xml",
        ExcelList::translatelist,          LocalNotifier::kFileName,            sdl::kArtCacheFile,
    };
    return names;
}

}  // namespace mi
