#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/JsonRecord.h"
#include "engine/platform/Storage.h"

namespace engine {
class AudioListener;
class Settings;
}  // namespace engine

namespace Torvin {

// What Load found in a record's file.
template <class T>
struct LoadedRecord {
    // None when there is no file, or nothing in it could be used.
    std::optional<T> record;
    // What was wrong with the file; empty when it was sound. A file with some bad members still
    // gives a record, with the defaults in their place.
    std::string problem;
    // The members the record does not know (a newer game's), to be stored again with it.
    nlohmann::json others = nlohmann::json::object();
    // The file is there but could not be read this time (no memory, an I/O error, no
    // permission): it may be sound, so it must be left as it is. `problem` says why.
    bool readFailed = false;
};

// Plain records as JSON files in the data folder, one file per key. A record type names its
// members with a static VisitMembers(record, visit) that calls visit(name, member) for each;
// members are ints or bools. Also the sound switch and the settings look-ups of the services
// layer.
class SettingsUtils {
public:
    // Flips the mute flag; returns the new flag (true: now muted).
    static bool ToggleSound(engine::AudioListener& audioSource);
    static void EnableSound(engine::AudioListener& audioSource, bool enable);
    // The stored text, or the empty text when the key holds none.
    static std::string GetStringFromPrefs(const engine::Settings& settings, const std::string& key);

    // Appended to the data folder: the records live in its "data" subfolder.
    static constexpr const char* storageFolder = "/data";

    explicit SettingsUtils(engine::Storage& storage) : storage_(storage) {}

    // The key's file, relative to the data folder: "data/USER_DATA.json".
    static std::string FileOf(const std::string& dataKey);

    // Replaces the key's file in one step, making its folder if need be, with the record's
    // members over `others`. False, with a warning in the log, when it cannot be written.
    template <class T>
    bool Save(const std::string& dataKey, const T& data,
              const nlohmann::json& others = nlohmann::json::object());
    // The stored record, taking each member only when it has the member's type: a whole number
    // that fits an int, or a boolean. Missing members keep their defaults. Makes no folder;
    // removes the temporaries of the key's saves cut short by a crash.
    template <class T>
    LoadedRecord<T> Load(const std::string& dataKey) const;
    // Moves a bad file out of the way before anything could overwrite it.
    engine::KeepAsideResult KeepAside(const std::string& dataKey);
    // The key's file is never replaced in this run (see engine::Storage::HoldBack).
    void HoldBack(const std::string& dataKey) { storage_.HoldBack(FileOf(dataKey)); }

private:
    // The file's JSON object; none, with the problem said, when there is none to be had.
    // A read that failed for a passing reason (an exception included) sets `failed`.
    std::optional<nlohmann::json> ReadObject(const std::string& dataKey, std::string& problem,
                                             bool& failed) const;
    static bool TakeMember(const nlohmann::json& value, int& member);
    static bool TakeMember(const nlohmann::json& value, bool& member);
    static std::string WrongTypes(const std::vector<std::string>& names);

    engine::Storage& storage_;
};

template <class T>
bool SettingsUtils::Save(const std::string& dataKey, const T& data, const nlohmann::json& others) {
    nlohmann::json document = others.is_object() ? others : nlohmann::json::object();
    T::VisitMembers(data, [&](const char* name, const auto& member) { document[name] = member; });
    return storage_.Write(FileOf(dataKey), engine::RecordText(document));
}

template <class T>
LoadedRecord<T> SettingsUtils::Load(const std::string& dataKey) const {
    LoadedRecord<T> loaded;
    std::optional<nlohmann::json> document = ReadObject(dataKey, loaded.problem, loaded.readFailed);
    if (!document) return loaded;
    T record;
    std::vector<std::string> wrongTypes;
    loaded.others = *document;
    T::VisitMembers(record, [&](const char* name, auto& member) {
        loaded.others.erase(name);
        auto value = document->find(name);
        if (value != document->end() && !TakeMember(*value, member)) wrongTypes.push_back(name);
    });
    if (!wrongTypes.empty()) loaded.problem = WrongTypes(wrongTypes);
    loaded.record = record;
    return loaded;
}

}  // namespace Torvin
