// page_area: where the total menu shows its one open page. Every page is laid
// out for this size; screens that show a page on its own (the region award,
// the tree-spirit altar) centre it on the screen.
#pragma once

#include "engine/core/math.h"

namespace game::page_area {

inline constexpr double width_px = 1100;
inline constexpr double height_px = 508;
inline constexpr engine::Vec2 size{width_px, height_px};
// On the menu: under the tab bar, above the hint row.
inline constexpr engine::Vec2 menu_position{90, 136};
// Alone on the 1280x720 screen.
inline constexpr engine::Vec2 centred{(1280 - width_px) / 2, (720 - height_px) / 2};

}  // namespace game::page_area
