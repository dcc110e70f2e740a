#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

namespace engine {

// The one way the game opens a file it writes (the log, analytics, the profile, settings, the
// store, screenshots, the data folder's lock). A file is either replaced whole through a fresh
// temporary (WriteFileAtomically) or opened in place (OpenRegularFile); in place, no link is
// followed and no pipe or device is opened, so a planted name cannot send our bytes elsewhere.

// What OpenRegularFile found.
struct OpenedFile {
    // -1 unless the file is open.
    int fd = -1;
    // Something other than a regular file (a link, a pipe, a folder, a device) is in its place.
    bool notAFile = false;
    std::string error;

    bool ok() const { return fd >= 0; }
};

// Opens the regular file at `path` with `access` (O_WRONLY | O_APPEND, O_RDWR, ...), creating it
// with `mode` when it is missing.
OpenedFile OpenRegularFile(const std::filesystem::path& path, int access, mode_t mode);

// Writes every byte, through interruptions; false with errno set when the write fails.
bool WriteAll(int fd, const std::string& bytes);

// Replaces a file in one step through a temporary beside it (flushed, then renamed over the
// path), so a crash leaves the old file or the new one and never a mix; whatever is in the
// path's place (a link, a pipe) is replaced, never written through. The new file gets `mode`
// (records are the player's own; screenshots are for sharing). Says why it failed.
bool WriteFileAtomically(const std::filesystem::path& path, const std::string& content,
                         std::string& error, mode_t mode = 0600);

// Whether a file name is one of the temporaries WriteFileAtomically makes for `ownName`:
// ".OWNNAME.tmp-XXXXXX".
bool IsTemporaryOf(const std::string& fileName, const std::string& ownName);
// Whether a file name is one of the temporaries WriteFileAtomically makes for any file.
bool IsTemporaryName(const std::string& fileName);

}  // namespace engine
