#pragma once

#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Ref.h"
#include "sim/AutoplayBot.h"
#include "sim/AutoplayHost.h"
#include "sim/Player.h"

namespace engine {
class HeadlessHost;
class World;
}  // namespace engine

namespace game {
class GameData;
class NextCharacterBarUI;
class UnlockedCharacterScreenUI;
}  // namespace game

namespace sim {

// The game's round statistics, added up over a whole run.
struct RoundStatistics {
    int ballsSpawned = 0;
    int bombsSpawned = 0;
    int hits = 0;
    int perfectHits = 0;
    int boyHits = 0;
    int powerUpsSpawned = 0;
    int powerUpsPicked = 0;

    RoundStatistics& operator+=(const RoundStatistics& other);
    // Whether any count is below the other's: the game has cleared them for a new round.
    bool AnyBelow(const RoundStatistics& other) const;
};

// How an autoplay run went.
struct AutoplaySummary {
    // Whether it stopped by its rule rather than at the frame limit.
    bool finished = false;
    int levelsPassed = 0;
    // Rounds ended: levels passed, game overs and time-outs.
    int rounds = 0;
    int gameOvers = 0;
    int score = 0;
    int bestScore = 0;
    int frames = 0;
    RoundStatistics totals;
    // Ads the network showed, and lost rounds the boy came back into after a video.
    int interstitialsShown = 0;
    int rewardedShown = 0;
    int continues = 0;
    // Pickups taken, by the name of the power-up each one started.
    std::map<std::string, int> powerUpsPickedByKind;
    // Zones whose ships all went down, and last-hit moments played: one each per zone.
    int zonesPassed = 0;
    int lastHits = 0;
    double msPerFrameMean = 0.0;
    double msPerFrameP90 = 0.0;
    double msPerFrameP99 = 0.0;
    // Lines the analytics SDK wrote during the run.
    int analyticsEvents = 0;
    // Saves of progress (profile, settings, purchases) that failed or were held back: any at
    // all and the run fails, since what it played was not kept.
    int saveFailures = 0;
    // Resident memory once a fifth of the levels were passed and all the content has been
    // played (the scene builds each layout's look on its first level), the level it was taken
    // at, and at the end: a long run's memory stays flat between the two. 0 for a run too short
    // to see all the content.
    int warmLevel = 0;
    std::int64_t residentKbWarm = 0;
    std::int64_t residentKbAtEnd = 0;
    // Who played.
    Player player = Player::Skilled;
    // Rounds not over after AutoplayRun::kMostSecondsPerRound of play: each counts as failed
    // and ends the run.
    int timeOuts = 0;
    // Seconds the playing screen showed (zone changes included, screens between rounds not).
    double playSeconds = 0.0;
    // Each level passed and the layout it was played on, in order.
    std::vector<std::pair<int, std::string>> layouts;

    // The one line the program prints: everything but `finished`.
    nlohmann::ordered_json Json() const;
};

// Lets the bot play the world's game on a host: from wherever the scene's profile stands, until
// `levels` levels have been passed or `rounds` rounds have ended (a round ends in a level
// passed, a game over, or a time-out after kMostSecondsPerRound of play, which also ends the
// run), or at `maxFrames`, or when the host stops. After the last level the
// run waits, hands off, for the screen to play out (the new character revealed, or the
// next-character bar arrived, and the flash faded), so the run's last frame shows it. The game
// clears its round statistics with every new round; the run keeps its own totals from what it saw
// before each clear.
class AutoplayRun {
public:
    // A level not passed in this much play is failed: a player would have given up.
    static constexpr float kMostSecondsPerRound = 180.0f;

    AutoplayRun(engine::World& world, AutoplayHost& host, Player player = Player::Skilled,
                std::uint32_t seed = 1);

    AutoplaySummary Play(int levels, int maxFrames) {
        return Play(levels, RoundLimitFor(levels), maxFrames);
    }
    AutoplaySummary Play(int levels, int rounds, int maxFrames);

    // The rounds after which a run for `levels` levels stops by default, passed or not.
    static int RoundLimitFor(int levels);
    // A bound for runs that give none: five minutes of play per round is far beyond any level.
    static int FrameLimitFor(int rounds);

    const AutoplayBot& bot() const { return bot_; }

private:
    RoundStatistics Observe() const;
    bool Step();
    // Whether every layout and every character has been played in this run.
    bool AllContentSeen() const;
    // Notes the layout of the level just passed.
    void RecordLayout();
    // Whether the screen has shown all it does at the end of a round.
    bool RoundEndPlayedOut() const;

    engine::World& world_;
    AutoplayHost& host_;
    engine::Ref<game::GameData> gameData_;
    engine::Ref<game::NextCharacterBarUI> bar_;
    engine::Ref<game::UnlockedCharacterScreenUI> unlockScreen_;
    AutoplayBot bot_;
    AutoplaySummary summary_;
    RoundStatistics thisRound_;
    bool continueUsed_ = false;
    // Frames of play in the round under way.
    int roundPlayFrames_ = 0;
    std::set<int> layoutsSeen_;
};

}  // namespace sim
