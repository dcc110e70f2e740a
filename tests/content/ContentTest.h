#pragma once

#include <optional>
#include <string>

#include "content/BuildScene.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "game/core/GameData.h"
#include "tests/support/EngineTest.h"

namespace content_test {

// The real scene, headless at 1/60 s a frame.
class ContentTest : public testing_support::EngineTest {
protected:
    // Builds the scene; with `level` the profile starts there, the onboarding already passed.
    game::GameData& Build(std::optional<int> level = {}) {
        content::BuildScene(world(), {});
        data_ = scene().FindObjectOfType<game::GameData>().Get();
        if (level) {
            data_->SetOnBoardingPassed(true);
            data_->SetLevel(*level);
        }
        return *data_;
    }
    game::GameData& data() { return *data_; }

    // A copy of `prefab` that never wakes: built under a switched-off holder, so every part keeps
    // the state the template gives it.
    engine::GameObject& Dormant(const engine::Prefab& prefab) {
        if (!holder_) {
            holder_ = &scene().CreateGameObject("Dormant");
            holder_->SetActive(false);
        }
        return scene().Instantiate(prefab, &holder_->transform());
    }

    // A descendant of `root` by name, or null.
    static engine::Ref<engine::GameObject> Descendant(const engine::GameObject& root,
                                                      const std::string& name) {
        for (engine::Transform* child : root.transform().children()) {
            if (child->gameObject().name == name) return child->gameObject();
            if (auto found = Descendant(child->gameObject(), name)) return found;
        }
        return {};
    }

private:
    game::GameData* data_ = nullptr;
    engine::GameObject* holder_ = nullptr;
};

}  // namespace content_test
