#pragma once
// The analytics service as the game sees it: every step of play is reported as one fixed
// text. There is no network sink here: each event is appended as one JSON line,
//   {"time":"2026-12-23T10:15:00.123Z","session":"9f2c...","text":"[УИ] Открыт раздел меню: Прокачка"}
// to "analytics.jsonl" in the data folder, which is only ever appended to, so a file kept
// over many launches reads as the history of the device; past kMaxFileBytes it becomes
// "analytics.jsonl.1" (replacing the older one) and a new file begins. A symbolic link under
// the name is never written through (AppendFile.h). The events of the running launch are
// also kept in memory, in order, for the driver's snapshot and the tests.
//
// Reporting never gets in the way of play: with no file open (tests of pure logic) the
// event is only kept in memory, and an append that fails is logged once a launch and the
// game goes on.

#include <string>
#include <string_view>
#include <vector>

namespace mi {

class Analytics {
public:
    static constexpr std::string_view kFileName = "analytics.jsonl";
    static constexpr long kMaxFileBytes = 4 * 1024 * 1024;

    // A new session: a fresh session id, the events of the previous launch forgotten, and
    // the events appended to dataFolder/fileName (a settings value) from now on.
    static void Open(const std::string& dataFolder, std::string_view fileName = kFileName);
    // Stops appending; the events stay readable until the next Open.
    static void Close();
    static bool IsOpen();

    static void ReportEvent(std::string_view text);

    // Every text reported since Open (or since the process started, when never opened).
    static const std::vector<std::string>& Events();
    static const std::string& SessionId();
};

}  // namespace mi
