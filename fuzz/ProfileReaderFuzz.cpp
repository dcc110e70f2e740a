// The profile reader on any bytes: the game starts, its level stays a level, and the file is
// either read whole (and stored again as read) or kept aside byte for byte.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/platform/Storage.h"
#include "engine/runtime/World.h"
#include "fuzz/FuzzCheck.h"
#include "game/core/GameData.h"
#include "game/services/SettingsUtils.h"

namespace {

const std::string kProfile = "data/USER_DATA.json";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    engine::World world(fuzz::QuietWorld());
    engine::Storage& storage = world.platform().storage();
    fuzz::Require(storage.Write(kProfile, bytes));

    const game::GameData& profile =
        world.scene().CreateGameObject("GameData").AddComponent<game::GameData>();
    fuzz::Require(world.caughtErrors() == 0);
    fuzz::Require(profile.Level() >= 1 && profile.Level() <= game::GameData::kHighestLevel);

    if (world.log().CountContaining("profile: ") > 0) {
        fuzz::Require(storage.Read(kProfile + ".bad").content == bytes);
    }
    // Whatever was used is what is stored now, and it reads back without a problem.
    Torvin::LoadedRecord<game::UserData> stored =
        Torvin::SettingsUtils(storage).Load<game::UserData>(game::UserData::USER_DATA_KEY);
    fuzz::Require(stored.record.has_value() && stored.problem.empty());
    fuzz::Require(stored.record->level == profile.Level());
    fuzz::Require(stored.record->bestScore == profile.BestScore());
    fuzz::Require(stored.record->session == profile.Session());
    return 0;
}
