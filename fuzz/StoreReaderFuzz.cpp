// The store's purchases file on any bytes: a file that names no purchases is kept aside byte for
// byte with one warning and owns nothing; one that does owns exactly what it names; either way
// a purchase after it is saved and reads back.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/JsonRecord.h"
#include "engine/runtime/World.h"
#include "fuzz/FuzzCheck.h"
#include "sdk/store/Store.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    engine::World world(fuzz::QuietWorld());
    engine::Storage& storage = world.platform().storage();
    if (!storage.Write(sdk::Store::kFileName, bytes)) return 0;

    std::string problem;
    const std::optional<nlohmann::json> document = engine::ParseRecord(bytes, problem);
    const std::optional<std::set<std::string>> named =
        document ? sdk::Store::OwnedIn(*document, problem) : std::nullopt;
    sdk::Store& store = world.Service<sdk::Store>();
    std::vector<std::string> owned;
    store.Restore([&](const std::vector<std::string>& products) { owned = products; });
    const std::size_t warnings = world.log().Count(engine::LogLevel::Warning);
    if (named) {
        fuzz::Require(warnings == 0);
        fuzz::Require(std::set<std::string>(owned.begin(), owned.end()) == *named);
    } else {
        fuzz::Require(warnings == 1 && owned.empty() && !problem.empty());
        fuzz::Require(storage.Read(std::string(sdk::Store::kFileName) + ".bad").content == bytes);
    }

    bool bought = false;
    store.Buy("no_ads", [&](bool result) { bought = result; });
    fuzz::Require(bought && store.Owns("no_ads"));
    const engine::StoredRecord saved = engine::ReadStoredRecord(storage, sdk::Store::kFileName);
    fuzz::Require(saved.document &&
                  sdk::Store::OwnedIn(*saved.document, problem)->count("no_ads") == 1);
    return 0;
}
