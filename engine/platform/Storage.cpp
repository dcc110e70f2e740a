/*
 * Reads and writes named files under one data folder, or in maps in memory when there is no
 * folder. A name must be made of plain parts; after that check a call takes either the memory path
 * or the disk path. On disk, Write replaces a file whole through a temporary and Append adds to it
 * in place, both after making the parent folder. Failures come back as a status or as false, and
 * Write refuses a held-back name before anything else. The memory side tracks folders as well as
 * files, so a file cannot stand where a folder is.
 */
#include "engine/platform/Storage.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <string_view>
#include <system_error>

#include "engine/runtime/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

bool IsPlainPart(std::string_view part) {
    // The length 2 is given because the second character is a NUL, which would otherwise end the
    // literal. A NUL in a name would cut the path short once it is passed on as a C string.
    return !part.empty() && part != "." && part != ".." &&
           part.find_first_of(std::string_view("\\\0", 2)) == std::string_view::npos;
}

// A plain name or a relative path of plain names ("data/USER_DATA.json"), so no caller can reach
// outside the data folder.
bool IsPlainName(const std::string& name) {
    std::string_view rest = name;
    for (;;) {
        std::size_t slash = rest.find('/');
        // Each part between slashes is checked by itself. "/etc", "a//b" and "a/" fail on an empty
        // part and "a/../b" on "..", while "data/USER_DATA.json" passes. Without a slash, substr
        // takes all that is left.
        if (!IsPlainPart(rest.substr(0, slash))) return false;
        if (slash == std::string_view::npos) return true;
        rest.remove_prefix(slash + 1);
    }
}

std::string NotPlainError(const std::string& name) {
    return "\"" + name + "\" is not a plain file name or a relative path of plain names";
}

// "data/USER_DATA.json" lies in "data"; a plain name in the data folder itself ("").
std::string FolderOf(const std::string& name) {
    std::size_t slash = name.rfind('/');
    return slash == std::string::npos ? std::string() : name.substr(0, slash);
}

// Reads errno as it is now, so call it before any other system call, close included, can change
// it.
std::string ErrnoMessage() {
    return std::error_code(errno, std::generic_category()).message();
}

// Opens a regular file for reading, non-blocking so a pipe planted in its place cannot hang the
// game, and gives its size. Ok with `fd` open, Missing, Unreadable (no regular file) or Failed
// with the reason; `fd` is -1 unless Ok.
ReadResult OpenForReading(const fs::path& path, int& fd, std::uintmax_t& size) {
    // Links are followed here, unlike in OpenRegularFile, so a linked regular file can be read.
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        // A default ReadResult stands for a missing file.
        if (errno == ENOENT) return {};
        // ENXIO is what opening a socket gives, so it speaks of what is in the file's place and
        // not of a passing failure.
        return {errno == ENXIO ? ReadResult::Status::Unreadable : ReadResult::Status::Failed,
                {},
                ErrnoMessage()};
    }
    ReadResult result{ReadResult::Status::Ok, {}, {}};
    struct stat info {};
    // Asks about the open descriptor and not the path, so the file checked is the very one that
    // will be read.
    if (::fstat(fd, &info) != 0) {
        result = {ReadResult::Status::Failed, {}, ErrnoMessage()};
    } else if (S_ISDIR(info.st_mode)) {
        result = {ReadResult::Status::Unreadable, {}, "it is a folder"};
    } else if (!S_ISREG(info.st_mode)) {
        result = {ReadResult::Status::Unreadable, {}, "it is not a regular file"};
    } else {
        size = static_cast<std::uintmax_t>(info.st_size);
        return result;
    }
    ::close(fd);
    // Callers close any descriptor that is not negative, so a closed one must not be handed back.
    fd = -1;
    return result;
}

fs::path HomeFolder() {
    const char* home = std::getenv("HOME");
    // A relative HOME would make the folder depend on where the game was started, so it is passed
    // over for the user's entry in the password database. With neither usable the result is empty.
    if (home && fs::path(home).is_absolute()) return home;
    const passwd* user = ::getpwuid(::getuid());
    if (user && user->pw_dir && fs::path(user->pw_dir).is_absolute()) return user->pw_dir;
    return {};
}

}  // namespace

KeepAsideResult KeepAsidePath(const fs::path& path) {
    std::error_code ignored;
    auto taken = [&](const fs::path& candidate) {
        // Looks at the link itself, so a link that points nowhere still counts as taking the name.
        return fs::exists(fs::symlink_status(candidate, ignored));
    };
    if (!taken(path)) return {{}, "there is no " + path.filename().string()};
    fs::path keptAs = path.string() + ".bad";
    // rename would silently replace an earlier kept copy, so a free name is sought first:
    // "prefs.json.bad", then "prefs.json.bad.1", "prefs.json.bad.2" and so on.
    for (int copy = 1; taken(keptAs); ++copy) {
        keptAs = path.string() + ".bad." + std::to_string(copy);
    }
    if (::rename(path.c_str(), keptAs.c_str()) != 0) return {{}, ErrnoMessage()};
    return {keptAs.string(), {}};
}

Storage::Storage(Log& log, fs::path folder) : log_(log), folder_(std::move(folder)) {}

fs::path Storage::DefaultFolder() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored, as the XDG base directory rules ask.
    if (dataHome && fs::path(dataHome).is_absolute()) return fs::path(dataHome) / "cannonball-cove";
    fs::path home = HomeFolder();
    if (home.empty()) return {};
    return home / ".local" / "share" / "cannonball-cove";
}

fs::path Storage::PathOf(const std::string& name) {
    if (inMemory() || !IsPlainName(name)) return {};
    // Whoever asks opens the file directly, so the folder has to be there first.
    std::string error;
    // A folder that cannot be made brings only a warning; the path is still returned, and opening
    // it will then fail for the caller.
    if (!EnsureFolderOf(name, error)) log_.Warning(error);
    return folder_ / name;
}

ReadResult Storage::Read(const std::string& name, std::size_t maxBytes) const {
    if (!IsPlainName(name)) return {ReadResult::Status::Unreadable, {}, NotPlainError(name)};
    if (inMemory()) {
        if (memoryFolders_.count(name) > 0)
            return {ReadResult::Status::Unreadable, {}, "it is a folder"};
        auto file = memoryFiles_.find(name);
        if (file == memoryFiles_.end()) return {};
        return {ReadResult::Status::Ok, file->second, {}};
    }

    int fd = -1;
    std::uintmax_t size = 0;
    ReadResult result = OpenForReading(folder_ / name, fd, size);
    if (result.ok()) {
        // The size is checked again while reading: the file may grow meanwhile.
        std::string tooLarge = "it holds more than " + std::to_string(maxBytes) + " bytes";
        // Refuses a file already too large before reading any of it, as the loop below runs only
        // while the result is ok.
        if (size > maxBytes) {
            result = {ReadResult::Status::Unreadable, {}, tooLarge};
        }
        char buffer[16384];
        try {
            while (result.ok()) {
                ssize_t count = ::read(fd, buffer, sizeof buffer);
                if (count < 0 && errno == EINTR) continue;
                if (count < 0) {
                    result = {ReadResult::Status::Failed, {}, ErrnoMessage()};
                    break;
                }
                if (count == 0) break;
                // The content never grows past maxBytes, so the subtraction cannot wrap. With
                // maxBytes 20000 and 16384 bytes read, 3616 more are allowed; a file of exactly
                // 20000 passes. Replacing the result also drops the part already read.
                if (static_cast<std::size_t>(count) > maxBytes - result.content.size()) {
                    result = {ReadResult::Status::Unreadable, {}, tooLarge};
                    break;
                }
                result.content.append(buffer, static_cast<std::size_t>(count));
            }
        } catch (const std::bad_alloc&) {
            // Failed and not Unreadable, because the file itself may be sound. Catching it here
            // also lets the descriptor be closed below.
            result = {ReadResult::Status::Failed, {}, "out of memory"};
        }
    }
    if (fd >= 0) ::close(fd);
    return result;
}

bool Storage::Write(const std::string& name, const std::string& content) {
    std::string error;
    // Refused without a warning here, but still counted among the failed writes.
    if (HeldBack(name)) {
        ++failedWrites_;
        return false;
    }
    if (!IsPlainName(name)) {
        error = NotPlainError(name);
    } else if (content.size() > kRecordMaxBytes) {
        // Checked before anything is opened, so an oversized record leaves the saved file
        // untouched.
        error = "it would hold " + std::to_string(content.size()) + " bytes, more than the " +
                std::to_string(kRecordMaxBytes) + " a record may; the last one saved stays";
    } else if (inMemory()) {
        if (PrepareMemoryFile(name, error)) {
            memoryFiles_[name] = content;
            return true;
        }
    } else if (EnsureFolderOf(name, error)) {
        if (WriteFileAtomically(folder_ / name, content, error)) {
            // Forgetting the last failure makes the next one be warned of again, even if its
            // reason is the same.
            writeFailures_.erase(name);
            return Changed();
        }
    }
    ++failedWrites_;
    WarnOfFailure("write", name, error);
    return false;
}

void Storage::WarnOfFailure(const std::string& what, const std::string& name,
                            const std::string& error) {
    // try_emplace stores the error only when the name has none yet. A repeat of the stored reason
    // is silent, so a save retried on a full disk warns once; a different reason replaces it and
    // is logged.
    auto [failure, first] = writeFailures_.try_emplace(name, error);
    if (!first && failure->second == error) return;
    failure->second = error;
    log_.Warning("cannot " + what + " " + name + ": " + error +
                 " (said once until the reason changes)");
}

int Storage::RemoveTemporariesOf(const std::string& name) {
    if (inMemory() || !IsPlainName(name)) return 0;
    // Temporaries are named after the last part alone and lie beside the file: for
    // "data/USER_DATA.json" the folder "data" is searched for ".USER_DATA.json.tmp-" and six more
    // characters.
    const std::string fileName = fs::path(name).filename().string();
    int removed = 0;
    std::error_code failure;
    fs::directory_iterator entry(folder_ / FolderOf(name), failure), end;
    // A folder that cannot be opened, or an error while stepping through it, ends the loop
    // quietly; what was removed until then still counts.
    for (; !failure && entry != end; entry.increment(failure)) {
        std::error_code ignored;
        if (!IsTemporaryOf(entry->path().filename().string(), fileName)) continue;
        // Links are not followed, nor removed: a temporary of ours is always a regular file.
        if (!entry->is_regular_file(ignored) || entry->is_symlink(ignored)) continue;
        if (fs::remove(entry->path(), ignored)) ++removed;
    }
    if (removed > 0) {
        log_.Info("removed " + std::to_string(removed) + " temporary file(s) of saves of " + name +
                  " cut short");
    }
    return removed;
}

bool Storage::Append(const std::string& name, const std::string& text) {
    std::string error;
    if (!IsPlainName(name)) {
        error = NotPlainError(name);
    } else if (inMemory()) {
        if (PrepareMemoryFile(name, error)) {
            memoryFiles_[name] += text;
            return true;
        }
    } else if (EnsureFolderOf(name, error)) {
        // Opened in place and created with access for the owner alone if missing. A link or pipe
        // under this name is refused with its reason in file.error.
        OpenedFile file = OpenRegularFile(folder_ / name, O_WRONLY | O_APPEND, 0600);
        if (file.ok()) {
            bool written = WriteAll(file.fd, text);
            // Taken before close, which may change errno.
            if (!written) error = ErrnoMessage();
            ::close(file.fd);
            if (written) return Changed();
        } else {
            error = file.error;
        }
    }
    log_.Warning("cannot append to " + name + ": " + error);
    return false;
}

bool Storage::Exists(const std::string& name) const {
    if (!IsPlainName(name)) return false;
    if (inMemory()) return memoryFiles_.count(name) > 0 || memoryFolders_.count(name) > 0;
    std::error_code ignored;
    // A link counts as existing even when its target is gone, while Size follows the link and
    // gives nothing for it.
    return fs::exists(fs::symlink_status(folder_ / name, ignored));
}

std::optional<std::uint64_t> Storage::Size(const std::string& name) const {
    if (!IsPlainName(name)) return std::nullopt;
    if (inMemory()) {
        auto file = memoryFiles_.find(name);
        if (file == memoryFiles_.end()) return std::nullopt;
        return file->second.size();
    }
    struct stat info {};
    // Folders and devices have no size here, just as a missing file has none.
    if (::stat((folder_ / name).c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return std::nullopt;
    }
    return static_cast<std::uint64_t>(info.st_size);
}

ReadResult Storage::ReadEnd(const std::string& name, std::size_t count) const {
    if (!IsPlainName(name)) return {ReadResult::Status::Unreadable, {}, NotPlainError(name)};
    if (inMemory()) {
        ReadResult whole = Read(name);
        if (whole.content.size() > count) whole.content.erase(0, whole.content.size() - count);
        return whole;
    }
    int fd = -1;
    std::uintmax_t size = 0;
    ReadResult result = OpenForReading(folder_ / name, fd, size);
    if (result.ok()) {
        // The last 300 bytes of 1000 start at 700; a file of 100 bytes is shorter than that and is
        // read from 0. Comparing first keeps the unsigned subtraction from wrapping.
        const std::uint64_t start = size > count ? size - count : 0;
        result.content.resize(static_cast<std::size_t>(size - start));
        std::size_t done = 0;
        while (done < result.content.size()) {
            // pread takes its own offset, so a short read simply goes on at start + done. Bytes
            // added to the file after its size was taken are not read.
            ssize_t got = ::pread(fd, result.content.data() + done, result.content.size() - done,
                                  static_cast<off_t>(start + done));
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) {
                result = {ReadResult::Status::Unreadable, {}, ErrnoMessage()};
                break;
            }
            // The file shrank while it was read: what is there is its end.
            if (got == 0) {
                result.content.resize(done);
                break;
            }
            done += static_cast<std::size_t>(got);
        }
    }
    if (fd >= 0) ::close(fd);
    return result;
}

bool Storage::Rename(const std::string& from, const std::string& to) {
    std::string error;
    if (!IsPlainName(from)) {
        error = NotPlainError(from);
    } else if (!IsPlainName(to)) {
        error = NotPlainError(to);
    } else if (inMemory()) {
        if (memoryFiles_.count(from) == 0) {
            error = "there is no " + from;
        } else if (PrepareMemoryFile(to, error)) {
            memoryFiles_[to] = std::move(memoryFiles_[from]);
            memoryFiles_.erase(from);
            return true;
        }
    } else if (EnsureFolderOf(to, error)) {
        if (::rename((folder_ / from).c_str(), (folder_ / to).c_str()) == 0) {
            // The target now holds a good file, so an earlier failure under that name is
            // forgotten.
            writeFailures_.erase(to);
            return true;
        }
        error = ErrnoMessage();
    }
    // Filed under the target's name, where Write files its failures too.
    WarnOfFailure("rename " + from + " to", to, error);
    return false;
}

bool Storage::Remove(const std::string& name) {
    std::string error;
    if (!IsPlainName(name)) {
        error = NotPlainError(name);
    } else if (inMemory()) {
        if (memoryFolders_.count(name) == 0) {
            // Erasing a name that is not there does nothing, so a missing file is a success in
            // memory as well.
            memoryFiles_.erase(name);
            return true;
        }
        error = "it is a folder";
    } else {
        std::error_code failure;
        // fs::remove would delete an empty folder, so folders are turned away first. A link to a
        // folder is not one by this test, and only the link is removed.
        if (fs::is_directory(fs::symlink_status(folder_ / name, failure))) {
            error = "it is a folder";
        } else {
            fs::remove(folder_ / name, failure);  // a missing file is no failure
            if (!failure) return Changed();
            error = failure.message();
        }
    }
    log_.Warning("cannot remove " + name + ": " + error);
    return false;
}

KeepAsideResult Storage::KeepAside(const std::string& name) {
    if (!IsPlainName(name)) return {{}, NotPlainError(name)};
    if (!inMemory()) {
        KeepAsideResult moved = KeepAsidePath(folder_ / name);
        // Said as the caller named the file: relative to the data folder.
        if (moved.ok()) {
            moved.keptAs = fs::path(moved.keptAs).lexically_relative(folder_).string();
            Changed();
        }
        return moved;
    }
    // Exists covers files and folders, so a whole folder in memory can be kept aside too.
    if (!Exists(name)) return {{}, "there is no " + name};
    std::string keptAs = name + ".bad";
    for (int copy = 1; Exists(keptAs); ++copy) {
        keptAs = name + ".bad." + std::to_string(copy);
    }
    MoveInMemory(name, keptAs);
    return {keptAs, {}};
}

// Tells the listener, if one is set. It returns true so that a successful call can end with
// "return Changed()".
bool Storage::Changed() const {
    if (changed_) changed_();
    return true;
}

bool Storage::EnsureFolderOf(const std::string& name, std::string& error) const {
    std::error_code failure;
    // A folder that is already there is no error, but the call then returns false; that is why the
    // error code is tested and not the result. The data folder is made separately so its failure
    // gets its own message.
    fs::create_directories(folder_, failure);
    if (failure) {
        error = "cannot create the data folder " + folder_.string() + ": " + failure.message();
        return false;
    }
    std::string folder = FolderOf(name);
    if (folder.empty()) return true;
    fs::create_directories(folder_ / folder, failure);
    if (!failure) return true;
    error = "cannot create the folder " + folder + " in the data folder: " + failure.message();
    return false;
}

bool Storage::PrepareMemoryFile(const std::string& name, std::string& error) {
    if (memoryFolders_.count(name) > 0) {
        error = "it is a folder";
        return false;
    }
    // Walks up the parents: "a/b/c" gives "a/b", then "a", then "". All of them are checked before
    // the next loop adds any, so a refused name leaves no folders behind.
    for (std::string folder = FolderOf(name); !folder.empty(); folder = FolderOf(folder)) {
        if (memoryFiles_.count(folder) > 0) {
            error = folder + " is a file, not a folder";
            return false;
        }
    }
    for (std::string folder = FolderOf(name); !folder.empty(); folder = FolderOf(folder)) {
        memoryFolders_.insert(folder);
    }
    return true;
}

void Storage::MoveInMemory(const std::string& from, const std::string& to) {
    // The slash keeps names that merely begin alike out: moving "data" takes "data/USER_DATA.json"
    // along but not "database.json".
    std::string inside = from + "/";
    auto moves = [&](const std::string& key) { return key == from || key.rfind(inside, 0) == 0; };
    auto movedName = [&](const std::string& key) { return to + key.substr(from.size()); };

    // Moved entries wait in a map of their own, so the loop cannot meet them again under their new
    // names. Moving "data" to "data.bad" turns "data/USER_DATA.json" into
    // "data.bad/USER_DATA.json".
    std::map<std::string, std::string> files;
    for (auto file = memoryFiles_.begin(); file != memoryFiles_.end();) {
        if (!moves(file->first)) {
            ++file;
            continue;
        }
        files[movedName(file->first)] = std::move(file->second);
        file = memoryFiles_.erase(file);
    }
    // merge does not overwrite a key that is already there; the target has to be free, which
    // KeepAside makes sure of.
    memoryFiles_.merge(files);

    // Folders move by the same rule, or the old name would still count as a folder and block a new
    // file there.
    std::set<std::string> folders;
    for (auto folder = memoryFolders_.begin(); folder != memoryFolders_.end();) {
        if (!moves(*folder)) {
            ++folder;
            continue;
        }
        folders.insert(movedName(*folder));
        folder = memoryFolders_.erase(folder);
    }
    memoryFolders_.merge(folders);
}

}  // namespace engine
