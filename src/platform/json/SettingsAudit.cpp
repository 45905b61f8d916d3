/*
 * Records, by the address of each table row, whether any section read had its key, and chains live
 * audits so that the newest one is active.
 */
#include "platform/json/SettingsAudit.h"

#include "platform/json/JsonVoice.h"

namespace mi {
namespace {

SettingsAudit* active = nullptr;

}  // namespace

SettingsAudit::SettingsAudit() : outer_(active) { active = this; }

// Nested audits must end in reverse order, or `active` would be left pointing at the wrong one.
SettingsAudit::~SettingsAudit() { active = outer_; }

SettingsAudit* SettingsAudit::Active() { return active; }

void SettingsAudit::NoteRow(const void* row, std::string_view path, std::string_view key, bool present) {
    auto [it, added] = rows_.try_emplace(row);
    if (added) {
        it->second.path = JoinPath(path, key);
        order_.push_back(row);
    }
    // Once true it stays true: a key found in one of three list items counts as used.
    it->second.present = it->second.present || present;
}

std::vector<std::string> SettingsAudit::UnusedKeys() const {
    std::vector<std::string> unused;
    for (const void* row : order_) {
        const Seen& seen = rows_.at(row);
        if (!seen.present) unused.push_back(seen.path);
    }
    return unused;
}

}  // namespace mi
