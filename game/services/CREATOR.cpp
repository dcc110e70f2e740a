/*
 * Forwards requests for the services layer to TorvinImp's instance lookup.
 */
#include "game/services/CREATOR.h"

#include "game/services/TorvinImp.h"

namespace Torvin {

Torvin& CREATOR::GetTorvin(engine::World& world) {
    return TorvinImp::GetInstance(world);
}

}  // namespace Torvin
