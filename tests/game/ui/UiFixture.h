#pragma once

#include <functional>
#include <string>

#include "content/ui/BuildCanvas.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameData.h"
#include "game/flow/GameCore.h"
#include "game/flow/GameInput.h"
#include "game/services/SettingsUtils.h"
#include "game/ui/GameUI.h"
#include "tests/support/EngineTest.h"

namespace ui_test {

// The real canvas on a hub, a main camera and a round controller and input that stay asleep on
// an inactive object, so the screens change only when a test asks. Build() once per test, after
// choosing the hub's switches in `tune`.
class UiFixture : public testing_support::EngineTest {
protected:
    void Build(const std::function<void(game::GameData&)>& tune = {}) {
        scene().Build([&] {
            data_ = &scene().CreateGameObject("GameData").AddComponent<game::GameData>();
            if (tune) tune(*data_);
            engine::GameObject& camera = scene().CreateGameObject("Main Camera");
            camera.tag = engine::Camera::kMainCameraTag;
            camera_ = &camera.AddComponent<engine::Camera>();
            engine::GameObject& round = scene().CreateGameObject("Round");
            round.SetActive(false);
            auto& input = round.AddComponent<game::GameInput>();
            core_ = &round.AddComponent<game::GameCore>();
            ui_ = &content::BuildCanvas(world(), input, *core_);
        });
    }

    // A player's stored profile, read when the hub wakes in Build().
    void StoreProfile(int level, int bestScore) {
        game::UserData profile;
        profile.dataVersion = game::GameData::USER_DATA_VERSION;
        profile.level = level;
        profile.bestScore = bestScore;
        Torvin::SettingsUtils(world().platform().storage())
            .Save(game::UserData::USER_DATA_KEY, profile);
    }

    game::GameData& data() { return *data_; }
    game::GameUI& ui() { return *ui_; }
    game::GameCore& core() { return *core_; }
    engine::Camera& camera() { return *camera_; }

    // A canvas object by name; the test fails when there is none.
    engine::GameObject& Object(const std::string& name) {
        engine::Ref<engine::GameObject> found = FindUnder(ui_->gameObject(), name);
        if (!found) ADD_FAILURE() << "no object named " << name << " under the canvas";
        return *found;
    }
    bool Shown(const std::string& name) { return Object(name).activeInHierarchy(); }
    const std::string& TextOf(const std::string& name) {
        return Object(name).GetComponent<engine::Text>()->text;
    }
    float FillOf(const std::string& name) {
        return Object(name).GetComponent<engine::Image>()->fillAmount();
    }
    void Frames(int count) { sim().StepFrames(count); }
    void Seconds(float seconds) { sim().StepSeconds(seconds); }

private:
    static engine::Ref<engine::GameObject> FindUnder(engine::GameObject& root,
                                                     const std::string& name) {
        if (root.name == name) return &root;
        for (engine::Transform* child : root.transform().children()) {
            if (auto found = FindUnder(child->gameObject(), name)) return found;
        }
        return {};
    }

    game::GameData* data_ = nullptr;
    game::GameUI* ui_ = nullptr;
    game::GameCore* core_ = nullptr;
    engine::Camera* camera_ = nullptr;
};

}  // namespace ui_test
