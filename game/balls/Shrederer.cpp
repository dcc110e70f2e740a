/*
 * Destroys the ball-tagged object it collides with directly, without the ball's own shrinking;
 * other contacts are ignored.
 */
#include "game/balls/Shrederer.h"

#include "engine/physics/Collision.h"
#include "engine/scene/GameObject.h"
#include "game/core/SceneContract.h"

namespace game {

void Shrederer::OnCollisionEnter(const engine::Collision& collision) {
    if (collision.CompareTag(contract::kTagBall)) Destroy(collision.gameObject());
}

}  // namespace game
