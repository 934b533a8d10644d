// path_jingling1: the path elf, a small story creature that walks back and forth
// along its path one cell per world tick, never while the player faces up, and
// makes faces between moves. Two bow hits: the first angers it and sends it to
// the middle of its path, the second starts the escape cutscene, during which it
// flies off and drops a pick-up. While present it lays the floor of its path.
// jingling1_area: its hit area, what the bow arrow and the mechanism detector
// meet.
// Started by: the level map (grid kind "path_jingling1"). Writes: the plate floors
// of the level (main layer, minimap, the "caita_time_dikuai" pieces); nothing of
// it reaches the level record.
//
// What a caller must know:
// - Group "path_foe". The world tick adds `chazhi` to `next_path` while `chushi`
//   is 1; the setter makes the move. From the start value 1 it walks from the
//   path's end (share 1) to its start (share 0) and back, one cell a tick.
// - The path: `path_cells`, the text form of a list of cells relative to the
//   elf's own cell, "[(0, 0), (4, 0)]", through whose centres it runs; `gezi` is
//   its number of cells (2 or more). A map without them is named once; the elf
//   then walks a straight run of `gezi` cells along the map's x axis, or, with
//   `gezi` below 2, stands still.
// - The arrow plays "diaoxue" (not yet hurt) or "diaoxue2" (hurt) on the hit
//   area's `animation`; their ends reach the elf. The second hit hands over to
//   the escape cutscene (story 31); taopao() is its flight, at whose end the
//   running cutscene's `jindu` rises by one and the elf frees itself.
// - From story progress 11 on it is gone at the level start, with the floors of
//   plates 15 and 12 laid and its own (11) taken away.
#pragma once

#include <memory>
#include <string>

#include "engine/anim/animation_player.h"
#include "engine/anim/skeleton_player.h"
#include "engine/anim/tween.h"
#include "engine/core/task.h"
#include "engine/physics/area.h"
#include "engine/render/sprite.h"
#include "engine/scene/path_follow.h"
#include "game/state/kind_codes.h"

namespace game {

class path_jingling1;

class jingling1_area : public engine::Area2D {
public:
    static constexpr const char* kind_name = "jingling1_area";
    jingling1_area();
    std::string kind() const override { return kind_name; }

    int type = kind_code::jingling;
    int chushi = 1;
    bool shoushang = false;
    engine::AnimationPlayer* animation = nullptr;  // "diaoxue", "diaoxue2"

    void bind_properties(engine::PropertyList& list) override;
};

class path_jingling1 : public engine::Node2D {
public:
    static constexpr const char* kind_name = "path_jingling1";
    static constexpr const char* group = "path_foe";
    static constexpr int taopao_story = 31;  // storygroup/screens/movie_jingling_taopao
    static constexpr const char* item_scene = "scenes/Ground/screen_item";
    static constexpr int item_id = 104;
    static constexpr double move_s = 0.6;
    static constexpr double face_s = 0.5;  // rest before it makes a face
    static constexpr double fly_s = 3.0;
    static constexpr double drop_s = 2.0;  // must end before the flight
    static constexpr int gone_from = 11;   // main_jindu from which it is gone
    path_jingling1();
    std::string kind() const override { return kind_name; }

    int gezi = 0;
    bool loop = false;
    std::string path_cells;
    double chazhi = 1.0;
    double next_path() const { return next_path_; }
    void set_nextpath(double value);
    int chushi = 0;
    int jindu = 1;
    int screen_id = 11;
    int main_jindu = gone_from;
    int type = kind_code::jingling;
    engine::Vec2 item_position{-420, -710};  // where the pick-up falls, level pixels

    engine::Path2D* path = nullptr;
    engine::PathFollow2D* follow = nullptr;
    engine::SkeletonPlayer* look = nullptr;  // walking look
    engine::Sprite* face = nullptr;          // resting look while it makes faces
    jingling1_area* area = nullptr;
    engine::AnimationPlayer* anim = nullptr;  // "guilian", "angry1"

    void choose_move();
    void dikuai_teshu(int dikuai_id);
    void dikuai_xiaoshi();
    void taopao();

    void ready() override;
    void bind_properties(engine::PropertyList& list) override;

private:
    void build_path();
    void move_to(double share);
    void _on_area_entered();
    void _on_animation_finished(const std::string& name);
    void stop_face();
    bool player_faces_up();
    engine::Task<void> gone_at_start();
    engine::Task<void> after_move(std::shared_ptr<engine::Tween> tween);
    engine::Task<void> face_later();
    engine::Task<void> drop_later();
    engine::Task<void> fly(std::shared_ptr<engine::Tween> tween);

    double next_path_ = 1.0;
    std::shared_ptr<engine::Tween> move_;
    std::shared_ptr<engine::Tween> fly_;
    engine::TaskHandle face_timer_;
};

}  // namespace game
