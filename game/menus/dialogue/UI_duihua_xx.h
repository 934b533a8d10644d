// UI_duihua_xx: the function menu, scene "scenes/UI/xiaogongneng/UI_duihua_xx",
// a child of the dialogue box whose line ends in it. Its `id` chooses the offer:
// 1 the rakshasa fruit, 2 the achievement shop, 3 the time rewind, 4 saving
// (and travel between regions once a return point is known).
// Started by: UI_duihua (function NPCs, the save point). Writes: PlayerShuju
// (caozuo, fangxiang, movie, tansuolv), the level record through save_dikuai,
// the scene through UiLoading; opens the screen a choice names.
//
// What a caller must know:
// - Whatever is chosen, the dialogue box is freed, the click plays and the menu
//   frees itself; the box's owner hears no closing.
// - A choice that opens a screen leaves the player locked; that screen gives
//   control back. When the screen is missing (logged) the menu gives control
//   back itself, as leave does.
#pragma once

#include "game/menus/dialogue/xuanxiang_menu.h"

namespace game {

class UI_duihua_xx : public xuanxiang_menu {
public:
    static constexpr const char* kind_name = "UI_duihua_xx";
    static constexpr const char* scene_path = "scenes/UI/xiaogongneng/UI_duihua_xx";
    static constexpr const char* archive_shop_scene = "scenes/UI/gongneng/UI_archive_shop";
    static constexpr const char* save_game_scene = "storygroup/screens/add_from_other/save_game";
    static constexpr const char* cangbaotu_scene = "storygroup/screens/yindao/cangbaotu";
    static constexpr int luocha_level = 501;

    UI_duihua_xx();
    std::string kind() const override { return kind_name; }

    engine::Button* btn_tongyong = nullptr;  // the general option; its label depends on `id`
    engine::Button* btn_shop = nullptr;
    engine::Button* btn_save = nullptr;

    void _on_btn_tongyong_pressed();
    void _on_btn_shop_pressed();
    void _on_btn_save_pressed();
    void _on_btn_likai_pressed() override;

protected:
    void set_up_for_id() override;

private:
    void give_back();
    void finish();
};

}  // namespace game
