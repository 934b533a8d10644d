// npc_start_youling: the ghost of the prologue. On its cue it chatters at the
// rabbit in a speech panel, startles, fades out, reappears further on and
// sighs; the end of its last line raises the snake scene.
// Started by: the trail's map; cued by movie_shevsheitu (`_action`). Writes:
// the running cutscene's jindu.
#include "engine/core/scene_tree.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "game/story/chain/chain_actor.h"
#include "game/story/chain/chain_movie.h"
#include "game/story/chain/register_chain.h"

namespace game {

namespace {

class npc_start_youling : public chain_actor {
public:
    npc_start_youling() : chain_actor("npc_start_youling", "npc_start_youling", 1) {
        dragon->figure = "youling";
        panel = dragon->add_new_child<engine::Panel>("panel");
        panel->position = {-140, -190};
        panel->size = {280, 56};
        label = panel->add_new_child<engine::Label>("label");
        label->size = panel->size;
        label->align = engine::HAlign::Center;
        label->valign = engine::VAlign::Center;
        label->style.size_px = 20;
        panel->set_visible(false);
        tanhao = add_new_child<engine::Node2D>("tanhao");
        tanhao->position = {0, -170};
        tanhao->set_visible(false);
        for (const char* n : {"duihua1", "duihua2", "duihua3", "duihua4", "duihua5"})
            add_anim(n, 1.5);
        add_anim("xiaoshi1", 0.8);
        add_anim("chuxian2", 0.8);
        add_method("_action", [this](const engine::Array&) { _action(); });
    }
    static constexpr const char* kind_name = "npc_start_youling";

    double startle_s = 1.0;  // the one-shot timer of the exclamation

    void _action() {
        label->text = "?你是活着的兔子么？";
        panel->set_visible(true);
        animation->play("duihua1");
    }

protected:
    void animation_ended(const std::string& n) override {
        if (n == "duihua1") {
            label->text = "兔子老兄，请问有没有遇到……";
            animation->play("duihua2");
            tasks.start(move_by(*this, {170, -85}, 2.0), "npc_start_youling.move");
        } else if (n == "duihua2") {
            tasks.start(startle(), "npc_start_youling.startle");
        } else if (n == "duihua3") {
            panel->set_visible(false);
            animation->play("duihua4");
        } else if (n == "duihua4") {
            tasks.start(fade_out(), "npc_start_youling.zoom");
        } else if (n == "xiaoshi1") {
            position = {1110, -258};
            animation->play("chuxian2");
        } else if (n == "chuxian2") {
            tasks.start(move_to(*this, {1370, -130}, 4.0), "npc_start_youling.move");
            label->text = "唉……都遇不见可以帮忙的人类";
            panel->set_visible(true);
            animation->play("duihua5");
        } else if (n == "duihua5") {
            move_finished(true);  // whether or not its move has ended
        }
    }

private:
    engine::Task<void> startle() {
        tanhao->set_visible(true);
        panel->set_visible(false);
        co_await engine::wait_seconds(startle_s);
        tanhao->set_visible(false);
        co_await engine::wait_seconds(0.5);
        label->text = "啊！死啦！?";
        panel->set_visible(true);
        animation->play("duihua3");
    }
    engine::Task<void> fade_out() {
        co_await zoom_camera_to(*this, {1, 1}, 0.5);
        animation->play("xiaoshi1");
    }

    engine::Panel* panel = nullptr;
    engine::Label* label = nullptr;
    engine::Node2D* tanhao = nullptr;  // the exclamation
};

}  // namespace

void register_npc_start_youling(engine::SceneRegistry& registry) {
    registry.register_kind(npc_start_youling::kind_name,
                           [] { return std::make_unique<npc_start_youling>(); });
}

}  // namespace game
