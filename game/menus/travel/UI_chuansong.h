// UI_chuansong: the teleport menu. Lists the rakshasa trees the player knows as
// return points, in table order, beside the world map, which marks the focused
// tree; a destination sends the player through the shrine hub (btn_chuansong).
// Started by: the save point's travel choice and the HUD's save button, added to
// the running scene. Writes: the give-back when it closes (action flag, player
// state, HUD, direction controls, minimap, near blur).
//
// What a caller must know:
// - Its root is in group "UI_chuansong"; a destination frees the first member.
// - The cancel action closes it (once) while its own flag is on; with no
//   destination listed that is all it does.
// - Opened while the player is idle and free (the HUD's save button), it holds
//   the player (state 2, action off) so that the keys move the list, not the
//   player. Its hold gives play back in full however it ends: closed, freed,
//   or handed to a cutscene; a destination hands it to the scene change.
#pragma once

#include <string>
#include <vector>

#include "engine/anim/animation_player.h"
#include "engine/render/canvas_layer.h"
#include "engine/ui/containers.h"
#include "engine/ui/control.h"
#include "game/level/play_hold.h"

namespace engine {
class SceneRegistry;
}

namespace game {

class UI_Worldmap;
class btn_chuansong;

class UI_chuansong : public engine::CanvasLayer {
public:
    static constexpr const char* kind_name = "UI_chuansong";
    static constexpr const char* scene_path = "scenes/UI/gongneng/UI_chuansong/UI_chuansong";

    UI_chuansong();
    std::string kind() const override { return kind_name; }

    bool caozuo = true;  // its own action flag
    PlayHold hold;       // play, from ready() until the menu ends

    engine::Control* ui = nullptr;  // everything drawn; "close" fades it
    engine::VBoxContainer* list = nullptr;
    UI_Worldmap* worldmap = nullptr;
    engine::AnimationPlayer* animation = nullptr;  // "close"

    std::vector<btn_chuansong*> buttons() const;
    void _on_animation_finished(const std::string& name);
    void close();

    void ready() override;
    void process(double delta_s) override;
    void bind_properties(engine::PropertyList& list) override;

private:
    void build();
    void fill_list();
};

void register_UI_chuansong(engine::SceneRegistry& registry);

}  // namespace game
