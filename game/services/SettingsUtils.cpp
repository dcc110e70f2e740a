/*
 * Holds the parts of the record helper that do not depend on the record type. The Load template in
 * the header calls ReadObject first, then TakeMember for each member the file holds, and puts the
 * refused names through WrongTypes into its problem text. The sound switch and the preference
 * look-up touch no records.
 */
#include "game/services/SettingsUtils.h"

#include <cstdint>
#include <limits>

#include "engine/audio/AudioListener.h"
#include "engine/platform/Settings.h"

namespace Torvin {

bool SettingsUtils::ToggleSound(engine::AudioListener& audioSource) {
    audioSource.mute = !audioSource.mute;
    return audioSource.mute;
}

void SettingsUtils::EnableSound(engine::AudioListener& audioSource, bool enable) {
    audioSource.mute = !enable;
}

std::string SettingsUtils::GetStringFromPrefs(const engine::Settings& settings,
                                              const std::string& key) {
    return settings.GetString(key, "");
}

std::string SettingsUtils::FileOf(const std::string& dataKey) {
    // Storage names are relative to the data folder, so the folder goes in without its slash.
    return std::string(storageFolder + 1) + "/" + dataKey + ".json";
}

engine::KeepAsideResult SettingsUtils::KeepAside(const std::string& dataKey) {
    return storage_.KeepAside(FileOf(dataKey));
}

std::optional<nlohmann::json> SettingsUtils::ReadObject(const std::string& dataKey,
                                                        std::string& problem, bool& failed) const {
    engine::StoredRecord stored = engine::ReadStoredObject(storage_, FileOf(dataKey));
    problem = stored.problem;
    // Set apart from the problem text so that Load's caller can tell a file to leave alone from
    // one that is really bad.
    failed = stored.outcome == engine::StoredRecord::Outcome::NotReadThisTime;
    return stored.document;
}

bool SettingsUtils::TakeMember(const nlohmann::json& value, int& member) {
    // Only whole numbers in range: a cast of 2.5 or 1e12 would quietly make up a value.
    if (value.is_number_unsigned()) {
        // The JSON parser keeps non-negative integers as unsigned, so 5 comes here. The range
        // check is done in 64 bits before the cast: 2147483648 is refused and the member keeps its
        // default.
        auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return false;
        member = static_cast<int>(number);
        return true;
    }
    if (!value.is_number_integer()) return false;
    // is_number_integer is true for unsigned values too; had they not been handled above, one past
    // the int64 range would wrap here.
    auto number = value.get<std::int64_t>();
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
        return false;
    }
    member = static_cast<int>(number);
    return true;
}

bool SettingsUtils::TakeMember(const nlohmann::json& value, bool& member) {
    // The numbers 0 and 1 are refused too, and the member keeps its default.
    if (!value.is_boolean()) return false;
    member = value.get<bool>();
    return true;
}

std::string SettingsUtils::WrongTypes(const std::vector<std::string>& names) {
    std::string list;
    for (const std::string& name : names) {
        list += (list.empty() ? "" : ", ") + name;
    }
    return "has members of the wrong type (" + list + ")";
}

}  // namespace Torvin
