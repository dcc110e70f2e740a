#include "sim/AutoplayRun.h"

#include "engine/platform/HeadlessHost.h"
#include "engine/runtime/World.h"
#include "game/core/GameData.h"
#include "sdk/analytics/AnalyticsSdk.h"

namespace sim {

namespace {
constexpr int kRoundsPerLevel = 3;
constexpr int kFramesPerRoundAtMost = 5 * 60 * 60;
}  // namespace

RoundStatistics& RoundStatistics::operator+=(const RoundStatistics& other) {
    ballsSpawned += other.ballsSpawned;
    bombsSpawned += other.bombsSpawned;
    hits += other.hits;
    perfectHits += other.perfectHits;
    boyHits += other.boyHits;
    return *this;
}

bool RoundStatistics::AnyBelow(const RoundStatistics& other) const {
    return ballsSpawned < other.ballsSpawned || bombsSpawned < other.bombsSpawned ||
           hits < other.hits || perfectHits < other.perfectHits || boyHits < other.boyHits;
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
            {"ms_per_frame_mean", msPerFrameMean},
            {"ms_per_frame_p99", msPerFrameP99},
            {"analytics_events", analyticsEvents}};
}

AutoplayRun::AutoplayRun(engine::World& world, engine::HeadlessHost& host)
    : world_(world),
      host_(host),
      gameData_(world.scene().FindObjectOfType<game::GameData>()),
      bot_(world) {}

int AutoplayRun::RoundLimitFor(int levels) {
    return kRoundsPerLevel * levels;
}

int AutoplayRun::FrameLimitFor(int levels) {
    return RoundLimitFor(levels) * kFramesPerRoundAtMost;
}

RoundStatistics AutoplayRun::Observe() const {
    if (!gameData_) return {};
    const game::GameData& data = *gameData_;
    return {data.BallsSpawned(), data.BombsSpawned(), data.HitCount(), data.PerfectHitCount(),
            data.UserHitCount()};
}

void AutoplayRun::Step() {
    host_.StepFrames(1);
    ++summary_.frames;
    const RoundStatistics now = Observe();
    // The game clears them as a new round is set up: what the last frame showed was the round's.
    if (now.AnyBelow(thisRound_)) summary_.totals += thisRound_;
    thisRound_ = now;
}

AutoplaySummary AutoplayRun::Play(int levels, int maxFrames) {
    summary_ = {};
    thisRound_ = Observe();
    AutoplayBot::Screen seen = bot_.screen();
    for (;;) {
        bot_.Act();
        const AutoplayBot::Screen screen = bot_.screen();
        if (screen != seen) {
            if (screen == AutoplayBot::Screen::LevelPassed) ++summary_.levelsPassed;
            if (screen == AutoplayBot::Screen::GameOver) ++summary_.gameOvers;
            seen = screen;
        }
        summary_.rounds = summary_.levelsPassed + summary_.gameOvers;
        if (summary_.levelsPassed >= levels || summary_.rounds >= RoundLimitFor(levels)) {
            summary_.finished = true;
            break;
        }
        if (summary_.frames >= maxFrames) break;
        Step();
    }
    summary_.totals += thisRound_;
    if (gameData_) {
        summary_.score = gameData_->Score();
        summary_.bestScore = gameData_->BestScore();
    }
    const engine::FrameCostReport cost = host_.CostReport();
    summary_.msPerFrameMean = cost.meanMs;
    summary_.msPerFrameP99 = cost.percentile99Ms;
    summary_.analyticsEvents = world_.Service<sdk::AnalyticsSdk>().eventsWritten();
    return summary_;
}

}  // namespace sim
