#pragma once

#include <filesystem>

#include "engine/platform/Browser.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Network.h"
#include "engine/platform/Settings.h"
#include "engine/platform/Storage.h"

namespace engine {

class Log;

struct PlatformOptions {
    // Empty: nothing touches the disk, files live in memory for this run.
    std::filesystem::path dataFolder;
    bool online = false;
};

// The device services of one world.
class Platform {
public:
    Platform(Log& log, const PlatformOptions& options);

    Storage& storage() { return storage_; }
    Settings& settings() { return settings_; }
    Network& network() { return network_; }
    Browser& browser() { return browser_; }
    Haptics& haptics() { return haptics_; }

private:
    Storage storage_;
    Settings settings_;
    Network network_;
    Browser browser_;
    Haptics haptics_;
};

}  // namespace engine
