// The profile reader on any bytes: the game starts, its level stays a level, and the file is
// either read whole (and stored again as read) or kept aside byte for byte.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/platform/Storage.h"
#include "engine/runtime/World.h"
#include "game/core/GameData.h"
#include "game/services/SettingsUtils.h"

namespace {

const std::string kProfile = "data/USER_DATA.json";

void Require(bool holds) {
    if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    engine::WorldOptions options;
    options.echoLog = false;
    engine::World world(options);
    engine::Storage& storage = world.platform().storage();
    Require(storage.Write(kProfile, bytes));

    const game::GameData& profile =
        world.scene().CreateGameObject("GameData").AddComponent<game::GameData>();
    Require(world.caughtErrors() == 0);
    Require(profile.Level() >= 1 && profile.Level() <= game::GameData::kHighestLevel);

    if (world.log().CountContaining("profile: ") > 0) {
        Require(storage.Read(kProfile + ".bad").content == bytes);
    }
    // Whatever was used is what is stored now, and it reads back without a problem.
    Torvin::LoadedRecord<game::UserData> stored =
        Torvin::SettingsUtils(storage).Load<game::UserData>(game::UserData::USER_DATA_KEY);
    Require(stored.record.has_value() && stored.problem.empty());
    Require(stored.record->level == profile.Level());
    Require(stored.record->bestScore == profile.BestScore());
    Require(stored.record->session == profile.Session());
    return 0;
}
