/*
 * Scans text once from left to right, with ReadPlaceholder deciding at each '{' whether a numbered
 * placeholder starts there. FormatText and Placeholders share that test, so they agree on what
 * counts as one.
 */
#include "data/localization/TextFormat.h"

#include <cctype>

namespace mi {
namespace {

// The placeholder that starts at `open` (a '{'): its number and the index after its '}'.
bool ReadPlaceholder(std::string_view text, size_t open, int& number, size_t& end) {
    size_t i = open + 1;
    int value = 0;
    size_t digits = 0;
    // Six digits at most keep the value within int; a seventh is left unread, fails the '}' test
    // and makes the whole thing plain text.
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) && digits < 6) {
        value = value * 10 + (text[i] - '0');
        ++i;
        ++digits;
    }
    if (digits == 0 || i >= text.size() || text[i] != '}') return false;
    number = value;
    end = i + 1;
    return true;
}

}  // namespace

std::string FormatText(std::string_view pattern, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(pattern.size());
    size_t i = 0;
    while (i < pattern.size()) {
        int number = 0;
        size_t end = 0;
        // With the single argument "Gem", "{0} x{1}" becomes "Gem x{1}". Inserted arguments are
        // not scanned again.
        if (pattern[i] == '{' && ReadPlaceholder(pattern, i, number, end) && static_cast<size_t>(number) < args.size()) {
            out += args[static_cast<size_t>(number)];
            i = end;
        } else {
            out += pattern[i++];
        }
    }
    return out;
}

std::set<int> Placeholders(std::string_view text) {
    std::set<int> found;
    for (size_t i = 0; i < text.size(); ++i) {
        int number = 0;
        size_t end = 0;
        if (text[i] == '{' && ReadPlaceholder(text, i, number, end)) {
            found.insert(number);
            // One short of end, because the loop's ++i adds the last step.
            i = end - 1;
        }
    }
    return found;
}

}  // namespace mi
