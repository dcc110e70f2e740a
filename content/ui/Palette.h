#pragma once

#include "engine/math/Color.h"

// The interface's colours: saturated and warm over the turquoise sea, white text with a deep
// navy outline so every label reads over water, sand and sky alike.
namespace content::palette {

inline constexpr engine::Color kText = engine::colors::White;
inline constexpr engine::Color kOutline = engine::ColorFromHex(0x14213D, 0.85f);
inline constexpr engine::Color kGold = engine::ColorFromHex(0xFFD23F);
inline constexpr engine::Color kOrange = engine::ColorFromHex(0xFF8C1A);
inline constexpr engine::Color kCoral = engine::ColorFromHex(0xFF5A5F);
inline constexpr engine::Color kPlay = engine::ColorFromHex(0x3DCC5C);
inline constexpr engine::Color kNext = engine::ColorFromHex(0xFFA91F);
inline constexpr engine::Color kRestart = engine::ColorFromHex(0xFF5A4E);
inline constexpr engine::Color kVideo = engine::ColorFromHex(0x8B5CF6);
inline constexpr engine::Color kQuiet = engine::ColorFromHex(0x3A86FF);
inline constexpr engine::Color kPanel = engine::ColorFromHex(0x14213D, 0.78f);
inline constexpr engine::Color kPanelSolid = engine::ColorFromHex(0x14213D);
inline constexpr engine::Color kDim = engine::ColorFromHex(0x0B1426, 0.45f);
inline constexpr engine::Color kTrack = engine::ColorFromHex(0x14213D, 0.55f);
inline constexpr engine::Color kTrackOnPanel{1.0f, 1.0f, 1.0f, 0.22f};
inline constexpr engine::Color kProgress = engine::ColorFromHex(0xFFD23F);
inline constexpr engine::Color kToggleOn = engine::colors::White;
inline constexpr engine::Color kToggleOff = engine::ColorFromHex(0x8D99AE);
// The window before its first frame: the turquoise of the sea round the first island, which
// fills most of the main screen, so the game opens in its own colour.
inline constexpr engine::Color kWindowBackground = engine::ColorFromHex(0x2FD8D0);

}  // namespace content::palette
