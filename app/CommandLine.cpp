/*
 * Turns the program's arguments into an Options value, or into a message and an exit code when the
 * run should stop there. ParseCommandLine declares the options bound to local variables, lets
 * CLI11 fill those, then checks the values and copies them into Options. Numbers and sizes are
 * bound as text and converted by WholeNumber, so a bad one gets this program's own wording. The
 * first check that fails returns through BadArguments, so one complaint is reported at a time. The
 * rules for --headless come after the single values because they read what was already copied.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <limits>

#include "engine/platform/Storage.h"
#include "engine/runtime/BuildVersion.h"
#include "game/core/GameData.h"

namespace app {

namespace {

constexpr int kExitBadArguments = 2;

// Used for the parser's errors and for the checks below alike. The empty options tell the caller
// not to run, and the exit code of 2 sets this apart from --help and --version, which also return
// no options but exit with 0.
ParsedCommandLine BadArguments(std::string message) {
    // One line, whatever the parser had to say.
    std::replace(message.begin(), message.end(), '\n', ' ');
    return {std::nullopt, "cove: " + message + " (see cove --help)", kExitBadArguments};
}

// Plain decimal digits only: no sign tricks, no hex or octal, nothing after the number.
template <class Number>
std::optional<Number> WholeNumber(const std::string& text, Number least, Number most) {
    // from_chars skips no leading space and takes no plus sign, and it ignores the locale.
    Number value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Each test catches a different input. An empty text or "abc" sets the error, and so does a
    // number too large for the type, such as 4294967296 for a 32-bit seed. "12x" parses as 12 but
    // leaves the end at the x, short of the text's end. What remains is held to the caller's
    // range, both ends included.
    if (error != std::errc() || end != text.data() + text.size() || value < least || value > most) {
        return std::nullopt;
    }
    return value;
}

// An 8K display's width: larger costs gigabytes for nothing a screen can show. The renderer
// refuses what it cannot draw, too.
constexpr int kLargestWindowSide = 8192;
// Bounds --levels directly and --rounds at three times as much, 3000, to match the default of 3
// rounds a level.
constexpr int kMostAutoplayLevels = 1000;

// The one range check for levels, shared by --level and the describe command.
std::optional<int> LevelNumber(const std::string& text) {
    return WholeNumber<int>(text, 1, game::GameData::kHighestLevel);
}

// Goes with LevelNumber: both take the upper limit from kHighestLevel, so the message names the
// range that was really checked.
ParsedCommandLine BadLevel(const std::string& what, const std::string& text) {
    return BadArguments(what + " needs a whole number from 1 to " +
                        std::to_string(game::GameData::kHighestLevel) + ", not \"" + text + "\"");
}

// "WIDTHxHEIGHT", each side a whole number from 1 to kLargestWindowSide.
std::optional<WindowSize> ParseWindowSize(const std::string& text) {
    // For "540x960" the cross is at 3, which gives "540" and "960". Only a small x separates the
    // sides. For "540x" the second substr starts exactly at the end, which is allowed and gives an
    // empty text that WholeNumber refuses. "540x960x2" fails as well, because its second part is
    // "960x2".
    auto cross = text.find('x');
    if (cross == std::string::npos) return std::nullopt;
    auto width = WholeNumber<int>(text.substr(0, cross), 1, kLargestWindowSide);
    auto height = WholeNumber<int>(text.substr(cross + 1), 1, kLargestWindowSide);
    if (!width || !height) return std::nullopt;
    return WindowSize{*width, *height};
}

}  // namespace

ParsedCommandLine ParseCommandLine(int argc, const char* const* argv) {
    CLI::App cove("Cannonball Cove: bat the cannonballs back and sink the ships.", "cove");
    // No subcommand means an ordinary run; otherwise one of describe or stats, not both.
    cove.require_subcommand(0, 1);
    cove.set_version_flag("--version", "cove " + std::string(engine::BuildVersion()),
                          "Print the version of this build and exit");

    // CLI11 keeps references to these variables and writes to them during parse, so they must live
    // until then. They are strings even where a number is wanted, which leaves the range and the
    // message to the checks further down.
    std::string dataFolder;
    std::string seed;
    std::string cohort;
    // The rule rather than this user's folder, so the manual page made from this text is the
    // same on every machine.
    cove.add_option("--data-dir", dataFolder,
                    "Folder of the profile, settings and log (default "
                    "$XDG_DATA_HOME/cannonball-cove, else ~/.local/share/cannonball-cove); a link "
                    "to a folder is followed, so the data may live elsewhere")
        ->type_name("DIR");
    cove.add_option("--seed", seed, "Seed of the game's random numbers (default 1)")
        ->type_name("N");
    bool online = false;
    bool offline = false;
    // Giving both flags is a parse error. After that `offline` needs no reading: `online` is false
    // unless --online was given, which is what --offline asks for.
    cove.add_flag("--online", online, "Act as if the internet is reachable")
        ->excludes(cove.add_flag("--offline", offline, "Act as if it is not (the default)"));
    cove.add_option("--cohort", cohort, "The player's A/B cohort, as the publisher assigns it")
        ->type_name("NAME");

    std::string startLevel;
    std::string window;
    std::string frames;
    std::string screenshot;
    bool fullscreen = false;
    bool mute = false;
    bool headless = false;
    bool autoplay = false;
    std::string autoplayLevels;
    std::string autoplayRounds;
    std::string player;
    bool showcase = false;
    cove.add_option("--level", startLevel, "Start the profile at this level")->type_name("N");
    cove.add_option("--window", window, "Window size in pixels (default 540x960)")
        ->type_name("WxH");
    cove.add_flag("--fullscreen", fullscreen, "Fill the screen");
    cove.add_flag("--mute", mute, "Play no sound");
    cove.add_flag("--headless", headless, "Run without a window, at a fixed 1/60 s per frame");
    cove.add_flag("--autoplay", autoplay,
                  "Let the bot play, in the window or headless, and print a summary");
    cove.add_option("--levels", autoplayLevels,
                    "With --autoplay: stop after N levels passed or 3 x N rounds (default 1)")
        ->type_name("N");
    cove.add_option("--rounds", autoplayRounds,
                    "With --autoplay: stop after N rounds, passed or not (default 3 x --levels)")
        ->type_name("N");
    cove.add_option("--bot", player,
                    "With --autoplay: who plays: skilled (meets the balls, the default), mash "
                    "(drags at random) or idle (only taps the buttons)")
        ->type_name("PLAYER");
    cove.add_option("--frames", frames, "Stop after N frames")->type_name("N");
    cove.add_option("--screenshot", screenshot,
                    "Write the last frame to this PNG file (with --frames N the Nth, else the "
                    "one on screen when the window closes)")
        ->type_name("PNG");
    cove.add_flag("--showcase", showcase, "Show the engine's test scene instead of the game");
    bool debugConsole = false;
    cove.add_flag("--debug-console", debugConsole,
                  "Open the debug console at start; a testers' session (key: `)");
    bool tester = false;
    cove.add_flag("--tester", tester,
                  "A testers' session: the ` key and a two-second press on the settings button "
                  "open the debug console");
    std::string record;
    std::string replay;
    cove.add_option("--record", record,
                    "Record the session's replay to this file (otherwise the data folder keeps "
                    "the last session's, last-session.replay)")
        ->type_name("FILE");
    cove.add_option("--replay", replay,
                    "Play a replay or a bug report back, in the window or with --headless, and "
                    "print the session's summary line")
        ->type_name("FILE");
    bool reportFirstFrame = false;
    cove.add_flag("--report-first-frame", reportFirstFrame,
                  "Write to stderr when the main screen was first shown (for benchmarks)");

    std::vector<std::string> levels;
    bool onboarding = false;
    CLI::App* describe = cove.add_subcommand(
        "describe", "Print what each level will be like, one JSON object per line");
    // Lets options of the main program follow the subcommand's name, as in "cove describe 5 --seed
    // 7". Without it they would have to come before the word describe.
    describe->fallthrough();
    describe->add_option("LEVEL", levels, "Levels to describe")->required()->type_name("N");
    describe->add_flag("--onboarding", onboarding, "Describe them as the onboarding level");

    bool statsJson = false;
    std::vector<std::string> statsFolders;
    std::string statsHtml;
    CLI::App* stats = cove.add_subcommand(
        "stats",
        "Print a table per level of the round records in the analytics of one or more data "
        "folders (default --data-dir's)");
    // As for describe, so that "cove stats --data-dir DIR" finds the main program's option.
    stats->fallthrough();
    stats->add_option("DIR", statsFolders, "Data folders to read, one per tester or device")
        ->type_name("DIR");
    stats->add_flag("--json", statsJson, "Print the table as one JSON object");
    stats
        ->add_option("--html", statsHtml,
                     "Also write the report with its charts as one self-contained web page")
        ->type_name("FILE");

    // CLI11 reports help and version by throwing, and both exceptions derive from ParseError.
    // Their handlers must stay above the general one, or --help would come out as a bad argument
    // with exit code 2.
    try {
        cove.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        return {std::nullopt, cove.help(), 0};
    } catch (const CLI::CallForVersion&) {
        return {std::nullopt, cove.version(), 0};
    } catch (const CLI::ParseError& error) {
        return BadArguments(error.what());
    }

    Options options;
    // An empty string alone cannot tell "not given" from "given as empty", so count() decides. An
    // explicit empty folder is refused here, and after this an empty dataFolder means the default.
    if (cove.count("--data-dir") > 0 && dataFolder.empty()) {
        return BadArguments("--data-dir needs a folder");
    }
    options.dataFolder =
        dataFolder.empty() ? engine::Storage::DefaultFolder() : std::filesystem::path(dataFolder);
    // Options not given are skipped, so the defaults in Options stay in force: seed 1 here, and
    // likewise the 540x960 window and no level. An option given with an empty value does enter its
    // block and is refused by the conversion.
    if (cove.count("--seed") > 0) {
        auto number =
            WholeNumber<std::uint32_t>(seed, 0, std::numeric_limits<std::uint32_t>::max());
        if (!number) {
            return BadArguments("--seed needs a whole number from 0 to 4294967295, not \"" + seed +
                                "\"");
        }
        options.seed = *number;
    }
    options.online = online;
    options.cohort = cohort;

    if (cove.count("--level") > 0) {
        auto number = LevelNumber(startLevel);
        if (!number) return BadLevel("--level", startLevel);
        options.level = *number;
    }
    if (cove.count("--window") > 0) {
        auto size = ParseWindowSize(window);
        if (!size) {
            return BadArguments("--window needs a size such as 540x960, each side from 1 to " +
                                std::to_string(kLargestWindowSide) + ", not \"" + window + "\"");
        }
        options.window = *size;
    }
    if (cove.count("--frames") > 0) {
        // Zero is allowed and differs from leaving the option out, which keeps options.frames
        // empty.
        auto number = WholeNumber<int>(frames, 0, std::numeric_limits<int>::max());
        if (!number) {
            return BadArguments("--frames needs a whole number of 0 or more, not \"" + frames +
                                "\"");
        }
        options.frames = *number;
    }
    options.fullscreen = fullscreen;
    options.mute = mute;
    options.headless = headless;
    options.autoplay = autoplay;
    options.showcase = showcase;
    options.debugConsole = debugConsole;
    // --debug-console implies a testers' session, so code that asks only about `tester` sees both
    // cases.
    options.tester = tester || debugConsole;
    options.record = record;
    options.replay = replay;
    // An empty path means no recording later on, so an explicit empty name has to be caught here
    // by count().
    if (cove.count("--record") > 0 && record.empty()) return BadArguments("--record needs a file");
    if (cove.count("--replay") > 0) {
        if (replay.empty()) return BadArguments("--replay needs a file");
        // The replay says how its session was started.
        for (const char* started : {"--record", "--autoplay", "--level", "--seed", "--cohort",
                                    "--showcase", "--debug-console", "--tester", "--frames"}) {
            if (cove.count(started) > 0) {
                return BadArguments(
                    std::string("--replay plays a session as it was started; drop ") + started);
            }
        }
    }
    options.reportFirstFrame = reportFirstFrame;
    options.screenshot = screenshot;
    if (cove.count("--levels") > 0) {
        auto number = WholeNumber<int>(autoplayLevels, 1, kMostAutoplayLevels);
        if (!number) {
            return BadArguments("--levels needs a whole number from 1 to " +
                                std::to_string(kMostAutoplayLevels) + ", not \"" + autoplayLevels +
                                "\"");
        }
        // The number is checked first, so "--levels 0" without --autoplay complains about the
        // range. Only a valid count gets the hint to add --autoplay; --rounds and --bot follow the
        // same order.
        if (!autoplay) return BadArguments("--levels counts the bot's levels; add --autoplay");
        options.levels = *number;
    }
    if (cove.count("--rounds") > 0) {
        // The upper limit is 3 x 1000 = 3000, the most rounds that the largest --levels would give
        // by default.
        auto number = WholeNumber<int>(autoplayRounds, 1, 3 * kMostAutoplayLevels);
        if (!number) {
            return BadArguments("--rounds needs a whole number from 1 to " +
                                std::to_string(3 * kMostAutoplayLevels) + ", not \"" +
                                autoplayRounds + "\"");
        }
        if (!autoplay) return BadArguments("--rounds counts the bot's rounds; add --autoplay");
        options.rounds = *number;
    }
    if (cove.count("--bot") > 0) {
        // An unknown name gives no player here. The names accepted are those PlayerNamed knows,
        // and the message repeats them, so a new player means changing both.
        auto named = sim::PlayerNamed(player);
        if (!named) {
            return BadArguments("--bot needs skilled, mash or idle, not \"" + player + "\"");
        }
        if (!autoplay) return BadArguments("--bot chooses who autoplays; add --autoplay");
        options.player = *named;
    }
    if (autoplay && showcase) return BadArguments("--autoplay plays the game, not the showcase");
    if (headless && !options.screenshot.empty()) {
        return BadArguments("--screenshot needs a window; drop --headless");
    }
    if (headless && reportFirstFrame) {
        return BadArguments("--report-first-frame needs a window; drop --headless");
    }
    // A run without a window has nobody to close it, so something must end it: a frame count, the
    // bot's limits or the end of a replay. The test is whether --frames was given, not its value,
    // so "--headless --frames 0" passes.
    if (headless && !autoplay && !options.frames && options.replay.empty()) {
        return BadArguments(
            "--headless needs --frames N or --autoplay: a run without a window must end");
    }

    if (describe->parsed()) {
        DescribeOptions described;
        described.onboarding = onboarding;
        // One bad level refuses the whole command, so nothing is described for a partly valid
        // list. Order and duplicates are kept as typed.
        for (const std::string& level : levels) {
            auto number = LevelNumber(level);
            if (!number) return BadLevel("LEVEL", level);
            described.levels.push_back(*number);
        }
        options.describe = described;
    }
    if (stats->parsed()) {
        // foldersNamed is settled here, before the fallback below adds a folder. That way the
        // --data-dir folder is not taken for a named one, and RunStatsCommand accepts its absence.
        // The values follow the order of the fields in StatsOptions.
        StatsOptions statsOptions{statsJson, {}, !statsFolders.empty(), statsHtml};
        if (stats->count("--html") > 0 && statsHtml.empty()) {
            return BadArguments("--html needs a file");
        }
        for (const std::string& folder : statsFolders)
            statsOptions.folders.emplace_back(folder);
        // Relies on options.dataFolder having been set above, so the list is not empty when the
        // command runs.
        if (statsOptions.folders.empty()) statsOptions.folders.push_back(options.dataFolder);
        options.stats = statsOptions;
    }
    return {options, {}, 0};
}

}  // namespace app
