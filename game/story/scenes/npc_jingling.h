// npc_jingling1, npc_jingling1snd: the two elf actors of the World-Tree. Their
// cutscene shows them (stage 1): they cast, and the monster buff fields of their
// id switch on. Struck by the bow skill they get hurt and angry, switch their
// field back, drop a white key, lay their stretch of floor and speak; when that
// dialogue closes play comes back and the elf is gone.
// Started by: the level map (grid kinds of the same names, each the only member
// of its node group). Writes: the buff fields' values, the level's main layer and
// minimap (its floor), nothing of the level record.
//
// What a caller must know:
// - jindu set to 1 from outside (its cutscene) runs the appearance; the first
//   member of "movie_story" is raised when it ends.
// - The bow-skill arrow plays "diaoxue" on `animation`; its end decides.
// - At or above its progress (9, 10) it lays its floor one idle frame after the
//   start and frees itself (the second elf removes its monsters too).
#pragma once

#include <string>

#include "engine/core/task.h"
#include "game/story/story_actor.h"

namespace engine {
class SceneTree;
}

namespace game {

// Lays the plate cells of event `id`: its timed floor pieces rise and its cells
// of the plate layer become revealed floor, on the minimap too. Nothing is
// recorded and the explored count stays.
void dikuai_teshu(engine::SceneTree& tree, int id);

class npc_jingling : public story_actor {
public:
    // `second`: the second elf (no move, its own monsters, a double cast).
    npc_jingling(std::string name, int main_jindu, int plate, int field, engine::Vec2 drop_at,
                 bool second);
    std::string kind() const override { return name_; }

    const int plate;  // its floor's event id
    const int field;  // its buff fields' id
    const engine::Vec2 drop_at;
    const bool second;

    int dialog_a = 0;
    bool shoushang = false;  // read by the arrow; never set
    engine::Vec2 move_to{935, -85};  // the first elf's run (level pixels)
    double timer_s = 1.0;            // the first elf's pause after "kaixin"

    int jindu() const { return jindu_; }
    void set_jindu(int v);

    void ready() override;
    void bind_properties(engine::PropertyList& list) override;

protected:
    bool has_lasting_effects() const override { return true; }
    void apply_lasting_effects() override;

private:
    engine::Task<void> appear_first();
    engine::Task<void> appear_second();
    engine::Task<void> beaten();
    void switch_fields_on();
    void reset_fields();
    void drop_key();
    void finish();

    std::string name_;
    int jindu_ = 0;
    bool hit_ = false;     // the beaten sequence has started
    bool spoken_ = false;  // its dialogue is open
};

inline constexpr const char* npc_jingling1_kind = "npc_jingling1";
inline constexpr const char* npc_jingling1snd_kind = "npc_jingling1snd";

}  // namespace game
