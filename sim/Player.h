#pragma once

#include <optional>
#include <string_view>
#include <utility>

namespace sim {

// Who plays an autoplay run: the bot that watches the balls and turns the bat to meet them, a
// hand that drags at random without looking, or a player who only taps the screens' buttons.
// Playing the same game with all three shows how much of a level's outcome is skill.
enum class Player { Skilled, Mash, Idle };

inline constexpr std::pair<Player, std::string_view> kPlayerNames[] = {
    {Player::Skilled, "skilled"}, {Player::Mash, "mash"}, {Player::Idle, "idle"}};

inline std::string_view PlayerName(Player player) {
    for (const auto& [named, name] : kPlayerNames)
        if (named == player) return name;
    return {};
}

inline std::optional<Player> PlayerNamed(std::string_view name) {
    for (const auto& [player, named] : kPlayerNames)
        if (named == name) return player;
    return std::nullopt;
}

}  // namespace sim
