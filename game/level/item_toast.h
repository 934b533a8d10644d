// item_toast: the player's column of item toasts (an item's icon with "+" and
// the count). Toasts that come together show one after the other.
#pragma once

#include <string>

#include "engine/core/node.h"

namespace game {

inline constexpr const char* item_toast_scene = "scenes/UI/xiaogongneng/Icon_tishi_item";
inline constexpr double item_toast_stagger_s = 0.2;  // between toasts that come together

// Adds an item toast for `icon` and `number` to a toast column (the player's
// `ctl_item_tishi`): at once when the column is empty, else
// item_toast_stagger_s later. Nothing happens when the toast scene is missing
// (logged by the registry).
void add_item_toast(engine::Node2D& column, const std::string& icon, int number);

}  // namespace game
