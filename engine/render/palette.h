// The one soft palette the art kit and the engine's fallbacks draw with, so that
// procedural art from different places looks like one game.
#pragma once

#include "engine/core/math.h"

namespace engine::palette {

inline constexpr Color kBackground = Color::rgb8(35, 40, 56);
// Only 6 to 8 levels per channel above kBackground, so ink lines barely show directly on the
// background; they need a lighter fill behind them.
inline constexpr Color kInk = Color::rgb8(43, 46, 62);
// The fourth value is alpha: 80 of 255, about 31%, so what lies beneath a shadow still shows
// through.
inline constexpr Color kShadow = Color::rgb8(18, 20, 30, 80);

// Plain floor: top, left side, right side, edge.
inline constexpr Color kFloorTop = Color::rgb8(220, 212, 194);
// The floor steps down in brightness from top to left to right to edge (red 220, 170, 141, 110).
// Keep that order when retinting, or the block stops looking lit from one side.
inline constexpr Color kFloorLeft = Color::rgb8(170, 161, 146);
inline constexpr Color kFloorRight = Color::rgb8(141, 133, 120);
inline constexpr Color kFloorEdge = Color::rgb8(110, 104, 95);

inline constexpr Color kBlue = Color::rgb8(140, 182, 232);
inline constexpr Color kRed = Color::rgb8(232, 150, 140);
inline constexpr Color kYellow = Color::rgb8(240, 212, 134);
inline constexpr Color kGreen = Color::rgb8(156, 210, 150);

inline constexpr Color kWater = Color::rgb8(104, 172, 212);
inline constexpr Color kWaterDeep = Color::rgb8(62, 120, 166);
inline constexpr Color kWaterFoam = Color::rgb8(196, 232, 246);
inline constexpr Color kIce = Color::rgb8(214, 238, 246);
inline constexpr Color kIceDeep = Color::rgb8(160, 204, 222);
inline constexpr Color kPoison = Color::rgb8(150, 118, 192);
inline constexpr Color kPoisonBubble = Color::rgb8(190, 226, 120);
inline constexpr Color kStone = Color::rgb8(156, 161, 170);
inline constexpr Color kStoneDark = Color::rgb8(104, 110, 122);
inline constexpr Color kPit = Color::rgb8(22, 24, 34);
// Left is lighter than right here too, matching the floor's side faces, and both stay lighter than
// kPit so the walls stand out from the hole.
inline constexpr Color kPitWallLeft = Color::rgb8(64, 68, 86);
inline constexpr Color kPitWallRight = Color::rgb8(48, 52, 68);

inline constexpr Color kSkin = Color::rgb8(243, 212, 184);
inline constexpr Color kHair = Color::rgb8(74, 58, 51);
inline constexpr Color kTeal = Color::rgb8(80, 158, 172);
inline constexpr Color kScarf = Color::rgb8(224, 104, 92);
inline constexpr Color kGold = Color::rgb8(242, 193, 78);
inline constexpr Color kGoldDark = Color::rgb8(196, 146, 58);
inline constexpr Color kWood = Color::rgb8(160, 112, 78);
inline constexpr Color kWoodDark = Color::rgb8(116, 78, 56);
inline constexpr Color kWhiteKey = Color::rgb8(244, 241, 234);
inline constexpr Color kRedKey = Color::rgb8(224, 96, 88);
// The same value as kGold but a separate constant: changing one leaves the other as it was.
inline constexpr Color kYellowKey = Color::rgb8(242, 193, 78);
inline constexpr Color kHeart = Color::rgb8(226, 93, 106);
inline constexpr Color kMana = Color::rgb8(90, 157, 224);
inline constexpr Color kGlow = Color::rgb8(127, 227, 224);
inline constexpr Color kText = Color::rgb8(246, 242, 232);

}  // namespace engine::palette
