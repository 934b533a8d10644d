// UI_quest_card: the quest card, scene "scenes/UI/xiaogongneng/UI_quest_small":
// announces an accepted quest (accept mode) or pays a handed-in quest's rewards
// (claim mode, `complete` true). Started by: Quest::_choose_zhuxian for main
// quests and by the NPC talks; the caller has already changed the quest records
// and hidden the HUD. Writes: on claim, PlayerShuju (money_tianfu,
// save_item_dictionary, own_tianfu, own_shuling, cbt_group and the popups their setters
// open), ArchiveShuju (tianfu_value_total, side_quest_total), Quest's item goals
// and MainUi's award counter.
//
// What a caller must know:
// - Set `id`, `complete` and, where needed, `quest_zhu` and `award_teshu_story`
//   before adding the card to the running scene.
// - When a button has acted the card is freed at the end of the frame; before
//   that, in the same frame, it hands the running cutscene ("movie_story") its
//   next step or, with none running, gives play back. A claim that opened a
//   popup of its own (a suit piece, a card, a treasure map) leaves that to each
//   popup; a claim with a follow-up story starts it under the player instead.
// - Freed before a button acted, with no cutscene under it, it gives play back.
// - Keyboard and controller: the accept button has the focus and takes confirm
//   or cancel; the claim button has the focus and takes confirm, once the
//   completion animation has ended.
// - A tree spirit among the rewards joins own_shuling on claim (once: a spirit
//   already owned is not added again); it opens no popup of its own.
#pragma once

#include <string>

#include "engine/render/canvas_layer.h"
#include "engine/ui/button.h"
#include "engine/ui/containers.h"
#include "engine/ui/control.h"
#include "engine/ui/label.h"
#include "game/level/play_hold.h"
#include "game/menus/total/total_look.h"

namespace engine {
class AnimationPlayer;
}

namespace game {

class UI_quest_card : public engine::CanvasLayer {
public:
    static constexpr const char* kind_name = "UI_quest_card";
    static constexpr const char* scene_path = "scenes/UI/xiaogongneng/UI_quest_small";
    static constexpr const char* suit_award_scene = "scenes/UI/xiaogongneng/UI_award_suitone";
    static constexpr const char* tianfu_award_scene = "scenes/UI/xiaogongneng/UI_award_tianfu";
    static constexpr int lingqi_item = 100001;  // the talent currency in item toasts

    UI_quest_card();
    std::string kind() const override { return kind_name; }
    void ready() override;
    void process(double delta_s) override;
    void bind_properties(engine::PropertyList& list) override;

    int id = 0;
    bool complete = false;
    bool quest_zhu = false;
    int award_teshu_story = 0;

    bool caozuo = false;       // the card takes a claim
    bool teshu_award = false;  // a reward opened a popup of its own

    void _on_btn_jieshou_pressed();  // accept
    void _on_btn_lingqu_pressed();   // claim

    engine::AnimationPlayer* animation = nullptr;
    engine::Control* card = nullptr;
    total_look::MenuPicture* icon = nullptr;
    engine::Label* label_title = nullptr;
    engine::Label* label_name = nullptr;
    engine::Label* label_desc = nullptr;
    engine::Label* label_lingqi = nullptr;
    engine::GridContainer* obj_awards = nullptr;
    engine::Button* btn_jieshou = nullptr;
    engine::Label* obj_tishi = nullptr;  // the accept button's hint row
    engine::Button* btn_lingqu = nullptr;
    engine::Label* obj_complete = nullptr;

private:
    // play, while no cutscene runs under the card, until a button acts: then the
    // card hands on (to the cutscene, a popup, a follow-up story, or play)
    PlayHold hold_;
    void build();
    void build_animations();
    void _on_animation_finished(const std::string& name);
    void claim();
    void follow_up();
    bool acted_ = false;  // a button has acted; the card is on its way out
};

}  // namespace game
