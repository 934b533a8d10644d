// movie_14_dead_1: the white wolf's death. An archer statue shoots the wolf,
// the player walks on past the turning statues, Alis breaks them and she and
// the wolf vanish; main quest 3002 is claimed, 3003 taken, the bow skill
// unlocked and progress raised by one; the bow card then gives play back.
// Started by: the gallery's zone-1 sweep (story 10), at progress 7. Writes:
// main_jindu, quest_zhuid, jiesuo_skill_1, story_id of PlayerShuju; the
// statues' facings through their `action`.
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "game/state/PlayerShuju.h"
#include "game/story/chain/chain_movie.h"
#include "game/story/chain/register_chain.h"
#include "game/ui/story_card.h"

namespace game {

namespace {

class movie_14_dead_1 : public chain_movie {
public:
    movie_14_dead_1() : chain_movie("movie_14_dead_1") {
        dialog_id = 11000;
        maxdialog_group = 7;
        own_animation().add_animation("1", 1.0);
    }

    engine::Vec2 first_walk{1105, -425};
    engine::Vec2 gallery_camera{1530, -630};
    int walks = 0;  // which walk has ended (0 to 5)

protected:
    engine::Task<void> run() override {
        camera_release();
        co_await emote("bq_wenhao");
        co_await dialogue();
        co_await walk_player(first_walk, 1.0);
        walks = 1;
        camera_hold(gallery_camera);  // to the end of the scene
        if (wolf_and_statue_present()) {
            tasks.start(statues_shoot(), "movie_14_dead_1.shoot");
            co_await raised();  // the wolf's play_dead
        }
        co_await dialogue();
        for (int i = 0; i < 4; ++i) {
            co_await walk_player(player_at() + engine::Vec2{85, -42.5},
                                 0.4);  // one cell UP
            ++walks;
            turn_armed_statues();
        }
        co_await dialogue();
        const bool breaks = armed_statues() > 0 && reveal_alis();
        if (breaks) co_await raised();           // a statue's gem break
        if (end_alis_cast()) co_await raised();  // she has moved aside
        co_await dialogue();
        co_await emote("bq_wenhao");
        co_await dialogue();
        for (auto& ref : members_of(*tree(), "npc_xiaobailang"))
            if (engine::Node* wolf = ref.get())
                if (auto* bow = dynamic_cast<engine::Node2D*>(wolf->find_child("spr_gong")))
                    bow->set_visible(false);
        co_await dialogue();
        cue_all("npc_xiaobailang", "play_xiaoshi");
        if (cue_all("npc_alis_snd", "play_xiaoshi")) co_await raised();
        co_await quest_card(3002, true);
        co_await quest_card(3003, false);
        co_await dialogue();
        // this step stands for every later raise too
        for (;;) {
            co_await last_step();
            co_await raised();
        }
    }

private:
    engine::Task<void> last_step() {
        animation->play("1");
        if (PlayerShuju* ps = shuju()) {
            ps->set_jiesuo_skill_1(true);
            ++ps->main_jindu;
        }
        co_await animation->play_and_wait("1");
        caozuo = true;
        if (!open_card(xiaobai_dead_scene)) {
            GiveBack how;  // nothing else would give play back
            how.action_on = true;
            give_back(how);
        }
    }

    int armed_statues() {
        int n = 0;
        for (engine::Node* s : tree()->get_nodes_in_group("FOE_body"))
            if (auto c = s->get_property("chushi"); c && c->as_int() == 2) ++n;
        return n;
    }
    bool wolf_and_statue_present() {
        const bool wolf = actor("npc_xiaobailang") != nullptr;
        if (wolf && armed_statues() == 0)
            engine::log_once(engine::LogLevel::Warning, "story:movie_14_dead_1:statue",
                             "story: movie_14_dead_1: no armed statue in group \"FOE_body\"; "
                             "the wolf is not shot");
        return wolf && armed_statues() > 0;
    }
    void turn_armed_statues() {
        for (auto& ref : members_of(*tree(), "FOE_body"))
            if (engine::Node* s = ref.get())
                if (auto c = s->get_property("chushi"); c && c->as_int() == 2)
                    s->set_property("action", engine::Value(true));
    }
    // Each armed statue in turn: a quarter turn and, 0.5 s later, its shot.
    engine::Task<void> statues_shoot() {
        for (auto& ref : members_of(*tree(), "FOE_body")) {
            engine::Node* s = ref.get();
            auto c = s ? s->get_property("chushi") : std::nullopt;
            if (!c || c->as_int() != 2) continue;
            s->set_property("action", engine::Value(true));
            co_await engine::wait_seconds(0.5);
            if (engine::Node* again = ref.get()) again->call("attack");
        }
    }
    // Alis comes into view and casts; false without her.
    bool reveal_alis() {
        bool any = false;
        for (auto& ref : members_of(*tree(), "npc_alis_snd"))
            if (engine::Node* alis = ref.get()) {
                alis->set_property("chushi", engine::Value(1));
                alis->call("_choose_chushi");
                any = true;
            }
        if (!any) actor("npc_alis_snd");  // named once
        return any;
    }
    // Alis's puppet ends her cast; false when there is no Alis to move aside.
    bool end_alis_cast() {
        bool any = false;
        for (auto& ref : members_of(*tree(), "npc_alis_snd"))
            if (engine::Node* alis = ref.get())
                if (auto* puppet =
                        dynamic_cast<engine::SkeletonPlayer*>(alis->find_child("dragon"))) {
                    puppet->play("shifajieshu");
                    any = true;
                }
        return any;
    }
};

// The bow card at the end of the wolf's death: one press gives play back with
// action on and frees the card and the cutscene; it never raises the cutscene.
class xiaobai_dead : public story_card {
public:
    xiaobai_dead()
        : story_card("xiaobai_dead", {"archer_statue", "弓术已解锁",
                                      "白狼留下了它的弓。\n面朝目标按技能键射出一"
                                      "箭，射程按格子计算，每次消耗法力。"}) {}

protected:
    void accepted() override {
        play_card_sound();
        if (tree()) {
            GiveBack how;
            how.story_id_cleared = true;  // the story is over
            how.action_on = true;
            give_play_back(*tree(), how);
        }
        free_with_opener();
    }
};

}  // namespace

void register_movie_14_dead_1(engine::SceneRegistry& registry) {
    registry.register_scene("storygroup/screens/movie_14_dead_1",
                            [] { return std::make_unique<movie_14_dead_1>(); });
    registry.register_scene(xiaobai_dead_scene, [] { return std::make_unique<xiaobai_dead>(); });
}

}  // namespace game
