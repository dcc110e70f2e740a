/*
 * Constructs the device services, storage before settings because the settings load from it at
 * once.
 */
#include "engine/platform/Platform.h"

namespace engine {

Platform::Platform(Log& log, const PlatformOptions& options)
    : storage_(log, options.dataFolder),
      settings_(log, storage_),
      network_(options.online),
      browser_(log),
      haptics_(log) {}

}  // namespace engine
