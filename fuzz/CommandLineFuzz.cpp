// The command-line parser on any words (the input split at NUL bytes): it gives options within
// their ranges, or one line of error with code 2, or the help with code 0. Never a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "game/core/GameData.h"

namespace {

// Aborts in every build, unlike assert, so the fuzzer sees a broken rule as a crash.
void Require(bool holds) {
    if (!holds) std::abort();
}

// Counts the program name too, so at most 63 words come from the input.
constexpr std::size_t kMostWords = 64;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> words{"cove"};
    std::string word;
    for (std::size_t i = 0; i < size && words.size() < kMostWords; ++i) {
        // Each NUL ends a word, even an empty one: two in a row pass an empty argument to the
        // parser.
        if (data[i] == 0) {
            words.push_back(word);
            word.clear();
        } else {
            word += static_cast<char>(data[i]);
        }
    }
    // The last word needs no NUL after it.
    if (!word.empty() && words.size() < kMostWords) words.push_back(word);
    std::vector<const char*> argv;
    // Pointers are taken only once the list is complete, since growing it could move the strings.
    for (const std::string& each : words)
        argv.push_back(each.c_str());

    app::ParsedCommandLine parsed =
        app::ParseCommandLine(static_cast<int>(argv.size()), argv.data());
    if (!parsed.options) {
        Require(parsed.exitCode == 0 || parsed.exitCode == 2);
        if (parsed.exitCode == 2) {
            // Searching backwards from position 0 can match only there, which makes this a prefix
            // test.
            Require(parsed.message.rfind("cove: ", 0) == 0);
            Require(parsed.message.find('\n') == std::string::npos);
        }
        return 0;
    }
    const app::Options& options = *parsed.options;
    Require(parsed.exitCode == 0 && parsed.message.empty());
    if (options.level)
        Require(*options.level >= 1 && *options.level <= game::GameData::kHighestLevel);
    Require(options.window.width >= 1 && options.window.height >= 1);
    Require(options.levels >= 1 && options.levels <= 1000);
    Require(!options.frames || *options.frames >= 0);
    // A headless run must have autoplay or a frame count.
    Require(!options.headless || options.autoplay || options.frames);
    if (options.describe) {
        for (int level : options.describe->levels)
            Require(level >= 1 && level <= game::GameData::kHighestLevel);
    }
    return 0;
}
