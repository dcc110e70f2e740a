#include "game/balls/Shrederer.h"

#include "engine/physics/Collision.h"
#include "engine/scene/GameObject.h"

namespace game {

void Shrederer::OnCollisionEnter(const engine::Collision& collision) {
    if (collision.CompareTag("Ball")) Destroy(collision.gameObject());
}

}  // namespace game
