#pragma once
// The automation protocol: one JSON object per line in, exactly one JSON object per line
// out, in order. Every reply carries "ok"; a refused request also carries "error", and the
// driver keeps answering. Blank lines are skipped without a reply.

#include <istream>
#include <string>
#include <string_view>
#include <vector>

#include "app/driver/Command.h"

namespace mi::driver {

class Driver {
public:
    Driver(Session& session, std::vector<Command> commands);

    // The reply to one request line, without the newline.
    std::string Handle(std::string_view line);
    json HandleRequest(const json& request);
    bool finished() const { return session_.quit; }

private:
    const Command* FindCommand(std::string_view name) const;

    Session& session_;
    std::vector<Command> commands_;
};

// Every command the game answers (Commands.cpp).
const std::vector<Command>& DriverCommands();

// Moves the process's stdout out of reach: the returned descriptor is the only way to the
// original stdout, and descriptor 1 becomes a copy of stderr, so no library can put a stray
// line between replies. -1 if the descriptors could not be set up.
int TakeOverStdout();

// Answers lines from `in` on descriptor `out` until "quit" or the end of input (which quits
// as a player would too). Returns the process exit code.
int RunDriver(Application& app, std::istream& in, int out);

}  // namespace mi::driver
