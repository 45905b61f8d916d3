/*
 * Stamps recorded audio calls with the current frame and lets a test read the log through a
 * temporary file. A capture redirects the log when built, rereads the whole file on each request,
 * and detaches the log before deleting the file.
 */
#include "SoundTestSupport.h"

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <fstream>

#include "platform/engine/Time.h"

namespace mi::testing_sound {

int RecordingBackend::Frame() { return Time::frameCount; }

LogCapture::LogCapture() {
    static std::atomic<int> serial{0};
    // Tests run as parallel processes: the process id keeps their files apart.
    path_ = ::testing::TempDir() + "sound_log_" + std::to_string(::getpid()) + "_" + std::to_string(serial++) + ".txt";
    // Process ids get reused, so a leftover file of the same name is removed first.
    std::remove(path_.c_str());
    Log::SetFile(path_);
}

LogCapture::~LogCapture() {
    Log::SetFile("");
    std::remove(path_.c_str());
}

std::vector<std::string> LogCapture::Lines() const {
    std::ifstream in(path_);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace mi::testing_sound
