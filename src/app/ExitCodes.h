#pragma once
// What the process's exit code tells whoever started it (README lists them too).

namespace mi::exitcode {

inline constexpr int kOk = 0;
// Something the run needed did not work: the last save could not be written, the data folder
// cannot be used, --reset could not move the old save, no window opened, a screenshot could
// not be written. The log says which.
inline constexpr int kFailed = 1;
// Another merge-idle already runs on the same data folder.
inline constexpr int kFolderBusy = 2;
// A flag was refused (sysexits' EX_USAGE): CLI11's message on stderr says why.
inline constexpr int kUsage = 64;
// The game's own files (assets) are not where it looked (sysexits' EX_NOINPUT).
inline constexpr int kNoAssets = 66;

}  // namespace mi::exitcode
