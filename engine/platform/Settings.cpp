/*
 * Keeps preferences in a map from key to text or int, and moves them to and from one JSON record
 * through Storage. The constructor calls Load, which tells apart a missing file, one that cannot
 * be read this time, a damaged one and a good one. Setters change the map alone, so nothing
 * reaches the disk until Save. When the file has a problem, Load moves it aside or has Storage
 * hold its name back, so that a later Save does not overwrite it.
 */
#include "engine/platform/Settings.h"

#include <cstdint>
#include <exception>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "engine/platform/JsonRecord.h"
#include "engine/platform/Storage.h"
#include "engine/runtime/Log.h"

namespace engine {

namespace {

using Json = nlohmann::json;

bool FitsInt(const Json& value) {
    // Unsigned numbers go first because the library counts them as integers too, and one above the
    // int64 range would wrap: 18446744073709551615 would turn into -1 and pass. Numbers written
    // with a fraction, even 1.0, are refused below.
    if (value.is_number_unsigned()) {
        return value.get<std::uint64_t>() <=
               static_cast<std::uint64_t>(std::numeric_limits<int>::max());
    }
    if (!value.is_number_integer()) return false;
    auto number = value.get<std::int64_t>();
    return number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max();
}

// A hostile file may hold thousands of bad members; the warning names the first few.
std::string ListOf(const std::vector<std::string>& keys) {
    constexpr std::size_t kNamed = 5;
    std::string list;
    for (std::size_t i = 0; i < keys.size() && i < kNamed; ++i) {
        list += (i > 0 ? ", " : "") + keys[i];
    }
    // Seven keys a to g give "a, b, c, d, e and 2 more".
    if (keys.size() > kNamed) list += " and " + std::to_string(keys.size() - kNamed) + " more";
    return list;
}

}  // namespace

Settings::Settings(Log& log, Storage& storage) : log_(log), storage_(storage) {
    Load();
}

std::string Settings::GetString(const std::string& key, const std::string& fallback) const {
    auto value = values_.find(key);
    if (value == values_.end()) return fallback;
    const auto* text = std::get_if<std::string>(&value->second);
    return text ? *text : fallback;
}

void Settings::SetString(const std::string& key, std::string value) {
    values_[key] = std::move(value);
}

int Settings::GetInt(const std::string& key, int fallback) const {
    auto value = values_.find(key);
    if (value == values_.end()) return fallback;
    const int* number = std::get_if<int>(&value->second);
    return number ? *number : fallback;
}

void Settings::SetInt(const std::string& key, int value) {
    values_[key] = value;
}

void Settings::Load() {
    // Cleared first, so a missing file leaves no old values behind.
    values_.clear();
    StoredRecord stored = ReadStoredObject(storage_, kFileName);
    if (stored.outcome == StoredRecord::Outcome::Missing) return;
    std::string problem = stored.problem;
    bool readNow = stored.outcome != StoredRecord::Outcome::NotReadThisTime;
    if (stored.document) {
        try {
            problem = TakeValues(*stored.document);
        } catch (const std::exception& error) {
            // A throw, for instance from lack of memory, proves nothing against the file, so it
            // counts as not read this time.
            readNow = false;
            problem = std::string("could not be read (") + error.what() + ")";
        }
    }
    if (!readNow) {
        // The file may be sound, so it stays as it is, and what was taken so far is no sound
        // set of settings.
        values_.clear();
        storage_.HoldBack(kFileName);
        log_.Warning(std::string("settings: ") + kFileName + " " + problem +
                     " this time; using defaults, and settings will not be saved in this run");
        return;
    }
    if (problem.empty()) return;

    std::string kept = values_.empty() ? "using defaults" : "keeping its usable values";
    KeepAsideResult moved = storage_.KeepAside(kFileName);
    std::string outcome = "the file is kept as " + moved.keptAs;
    if (!moved.ok()) {
        // The bad file still has the name here, and a later Save would replace it.
        storage_.HoldBack(kFileName);
        outcome =
            "and it could not be moved aside (" + moved.error + "), so settings will not be saved";
    }
    log_.Warning(std::string("settings: ") + kFileName + " " + problem + "; " + kept + ", " +
                 outcome);
}

std::string Settings::TakeValues(const Json& document) {
    std::vector<std::string> unusable;
    // From {"volume": 7, "title": "x", "scale": 1.5} the first two are kept and "scale" is
    // reported.
    for (const auto& [key, value] : document.items()) {
        if (value.is_string()) {
            values_[key] = value.get<std::string>();
        } else if (FitsInt(value)) {
            values_[key] = value.get<int>();
        } else {
            unusable.push_back(key);
        }
    }
    if (unusable.empty()) return {};
    return "has members that are neither text nor int (" + ListOf(unusable) + ")";
}

bool Settings::Save() {
    if (storage_.HeldBack(kFileName)) {
        log_.Warning(std::string("settings not saved: the ") + kFileName +
                     " that could not be read is still in the way");
    }
    Json document = Json::object();
    for (const auto& [key, value] : values_) {
        // Text stays text and an int stays a number, so the next Load finds each key with the type
        // it had.
        std::visit([&, &key = key](const auto& held) { document[key] = held; }, value);
    }
    return storage_.Write(kFileName, RecordText(document));
}

}  // namespace engine
