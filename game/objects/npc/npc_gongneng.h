// npc_gongneng: the function NPCs (type 23), who open a dialogue whose first line
// ends in a function menu: npc_yeyu (100001, the achievement shop), npc_guoshi
// (100002, the rakshasa fruit) and npc_huazhi_daojishi (100003, the start of the
// time-rewind mode). They keep no stage; their reveal goes into obj_npc_group.
// Started by: the level map (grid kinds of these names). Writes: their entry in
// the running level's obj_npc_group.
//
// What a caller must know:
// - Group "obj_NPC", keyed by the fixed `id`; `dialog_a` (first line) and
//   `gongneng_id` (menu id) are placed values, checked at start-up.
// - begin_dialog() (the player's dispatch) adds the dialogue box as the NPC's
//   child. A box with a menu is closed by its menu, which gives control back; a
//   box without one frees itself and raises `jindu` to 1, and the setter gives
//   control back and returns `jindu` to 0 (npc_yeyu, npc_huazhi_daojishi). A
//   raise with no talk open (a restored or hand-edited record) changes nothing.
// - Without a dialogue box scene, or with a `dialog_a` that is not in the table,
//   control goes straight back (logged once).
#pragma once

#include <string>

#include "engine/anim/animation_player.h"
#include "engine/core/task.h"
#include "game/objects/npc/npc_common.h"

namespace game {

class npc_gongneng : public NpcBase {
public:
    npc_gongneng(std::string kind, int id);
    std::string kind() const override { return kind_; }

    int id() const { return id_; }
    int dialog_a = 0;
    int gongneng_id = 0;

    virtual void begin_dialog() = 0;

    engine::AnimationPlayer* anim = nullptr;  // "shifa" after the skeletal "shifa"

    void ready() override;
    void bind_properties(engine::PropertyList& list) override;

protected:
    void reveal() override { reveal_into_npc_group(id_); }
    // The dialogue box: `dialog_a` with menu `gongneng_id`, or `fixed_id` freeing
    // itself (menu false). False when no box opened (control is given back).
    bool open_box(bool menu, int fixed_id, int z_index);
    // The setter of npc_yeyu and npc_huazhi_daojishi: a closed box gives back.
    void give_back_on_close(int v);

private:
    std::string kind_;
    int id_;
    bool dialog_ok_ = true;
    bool waiting_for_box_ = false;  // a box without a menu is open
};

class npc_yeyu : public npc_gongneng {
public:
    static constexpr const char* kind_name = "npc_yeyu";
    static constexpr int locked_dialog = 8003;
    npc_yeyu() : npc_gongneng(kind_name, 100001) {}
    void ready() override;
    void set_jindu(int v) override { give_back_on_close(v); }
    void begin_dialog() override;
};

class npc_guoshi : public npc_gongneng {
public:
    static constexpr const char* kind_name = "npc_guoshi";
    static constexpr int restored_from = 10;  // main_jindu from which the fruit has done its work
    static constexpr double notice_s = 1.5;   // how long notice 14 keeps the player
    npc_guoshi() : npc_gongneng(kind_name, 100002) {}
    void begin_dialog() override;

protected:
    void show_chushi() override;

private:
    engine::Task<void> notice_then_back();
};

class npc_huazhi_daojishi : public npc_gongneng {
public:
    static constexpr const char* kind_name = "npc_huazhi_daojishi";
    static constexpr int rewind_dialog = 80004;
    static constexpr int window_from = 12;  // main_jindu of its story window
    static constexpr int window_to = 13;
    npc_huazhi_daojishi() : npc_gongneng(kind_name, 100003) {}
    void ready() override;
    void set_jindu(int v) override { give_back_on_close(v); }
    void begin_dialog() override;

protected:
    void show_chushi() override;

private:
    bool before_window_ = false;
};

}  // namespace game
