#pragma once
// Watches every settings table a reader goes through while it lives, for the tests that hold
// the tables and the shipped files together: which rows no section read gave a value for
// (a key the table has and the file lacks), and which defaults fail their own bound (a
// default the game would refuse if a file gave it). Nothing watches in the game itself.
//
//   SettingsAudit audit;
//   ReadGameSettings(shipped, "settings.json");
//   EXPECT_EQ(audit.UnusedKeys(), std::vector<std::string>{});

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace mi {

class SettingsAudit {
public:
    SettingsAudit();
    ~SettingsAudit();
    SettingsAudit(const SettingsAudit&) = delete;
    SettingsAudit& operator=(const SettingsAudit&) = delete;

    // The audit watching now, or null (the game: then the tables do nothing more than read).
    static SettingsAudit* Active();

    // The path of each row absent from every section it was read for ("settings.json.timeUrl"),
    // as it was first asked for, in the order first asked.
    std::vector<std::string> UnusedKeys() const;
    // "main_scene.json.board.columns: 0 lies outside 1 to 20" for each default its bound refuses.
    const std::vector<std::string>& BadDefaults() const { return badDefaults_; }

    // Called by the tables for each row they read.
    void NoteRow(const void* row, std::string_view path, std::string_view key, bool present);
    void NoteBadDefault(std::string line) { badDefaults_.push_back(std::move(line)); }

private:
    struct Seen {
        std::string path;
        bool present = false;
    };
    std::map<const void*, Seen> rows_;
    std::vector<const void*> order_;
    std::vector<std::string> badDefaults_;
    SettingsAudit* outer_;
};

}  // namespace mi
