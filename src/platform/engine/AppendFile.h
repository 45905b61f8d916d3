#pragma once
// Opening the files the game only ever appends to (log.txt, analytics.jsonl); it lives with
// the engine because the log is one of them. They sit in the data folder, where anyone may
// have put a symbolic link in their place: appending through it would write into whatever
// file it points to, a save or a file outside the game. So a link is never followed: it is
// removed (the file it points to is left alone) and a new file begun under the name, as the
// files written whole replace a link by renaming over it.

#include <string>

namespace mi {

struct AppendFile {
    int fd = -1;          // open for reading and appending; -1 when it could not be opened
    std::string error;    // why, when fd is -1
    bool replacedLink = false;  // a symbolic link stood under the name and was removed
};

// Opens `path` (made 0644 when missing) for appending. Anything but a regular file under
// the name (a folder, a pipe, a device) fails without being opened for writing, and without
// waiting for a reader.
AppendFile OpenAppendFile(const std::string& path);

// Whether the file's last byte is something other than a line end (a write cut short by a
// kill, or another writer); false for an empty file.
bool EndsMidLine(int fd);

}  // namespace mi
