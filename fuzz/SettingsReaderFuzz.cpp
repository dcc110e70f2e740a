// The settings reader on any bytes: a bad file is kept aside byte for byte, and what was loaded
// saves and loads again to the very same file, with no further warning.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/platform/Settings.h"
#include "engine/platform/Storage.h"
#include "engine/runtime/Log.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    engine::Log log;
    log.SetEcho(false);
    engine::Storage storage(log, {});
    fuzz::Require(storage.Write(engine::Settings::kFileName, bytes));

    engine::Settings settings(log, storage);
    const std::size_t warnings = log.Count(engine::LogLevel::Warning);
    fuzz::Require(warnings <= 1);
    if (warnings == 1) {
        fuzz::Require(storage.Read(std::string(engine::Settings::kFileName) + ".bad").content ==
                      bytes);
    }
    fuzz::Require(settings.Save());
    const std::string saved = storage.Read(engine::Settings::kFileName).content;

    engine::Settings again(log, storage);
    fuzz::Require(again.Save());
    fuzz::Require(storage.Read(engine::Settings::kFileName).content == saved);
    fuzz::Require(log.Count(engine::LogLevel::Warning) == warnings);
    return 0;
}
