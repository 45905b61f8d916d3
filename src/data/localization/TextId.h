#pragma once
// How code names a text a player reads: TextId("BUTTON_MENU") instead of a bare string.
// It changes nothing at run time; it is the mark by which the localization test finds
// every id the code uses (the literal inside TextId("...") in any file under src/) and
// checks that each offered language has it, with the same placeholders. An id built at
// run time ("ELEMENT" + rank) cannot be found that way; its family is checked by a test
// of its own.

namespace mi {

constexpr const char* TextId(const char* id) { return id; }

}  // namespace mi
