/*
 * Sets up a world and its host from one set of options, and turns a time limit in seconds into the
 * frame limit the host steps by.
 */
#include "sim/SimWorld.h"

namespace sim {

namespace {
engine::WorldOptions ToWorldOptions(const SimOptions& options) {
    engine::WorldOptions world;
    world.seed = options.seed;
    world.dataFolder = options.dataFolder;
    world.echoLog = options.echoLog;
    return world;
}
}  // namespace

// The host is handed the world, so world_ must stay declared before host_: members are built in
// declaration order.
SimWorld::SimWorld(const SimOptions& options)
    : world_(ToWorldOptions(options)), host_(world_, options.frameSeconds) {}

bool SimWorld::StepUntil(const std::function<bool()>& done, float maxSeconds) {
    return host_.StepUntil(done, host_.FramesIn(maxSeconds));
}

engine::GameObject& SimWorld::Create(std::string name, const engine::Vector3& position,
                                     engine::Transform* parent) {
    engine::GameObject& object = world_.scene().CreateGameObject(std::move(name), parent);
    object.transform().SetPosition(position);
    return object;
}

}  // namespace sim
