#pragma once

// Where the rows along the top of the screen sit, in canvas reference units (heights from the
// top edge, across from the middle):
// the house banner strip, the corner buttons either side, the level bar below the banner, the
// score and its multiplier. The panels that must keep clear of each other read them from here.
namespace content::hud_layout {

// The house banner hangs from the top edge between the corner buttons.
inline constexpr float kBannerHeight = 96.0f;
inline constexpr float kBannerWidth = 640.0f;
// The settings and no-ads buttons in the top corners.
inline constexpr float kCornerButtonSize = 140.0f;
inline constexpr float kCornerInset = 110.0f;
// The level bar's centre: its badges clear the banner by a finger's breadth.
inline constexpr float kBadgeSize = 120.0f;
inline constexpr float kBarY = -(kBannerHeight + 30.0f + kBadgeSize / 2.0f);
// The level badges' centres either side: 50 units of air (25 pixels on a 540-pixel-wide
// window) between each badge and its corner button.
inline constexpr float kBadgeX =
    540.0f - kCornerInset - kCornerButtonSize / 2.0f - 50.0f - kBadgeSize / 2.0f;
// The score's centre, and the multiplier beneath the number.
inline constexpr float kScoreY = -370.0f;
inline constexpr float kMultiplierBelowScore = -95.0f;
// The lives, a row of hearts under the multiplier, in the place the best score takes on the
// other screens.
inline constexpr float kHeartsY = -550.0f;
inline constexpr float kBestScoreY = -610.0f;

}  // namespace content::hud_layout
