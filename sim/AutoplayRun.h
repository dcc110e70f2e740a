#pragma once

#include <nlohmann/json.hpp>
#include <optional>

#include "engine/scene/Ref.h"
#include "sim/AutoplayBot.h"

namespace engine {
class HeadlessHost;
class World;
}  // namespace engine

namespace game {
class GameData;
}

namespace sim {

// The game's round statistics, added up over a whole run.
struct RoundStatistics {
    int ballsSpawned = 0;
    int bombsSpawned = 0;
    int hits = 0;
    int perfectHits = 0;
    int boyHits = 0;

    RoundStatistics& operator+=(const RoundStatistics& other);
    // Whether any count is below the other's: the game has cleared them for a new round.
    bool AnyBelow(const RoundStatistics& other) const;
};

// How an autoplay run went.
struct AutoplaySummary {
    // Whether it stopped by its rule rather than at the frame limit.
    bool finished = false;
    int levelsPassed = 0;
    int rounds = 0;
    int gameOvers = 0;
    int score = 0;
    int bestScore = 0;
    int frames = 0;
    RoundStatistics totals;
    double msPerFrameMean = 0.0;
    double msPerFrameP99 = 0.0;
    // Lines the analytics SDK wrote during the run.
    int analyticsEvents = 0;

    // The one line the program prints: everything but `finished`.
    nlohmann::ordered_json Json() const;
};

// Lets the bot play the world's game on a headless host: from wherever the scene's profile
// stands, until `levels` levels have been passed or 3 x `levels` rounds have ended (a round ends
// in a level passed or a game over), or at `maxFrames`. The game clears its round statistics
// with every new round; the run keeps its own totals from what it saw before each clear.
class AutoplayRun {
public:
    AutoplayRun(engine::World& world, engine::HeadlessHost& host);

    AutoplaySummary Play(int levels, int maxFrames);

    // The rounds after which a run for `levels` levels stops, passed or not.
    static int RoundLimitFor(int levels);
    // A bound for runs that give none: five minutes of play per round is far beyond any level.
    static int FrameLimitFor(int levels);

    const AutoplayBot& bot() const { return bot_; }

private:
    RoundStatistics Observe() const;
    void Step();

    engine::World& world_;
    engine::HeadlessHost& host_;
    engine::Ref<game::GameData> gameData_;
    AutoplayBot bot_;
    AutoplaySummary summary_;
    RoundStatistics thisRound_;
};

}  // namespace sim
