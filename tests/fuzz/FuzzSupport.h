#pragma once
// What every fuzz target shares: the bytes as a string, the log kept quiet (its error lines
// are capped, so a long run does not grow), and a check that ends the run with a message
// the crash report shows.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/engine/Log.h"

namespace mi::fuzz {

inline std::string Bytes(const uint8_t* data, size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }

inline void QuietLog() { Log::SetQuiet(true); }

// A property the code promises broke: a crash with this message, which libFuzzer records.
inline void Require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "fuzz property broken: %s\n", what);
    std::abort();
}

}  // namespace mi::fuzz
