// The game in a browser page: the scene, the web host and what the page may ask of them.
#include <emscripten.h>

#include <charconv>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "app/SessionRecording.h"
#include "content/BuildScene.h"
#include "content/ui/DebugConsoleWindow.h"
#include "engine/platform/web/WebHost.h"
#include "engine/runtime/World.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SceneView.h"
#include "game/core/GameData.h"
#include "game/debug/DebugConsole.h"
#include "game/player/Boy.h"
#include "game/ui/GameUI.h"
#include "game/ui/PauseUI.h"
#include "game/ui/SaveFailureNotice.h"
#include "game/world/Level.h"
#include "sim/AutoplayBot.h"
#include "sim/ScreenReader.h"

namespace {

// The data folder sits on the IndexedDB mount the page's script makes before main.
constexpr const char* kDataFolder = "/data/cannonball-cove";
// Levels a link may start at, as on the command line's --level.
constexpr int kHighestLevel = game::GameData::kHighestLevel;

struct Page {
    std::unique_ptr<engine::World> world;
    std::unique_ptr<engine::WebHost> host;
    // "?autoplay": the skilled bot plays until a level is passed, then leaves the page be.
    std::unique_ptr<sim::AutoplayBot> bot;
    bool inRound = false;
    std::unique_ptr<app::SessionRecording> recording;
    std::unique_ptr<content::DebugConsoleWindow> console;
};
// Lives as long as the page: the browser runs the frames after main has returned.
Page* page = nullptr;

// The value of `name` in the page address's query ("?level=3&mute"): empty for a bare name,
// nothing when it is absent.
std::optional<std::string> QueryValue(std::string_view name) {
    char* found = emscripten_run_script_string(
        "(function(){var q=new URLSearchParams(location.search);"
        "var out={};q.forEach(function(v,k){out[k]=v;});return JSON.stringify(out);})()");
    nlohmann::json query = nlohmann::json::parse(found ? found : "{}", nullptr, false);
    if (!query.is_object() || !query.contains(name)) return std::nullopt;
    return query[std::string(name)].get<std::string>();
}

// "?level=N" starts past the onboarding at that level, like --level; anything else is ignored
// with a warning, and the saved profile holds.
std::optional<int> LevelFromAddress(engine::Log& log) {
    std::optional<std::string> text = QueryValue("level");
    if (!text) return std::nullopt;
    int level = -1;
    auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), level);
    if (error != std::errc() || end != text->data() + text->size() || level < 1 ||
        level > kHighestLevel) {
        log.Warning("the page's level \"" + *text + "\" is not a level from 1 to " +
                    std::to_string(kHighestLevel) + "; the saved level holds");
        return std::nullopt;
    }
    return level;
}

// The rectangle of the scene view showing on the UI (the new character's stage), in canvas
// pixels from the top left: x, y, width, height.
std::optional<nlohmann::json> SceneViewShowing(engine::World& world) {
    for (const auto& view : world.scene().FindObjectsOfType<engine::SceneView>()) {
        if (!view->enabled || !view->camera) continue;
        engine::Ref<engine::RectTransform> area = view->GetComponent<engine::RectTransform>();
        engine::Ref<engine::Canvas> canvas = area ? area->canvas() : nullptr;
        if (!canvas) continue;
        engine::Vector2 low(1e9f);
        engine::Vector2 high(-1e9f);
        for (const engine::Vector2& corner : area->CanvasCorners()) {
            const engine::Vector2 at = canvas->CanvasToScreen(corner);
            low = glm::min(low, at);
            high = glm::max(high, at);
        }
        return nlohmann::json{low.x, world.screen().height() - high.y, high.x - low.x,
                              high.y - low.y};
    }
    return std::nullopt;
}

// A bug report goes to the tester's downloads.
std::string DownloadBugReport(const std::string& description) {
    EM_ASM({ Module.coveDownload("bug-report.replay", UTF8ToString($0)); },
           page->recording->BugReportText(description).c_str());
    return "Downloaded as bug-report.replay";
}

void ShowError(const std::string& message) {
    EM_ASM({ Module.coveShowError(UTF8ToString($0)); }, message.c_str());
}

}  // namespace

extern "C" {

// What the game shows, for the page and its tests: frames drawn, how the host fares (the world's
// scale, lost contexts, whether the game is in front), the level and rounds from the profile,
// saves that failed and whether the notice of them shows, the round's score, zone and pause,
// where the boy stands, where the "PLAY" and "RESUME" buttons
// and a scene view on the UI are (canvas pixels from the top left), as one JSON text that stays
// valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* cove_report() {
    static std::string text;
    nlohmann::json report = nlohmann::json::object();
    if (page && page->world) {
        engine::World& world = *page->world;
        const engine::WebRunReport& run = page->host->report();
        report["frames"] = run.frames;
        report["firstFrameMs"] = run.firstFrameMs;
        report["meanFrameMs"] = run.meanFrameMs;
        report["worldScale"] = run.worldScale;
        report["contextsLost"] = run.contextsLost;
        report["contextsRestored"] = run.contextsRestored;
        report["inFront"] = world.appLife().inFront();
        report["canvas"] = {world.screen().width(), world.screen().height()};
        const sim::ScreenReader reader(world);
        report["failedSaves"] = world.platform().storage().failedWrites();
        report["notSavedNotice"] = reader.LabelShowing(game::SaveFailureNotice::kText);
        if (auto data = world.scene().FindObjectOfType<game::GameData>()) {
            report["level"] = data->Level();
            report["session"] = data->Session();
            report["score"] = data->Score();
        }
        if (auto level = world.scene().FindObjectOfType<game::Level>()) {
            report["zone"] = level->currentZone;
        }
        if (auto pause = world.scene().FindObjectOfType<game::PauseUI>()) {
            report["paused"] = pause->IsPaused();
        }
        if (auto boy = world.scene().FindObjectOfType<game::Boy>()) {
            engine::Vector3 at = boy->transform().position();
            report["boy"] = {at.x, at.y, at.z};
        }
        for (const auto& [key, label] : {std::pair{"play", "PLAY"}, {"resume", "RESUME"}}) {
            if (auto at = reader.ButtonLabelled(label)) {
                report[key] = {at->x, world.screen().height() - at->y};
            }
        }
        if (auto view = SceneViewShowing(world)) report["sceneView"] = *view;
    }
    text = report.dump();
    return text.c_str();
}
}

int main() {
    try {
        page = new Page;
        engine::WorldOptions options;
        options.dataFolder = kDataFolder;
        // "?tester": a testers' session, with the debug console; never stored in the profile.
        app::Options session;
        session.dataFolder = kDataFolder;
        session.tester = QueryValue("tester").has_value();
        // Before the world loads the profile: the replay starts from the files as they are now.
        nlohmann::ordered_json header = app::SessionHeader(session);
        page->world = std::make_unique<engine::World>(options);
        engine::World& world = *page->world;
        page->world->platform().storage().SetOnChange([] { EM_ASM({ Module.coveSaveData(); }); });
        content::BuildScene(world, {});
        if (std::optional<int> level = LevelFromAddress(world.log())) {
            world.scene().FindObjectOfType<game::GameData>()->StartAtLevel(*level);
            session.level = level;
            header["session"]["level"] = *level;
        }
        world.scene().FindObjectOfType<game::DebugConsole>()->SetTesterSession(session.tester);
        page->recording =
            std::make_unique<app::SessionRecording>(world, session, std::move(header));
        page->console = std::make_unique<content::DebugConsoleWindow>(world, DownloadBugReport);
        engine::WebOptions web;
        web.sound = !QueryValue("mute").has_value();
        page->host = std::make_unique<engine::WebHost>(web);
        if (QueryValue("autoplay")) page->bot = std::make_unique<sim::AutoplayBot>(world);
        page->host->SetBeforeStep([] {
            // The screen stays on through a round, not on the menus.
            auto ui = page->world->scene().FindObjectOfType<game::GameUI>();
            bool inRound = ui && !ui->MenuShown();
            if (inRound != page->inRound) page->host->KeepScreenOn(inRound);
            page->inRound = inRound;
            if (!page->bot) return;
            using Screen = sim::AutoplayBot::Screen;
            page->bot->Act();
            if (page->bot->screen() == Screen::LevelPassed ||
                page->bot->screen() == Screen::Unlocking) {
                page->bot.reset();
            }
        });
        page->host->SetDebugWindows([] { page->console->Draw(); });
        page->host->Run(world);
    } catch (const std::exception& error) {
        ShowError(error.what());
        return 1;
    }
    return 0;
}
