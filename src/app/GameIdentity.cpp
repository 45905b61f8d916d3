/*
 * Joins the game's name and the build's MI_VERSION into the user agent.
 */
#include "app/GameIdentity.h"

namespace mi::identity {

std::string_view Version() { return MI_VERSION; }

std::string UserAgent() { return std::string(kName) + "/" + std::string(Version()); }

}  // namespace mi::identity
