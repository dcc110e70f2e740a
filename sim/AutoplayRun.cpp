/*
 * Drives a bot through the game and turns what it sees into a summary of the run. Each pass of the
 * loop in Play lets the bot act, counts levels, game overs and time-outs from its screen, then
 * calls Step to advance the host and read the game's counters. Those cover a single round, so
 * thisRound_ holds the latest reading and joins the totals when a clear shows, or after the loop
 * for the last round. Ads and zones run on across rounds, so they are read before and after and
 * subtracted.
 */
#include "sim/AutoplayRun.h"

#include "engine/platform/HeadlessHost.h"
#include "engine/runtime/World.h"
#include "engine/scene/GameObject.h"
#include "game/core/GameData.h"
#include "game/core/SceneContract.h"
#include "game/core/ZoneTally.h"
#include "game/ui/Flash.h"
#include "game/ui/NextCharacterBarUI.h"
#include "game/ui/UnlockedCharacterScreenUI.h"
#include "game/world/Level.h"
#include "sdk/ads/AdNetwork.h"
#include "sdk/analytics/AnalyticsSdk.h"
#include "sim/ResidentMemory.h"

namespace sim {

namespace {
constexpr int kRoundsPerLevel = 3;
constexpr int kFramesPerRoundAtMost = 5 * 60 * 60;

// "50 Level Day Mirrored": the level's number and its layout, one string a level.
nlohmann::ordered_json PassedLayouts(const std::vector<std::pair<int, std::string>>& layouts) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& [level, layout] : layouts)
        list.push_back(std::to_string(level) + " " + layout);
    return list;
}
}  // namespace

RoundStatistics& RoundStatistics::operator+=(const RoundStatistics& other) {
    ballsSpawned += other.ballsSpawned;
    bombsSpawned += other.bombsSpawned;
    hits += other.hits;
    perfectHits += other.perfectHits;
    boyHits += other.boyHits;
    powerUpsSpawned += other.powerUpsSpawned;
    powerUpsPicked += other.powerUpsPicked;
    return *this;
}

bool RoundStatistics::AnyBelow(const RoundStatistics& other) const {
    // One falling count is enough, since others may have been zero all round: 8 balls and 0
    // pickups going to 0 and 0 is noticed through the balls. Equal counts are no clear.
    return ballsSpawned < other.ballsSpawned || bombsSpawned < other.bombsSpawned ||
           hits < other.hits || perfectHits < other.perfectHits || boyHits < other.boyHits ||
           powerUpsSpawned < other.powerUpsSpawned || powerUpsPicked < other.powerUpsPicked;
}

nlohmann::ordered_json AutoplaySummary::Json() const {
    return {{"levels_passed", levelsPassed},
            {"rounds", rounds},
            {"game_overs", gameOvers},
            {"score", score},
            {"best_score", bestScore},
            {"frames", frames},
            {"balls_spawned", totals.ballsSpawned},
            {"bombs_spawned", totals.bombsSpawned},
            {"hits", totals.hits},
            {"perfect_hits", totals.perfectHits},
            {"boy_hits", totals.boyHits},
            {"interstitials_shown", interstitialsShown},
            {"rewarded_shown", rewardedShown},
            {"continues", continues},
            {"power_ups_spawned", totals.powerUpsSpawned},
            {"power_ups_picked", totals.powerUpsPicked},
            {"power_ups_picked_by_kind", powerUpsPickedByKind},
            {"zones_passed", zonesPassed},
            {"last_hits", lastHits},
            {"ms_per_frame_mean", msPerFrameMean},
            {"ms_per_frame_p90", msPerFrameP90},
            {"ms_per_frame_p99", msPerFrameP99},
            {"analytics_events", analyticsEvents},
            {"save_failures", saveFailures},
            {"warm_level", warmLevel},
            {"resident_kb_warm", residentKbWarm},
            {"resident_kb_at_end", residentKbAtEnd},
            {"player", PlayerName(player)},
            {"time_outs", timeOuts},
            {"play_seconds", playSeconds},
            {"layouts", PassedLayouts(layouts)}};
}

AutoplayRun::AutoplayRun(engine::World& world, AutoplayHost& host, Player player,
                         std::uint32_t seed)
    : world_(world),
      host_(host),
      gameData_(world.scene().FindObjectOfType<game::GameData>()),
      bar_(world.scene().FindObjectOfType<game::NextCharacterBarUI>()),
      unlockScreen_(world.scene().FindObjectOfType<game::UnlockedCharacterScreenUI>()),
      bot_(world, player, seed) {}

int AutoplayRun::RoundLimitFor(int levels) {
    return kRoundsPerLevel * levels;
}

int AutoplayRun::FrameLimitFor(int rounds) {
    return rounds * kFramesPerRoundAtMost;
}

RoundStatistics AutoplayRun::Observe() const {
    if (!gameData_) return {};
    const game::GameData& data = *gameData_;
    // Filled by position, so this order must match the fields of RoundStatistics; all are ints,
    // and a swapped pair would still compile. UserHitCount lands in boyHits.
    return {data.BallsSpawned(), data.BombsSpawned(),   data.HitCount(),     data.PerfectHitCount(),
            data.UserHitCount(), data.PowerUpSpawned(), data.PowerUpPicked()};
}

bool AutoplayRun::AllContentSeen() const {
    if (!gameData_) return false;
    // The emptiness test has to come before back(). The level comparison is strict: with a last
    // unlock on level 40, it holds from level 41 on.
    return layoutsSeen_.size() >= gameData_->levels.size() &&
           !gameData_->skinUnlockOnLevel.empty() &&
           gameData_->Level() > gameData_->skinUnlockOnLevel.back();
}

void AutoplayRun::RecordLayout() {
    if (!gameData_ || !gameData_->CurrentLevel()) return;
    const engine::GameObject& root = gameData_->CurrentLevel()->gameObject();
    const std::string prefix = game::contract::kLayoutNamePrefix;
    // The root's own name stands in when no child carries the prefix; when several do, the last
    // one wins.
    std::string layout = root.name;
    for (const engine::Transform* child : root.transform().children()) {
        if (child->gameObject().name.starts_with(prefix))
            layout = child->gameObject().name.substr(prefix.size());
    }
    // Play calls this when the passed screen first appears, before the bot acts again, so Level()
    // still gives the level just played.
    summary_.layouts.emplace_back(gameData_->Level(), layout);
}

bool AutoplayRun::Step() {
    if (!host_.StepFrame()) return false;
    ++summary_.frames;
    // Above the easy levels the index names the layout in play.
    if (gameData_ && gameData_->Level() > gameData_->EasyLevelCap()) {
        layoutsSeen_.insert(gameData_->DEBUG_envIndex());
    }
    const RoundStatistics now = Observe();
    // The game clears them as a new round is set up: what the last frame showed was the round's.
    const bool newRound = now.AnyBelow(thisRound_);
    // thisRound_ still holds the reading from before the clear: 12 hits followed by 0 add 12 to
    // the totals here, before it is overwritten below.
    if (newRound) summary_.totals += thisRound_;
    // A pickup names its power-up in the frame it is taken.
    const int picked = now.powerUpsPicked - (newRound ? 0 : thisRound_.powerUpsPicked);
    // Going from 2 pickups to 3 gives 1; after a clear the new count is taken whole. Without game
    // data Observe returns zeros, so gameData_ is not dereferenced here.
    if (picked > 0) summary_.powerUpsPickedByKind[gameData_->PowerUpName()] += picked;
    thisRound_ = now;
    // The game marks the round's continue as used when the boy comes back.
    const bool continueUsed = gameData_ && gameData_->ContinueUsed();
    // Only the change from unused to used counts, so a flag that stays set for the rest of the
    // round adds one continue.
    if (continueUsed && !continueUsed_) ++summary_.continues;
    continueUsed_ = continueUsed;
    return true;
}

bool AutoplayRun::RoundEndPlayedOut() const {
    // A flash still fading hides the screen it brought in.
    if (world_.scene().FindObjectOfType<game::Flash>()) return false;
    if (bot_.screen() != AutoplayBot::Screen::LevelPassed &&
        bot_.screen() != AutoplayBot::Screen::Unlocking) {
        return true;
    }
    if (!gameData_) return true;
    game::GameData& data = *gameData_;
    // The level is raised only by the next button: these are the numbers of the level passed.
    if (data.isOnBoardingLevel || data.isAllSkinsUnlocked()) return true;
    // A level that unlocks a character waits for the unlock screen to hold one; other levels wait
    // for the bar to settle.
    if (data.PassThisLevelUnlockScreen())
        return !unlockScreen_ || unlockScreen_->CurrentCharacter();
    // Without the interface (a debug switch) the bar never comes.
    return !bar_ || !bar_->nextCharacterTab || !bar_->nextCharacterTab->activeInHierarchy() ||
           bar_->Settled();
}

AutoplaySummary AutoplayRun::Play(int levels, int rounds, int maxFrames) {
    summary_ = {};
    summary_.player = bot_.player();
    roundPlayFrames_ = 0;
    // 180 s at 1/60 s is 10800 frames. The added half rounds to the nearest frame, since the cast
    // alone would drop one if the float division came out just under.
    const int mostPlayFrames =
        static_cast<int>(kMostSecondsPerRound / AutoplayHost::kFrameSeconds + 0.5f);
    // Baselines for the first Step: without them a pickup or continue made before the run could
    // look new.
    thisRound_ = Observe();
    continueUsed_ = gameData_ && gameData_->ContinueUsed();
    const sdk::AdNetwork& ads = world_.Service<sdk::AdNetwork>();
    const int interstitialsBefore = ads.Shown(sdk::AdFormat::Interstitial);
    const int rewardedBefore = ads.Shown(sdk::AdFormat::RewardedVideo);
    // A copy, because the service's own tally goes on changing during the run.
    const game::ZoneTally tallyBefore = world_.Service<game::ZoneTally>();
    // The screens a passed level shows, before and after a new character's teaser.
    auto passed = [](AutoplayBot::Screen screen) {
        return screen == AutoplayBot::Screen::LevelPassed ||
               screen == AutoplayBot::Screen::Unlocking;
    };
    AutoplayBot::Screen seen = bot_.screen();
    int playFrames = 0;
    for (;;) {
        // Once its levels are done the bot only watches.
        if (!summary_.finished) bot_.Act();
        const AutoplayBot::Screen screen = bot_.screen();
        if (!summary_.finished && screen != seen) {
            // Only entering this pair of screens counts a level: going from LevelPassed to
            // Unlocking and back adds none.
            if (passed(screen) && !passed(seen)) {
                ++summary_.levelsPassed;
                RecordLayout();
            }
            // Multiplying avoids rounding a fifth of the levels: for 7 levels this part holds from
            // the second pass, 10 against 7. A warmLevel of 0 also means not yet measured, so
            // later screen changes don't overwrite the reading.
            if (summary_.warmLevel == 0 && summary_.levelsPassed * 5 >= levels &&
                AllContentSeen()) {
                summary_.warmLevel = gameData_->Level();
                summary_.residentKbWarm = ResidentKilobytes();
            }
            if (screen == AutoplayBot::Screen::GameOver) ++summary_.gameOvers;
            if (passed(screen) || screen == AutoplayBot::Screen::GameOver) roundPlayFrames_ = 0;
            seen = screen;
        }
        if (!summary_.finished && screen == AutoplayBot::Screen::Playing) {
            ++playFrames;
            // The count goes up before the test, so play frame 10800 is still allowed and frame
            // 10801 ends the run.
            if (++roundPlayFrames_ > mostPlayFrames) {
                ++summary_.timeOuts;
                summary_.finished = true;
            }
        }
        summary_.rounds = summary_.levelsPassed + summary_.gameOvers + summary_.timeOuts;
        if (summary_.levelsPassed >= levels || summary_.rounds >= rounds) {
            summary_.finished = true;
        }
        if (summary_.finished && RoundEndPlayedOut()) break;
        // The limit is tested before stepping, so no frame runs beyond it. It also cuts short the
        // wait for an end screen, and finished then stays true.
        if (summary_.frames >= maxFrames || !Step()) break;
    }
    // Step adds a round only when it sees the counters cleared, so the round still in hand is
    // added here.
    summary_.totals += thisRound_;
    summary_.playSeconds = playFrames * static_cast<double>(AutoplayHost::kFrameSeconds);
    summary_.interstitialsShown = ads.Shown(sdk::AdFormat::Interstitial) - interstitialsBefore;
    summary_.rewardedShown = ads.Shown(sdk::AdFormat::RewardedVideo) - rewardedBefore;
    const game::ZoneTally& tally = world_.Service<game::ZoneTally>();
    summary_.zonesPassed = tally.zonesPassed - tallyBefore.zonesPassed;
    summary_.lastHits = tally.lastHits - tallyBefore.lastHits;
    if (gameData_) {
        summary_.score = gameData_->Score();
        summary_.bestScore = gameData_->BestScore();
    }
    const engine::FrameCostReport cost = host_.CostReport();
    summary_.msPerFrameMean = cost.meanMs;
    summary_.msPerFrameP90 = cost.percentile90Ms;
    summary_.msPerFrameP99 = cost.percentile99Ms;
    summary_.analyticsEvents = world_.Service<sdk::AnalyticsSdk>().eventsWritten();
    summary_.saveFailures = world_.platform().storage().failedWrites();
    summary_.residentKbAtEnd = ResidentKilobytes();
    return summary_;
}

}  // namespace sim
