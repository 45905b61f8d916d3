#pragma once
// Everything one run of the executable does, from the command line to the exit code.

namespace mi {

int RunMergeIdle(int argc, const char* const* argv);

}  // namespace mi
