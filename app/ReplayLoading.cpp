/*
 * Reads a replay file and prepares what is needed to play it back. LoadReplay checks the file, has
 * ReplayFile parse it, turns the header's session into Options through SessionOf, and writes the
 * recorded starting files into a fresh temporary folder. The LoadedReplay it returns owns that
 * folder and removes it in its destructor. Each failure returns null with the reason in `error`,
 * and the folder is made only after the replay and its session have been accepted.
 */
#include "app/ReplayLoading.h"

#include <stdlib.h>

#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/platform/Storage.h"
#include "engine/runtime/BuildVersion.h"
#include "engine/runtime/Log.h"
#include "game/core/GameData.h"

namespace app {

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// The largest window side a replay may ask for, as on the command line.
constexpr int kLargestWindowSide = 16384;

// A missing key is fine and leaves the default in `value`. Only a value of another type fails, and
// null counts as one.
bool BoolField(const Json& session, const char* key, bool& value, std::string& error) {
    auto field = session.find(key);
    if (field == session.end()) return true;
    if (!field->is_boolean()) {
        error = std::string("the replay's session has a ") + key + " that is not true or false";
        return false;
    }
    value = field->get<bool>();
    return true;
}

// How the recorded session was started, from the header the recorder wrote.
std::optional<Options> SessionOf(const Json& header, std::string& error) {
    Options session;
    session.seed = static_cast<std::uint32_t>(header["seed"].get<std::uint64_t>());
    auto found = header.find("session");
    // Without a session record, the seed is all that is taken over and the other options keep
    // their defaults.
    if (found == header.end()) return session;
    const Json& fields = *found;
    if (!fields.is_object()) {
        error = "the replay's session is not a record";
        return std::nullopt;
    }
    // Stops at the first bad field, so `error` names that one. The keys must match those
    // SessionHeader writes.
    if (!BoolField(fields, "online", session.online, error) ||
        !BoolField(fields, "tester", session.tester, error) ||
        !BoolField(fields, "debug_console", session.debugConsole, error) ||
        !BoolField(fields, "showcase", session.showcase, error) ||
        !BoolField(fields, "headless", session.headless, error)) {
        return std::nullopt;
    }
    if (auto cohort = fields.find("cohort"); cohort != fields.end()) {
        if (!cohort->is_string() || cohort->get_ref<const std::string&>().size() > 256) {
            error = "the replay's cohort is not a short text";
            return std::nullopt;
        }
        session.cohort = cohort->get<std::string>();
    }
    // SessionHeader writes null when no --level was given, so null means the same as a missing
    // key.
    if (auto level = fields.find("level"); level != fields.end() && !level->is_null()) {
        // The range is checked on 64 bits before the value is narrowed to int. Narrowed first,
        // 4294967297 could turn into 1 and pass.
        if (!level->is_number_integer() || level->get<std::int64_t>() < 1 ||
            level->get<std::int64_t>() > game::GameData::kHighestLevel) {
            error = "the replay's level is not one from 1 to " +
                    std::to_string(game::GameData::kHighestLevel);
            return std::nullopt;
        }
        session.level = level->get<int>();
    }
    if (auto window = fields.find("window"); window != fields.end()) {
        auto side = [](const Json& value) {
            return value.is_number_integer() && value.get<std::int64_t>() >= 1 &&
                   value.get<std::int64_t>() <= kLargestWindowSide;
        };
        // The order matters: the elements may be indexed only once this is known to be an array of
        // exactly two.
        if (!window->is_array() || window->size() != 2 || !side((*window)[0]) ||
            !side((*window)[1])) {
            error = "the replay's window is not a size from 1 to " +
                    std::to_string(kLargestWindowSide) + " a side";
            return std::nullopt;
        }
        session.window = {(*window)[0].get<int>(), (*window)[1].get<int>()};
    }
    return session;
}

// A fresh folder of our own in the temporary folder.
std::optional<fs::path> MakeFreshFolder(std::string& error) {
    std::error_code failed;
    fs::path base = fs::temp_directory_path(failed);
    if (failed) base = "/tmp";
    std::string pattern = (base / "cove-replay-XXXXXX").string();
    // mkdtemp replaces the six X in `pattern` in place and creates the folder under that name, so
    // two playbacks at once get separate folders. The text must be writable and is the result
    // afterwards.
    if (!mkdtemp(pattern.data())) {
        error = "cannot make a data folder for the replay in " + base.string();
        return std::nullopt;
    }
    return fs::path(pattern);
}

}  // namespace

LoadedReplay::~LoadedReplay() {
    std::error_code ignored;
    // The error_code form is used because a destructor must not throw. If the removal fails, what
    // is left stays in the temporary folder.
    fs::remove_all(folder_, ignored);
}

std::unique_ptr<LoadedReplay> LoadReplay(const fs::path& file, std::string& error) {
    const std::string named = "the replay " + file.string();
    std::error_code failed;
    // status follows links, so a link to a replay works. Anything but a regular file is refused
    // before it is opened, since opening a pipe could wait forever.
    const fs::file_status status = fs::status(file, failed);
    if (failed || !fs::is_regular_file(status)) {
        error = named + (failed || !fs::exists(status) ? " does not exist" : " is not a file");
        return nullptr;
    }
    // The size is checked before reading because the whole file is held in memory below.
    const std::uintmax_t size = fs::file_size(file, failed);
    if (failed || size > engine::ReplayFile::kMostBytes) {
        error = named + " is larger than a replay can be";
        return nullptr;
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in) {
        error = "cannot read " + named;
        return nullptr;
    }
    engine::ReplayRead read = engine::ReplayFile::Read(text.str(), engine::BuildVersion());
    if (!read.replay) {
        error = named + ": " + read.error;
        return nullptr;
    }
    std::optional<Options> session = SessionOf(read.replay->header, error);
    if (!session) {
        error = named + ": " + error;
        return nullptr;
    }
    std::optional<fs::path> folder = MakeFreshFolder(error);
    if (!folder) return nullptr;
    session->dataFolder = *folder;
    // From here `loaded` owns the folder. If a file is refused in the loop below, returning null
    // destroys `loaded` and removes the partly filled folder with it.
    auto loaded = std::make_unique<LoadedReplay>(std::move(*read.replay), *session, *folder);
    engine::Log log;
    log.SetEcho(false);
    engine::Storage storage(log, *folder);
    // A replay without files is valid: the session then starts from an empty data folder.
    auto files = loaded->replay().header.find("files");
    if (files == loaded->replay().header.end()) return loaded;
    for (const auto& [name, content] : files->items()) {
        // Only plain names inside the folder: Storage refuses any other.
        if (!storage.Write(name, content.get<std::string>())) {
            error = named + ": its file \"" + engine::ReplayFile::Shown(name) +
                    "\" has no place in a data folder";
            return nullptr;
        }
    }
    return loaded;
}

}  // namespace app
