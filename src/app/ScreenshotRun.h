#pragma once
// --screenshot: a fixed number of frames as fast as they run, then the last one as a PNG.

#include <string>

namespace mi {

class Application;

// Frames of 1/60 s each, then the picture written and the game quit as a player would.
// Returns the process exit code: 1 when the picture could not be written.
int RunScreenshot(Application& app, int frames, const std::string& path);

}  // namespace mi
