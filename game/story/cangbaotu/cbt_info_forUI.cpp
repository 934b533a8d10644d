// cbt_info_forUI: the treasure-map information card, scene of each map's `path`
// in cangbaotu.json. Shows the map's region and number; its button closes it at
// any time. Type 0 (announced on gain, under the HUD) gives play back and raises
// notice 3; type 1 (opened from the quest pages) only lets the total menu take
// input again.
// Started by: the setter of cbt_tishi of PlayerShuju (type 0), a map entry of the
// quest pages (type 1). Writes: story_id, caozuo, caozuo_ui_tab of PlayerShuju;
// the level's main_story; the player's state; the blur.
#include "engine/core/scene_registry.h"
#include "engine/core/scene_tree.h"
#include "game/level/Guanqia_1.h"
#include "game/level/Player.h"
#include "game/state/JsonShuju.h"
#include "game/state/PlayerShuju.h"
#include "game/story/movie_story.h"
#include "game/story/register_story.h"
#include "game/ui/story_card.h"

namespace game {

namespace {

class cbt_info_forUI : public story_card {
public:
    cbt_info_forUI() : story_card("cbt_info_forUI", {"chest", "藏宝图", "", "收下"}) {
        caozuo = true;  // this card takes its press even while it appears
    }

    int id = 0;
    int type = 0;

    void ready() override {
        story_card::ready();
        auto* js = tree()->singleton_as<JsonShuju>("JsonShuju");
        if (js && js->cbt_group_data.has(id)) {
            look.title->text = js->cbt_group_data.get_text(id, "name");
            look.body->text = js->cbt_group_data.get_text(id, "address") + "\n隐藏宝图编号：" +
                              std::to_string(js->cbt_group_data.get_int(id, "numb"));
        }
        if (look.button) look.button->grab_focus();
    }
    void bind_properties(engine::PropertyList& list) override {
        story_card::bind_properties(list);
        list.add("id", &id);
        list.add("type", &type);
    }

protected:
    void accepted() override {
        engine::SceneTree& t = *tree();
        if (type == 0) {
            GiveBack how;
            how.story_id_cleared = true;  // the story is over
            how.action_on = true;
            how.main_story_cleared = true;
            give_play_back(t, how);
            set_near_blur(t, false);
            if (Guanqia_1* lv = Guanqia_1::running(t); lv && lv->player) lv->player->ui_tishi(3);
        } else if (auto* ps = t.singleton_as<PlayerShuju>("PlayerShuju")) {
            ps->caozuo_ui_tab = true;
        }
        play_card_sound();
        queue_free();
    }
};

}  // namespace

void register_cbt_info_forUI(engine::SceneRegistry& registry) {
    registry.add_loader([](const std::string& path) -> std::unique_ptr<engine::Node> {
        if (path.rfind(cbt_info_prefix, 0) != 0) return nullptr;
        return std::make_unique<cbt_info_forUI>();
    });
}

}  // namespace game
