#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <variant>

namespace engine {

class Log;
class Storage;

// The player's persistent preferences: text and int values by key, saved as one JSON object.
// A key holds one type at a time; asking for the other type gives the fallback.
class Settings {
public:
    static constexpr const char* kFileName = "prefs.json";

    // Loads what was saved before.
    Settings(Log& log, Storage& storage);

    std::string GetString(const std::string& key, const std::string& fallback = "") const;
    void SetString(const std::string& key, std::string value);
    int GetInt(const std::string& key, int fallback = 0) const;
    void SetInt(const std::string& key, int value);
    bool HasKey(const std::string& key) const { return values_.count(key) > 0; }
    void DeleteKey(const std::string& key) { values_.erase(key); }
    void DeleteAll() { values_.clear(); }

    // Replaces the values with the saved ones. A bad file gives what could be used of it, one
    // warning, and is kept aside before anything could overwrite it. A file that could not be
    // read this time (no memory, an I/O error) is left as it is and never saved over.
    void Load();
    // False, with a warning, when the file could not be written.
    bool Save();

private:
    // Takes the usable members of the file's object; says what was wrong with them, if anything.
    std::string TakeValues(const nlohmann::json& document);

    Log& log_;
    Storage& storage_;
    std::map<std::string, std::variant<std::string, int>> values_;
};

}  // namespace engine
