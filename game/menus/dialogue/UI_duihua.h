// UI_duihua: the dialogue box, scene "scenes/UI/UI_duihua". Shows one group of
// lines of the dialog table at a time (speaker, portrait, the line typed out),
// then closes and raises its owner's `jindu` by one.
// Started by: its owner (a cutscene, a story or conversation scene, a function
// NPC, the save point, a story gate), which is its direct parent. Writes: the
// owner's `jindu`; opens the choice pop-up (beside itself, under the owner) or
// the function menu (as its own child).
//
// What a caller must know:
// - Set the members before adding the box; with `auto_play` it opens at its own
//   start-up, otherwise play "duihua" on `animtionplayer` for each group.
// - An owner that changes `dialog_id` after start-up also sets `old_dialog_id`
//   to it and `dialog_group2_count` to that line's `group3_count`.
// - Every closing sets the owner's `jindu` (through its setter) and then emits
//   `closed`; the owner's step runs before the box empties itself. With
//   `auto_queue` the box frees itself afterwards, else it stays, emptied.
// - A box that opens a menu never closes: the menu frees it (or its owner).
// - The box reads only its button's press: a pointer or touch press anywhere on
//   the screen, or confirm (ui_queren) on the button, which has the focus while
//   the box takes presses.
// - Drawn on its own canvas layer (`layer`, default 20; the save point and some
//   NPCs ask for 102).
#pragma once

#include <memory>
#include <string>

#include "engine/anim/tween.h"
#include "engine/core/task.h"
#include "engine/render/canvas_layer.h"

namespace engine {
class AnimationPlayer;
class Button;
class Control;
class Label;
class Panel;
class RichTextLabel;
}  // namespace engine

namespace game {

namespace dialogue_look {
class banshen_picture;
}

class UI_duihua : public engine::CanvasLayer {
public:
    static constexpr const char* kind_name = "UI_duihua";
    static constexpr const char* scene_path = "scenes/UI/UI_duihua";
    static constexpr const char* choose_scene = "scenes/UI/xiaogongneng/UI_duihua_xuanxiang";
    static constexpr const char* xx_scene = "scenes/UI/xiaogongneng/UI_duihua_xx";
    static constexpr double guard_s = 0.3;  // after a press completes a line

    UI_duihua();
    std::string kind() const override { return kind_name; }

    // ---- set by owners (the first three are set per placed box)
    int dialog_id = 1;
    int maxdialog_group = 1;
    bool yindao_tishi = false;
    double dialog_speed = 0.03;
    int dialog_group2_count = 0;
    int old_dialog_id = 1;
    int dialog_group = 0;
    int choose_xuanxiang = 0;
    bool dialog_xuanxiang = false;
    int xuanxiang_btn = 0;
    bool auto_play = false;
    bool auto_queue = false;
    bool caozuo = false;

    // ---- parts of the scene
    engine::AnimationPlayer* animtionplayer = nullptr;  // "duihua" opens, "xiaoshi" closes
    engine::Control* duihua_root = nullptr;             // everything the animations fade
    engine::Panel* diban = nullptr;                     // the dim backdrop
    engine::Panel* text_panel = nullptr;
    engine::Panel* name_plate = nullptr;
    engine::Label* Text_Name = nullptr;
    engine::RichTextLabel* Text_Dialog = nullptr;
    dialogue_look::banshen_picture* icon_banshen = nullptr;   // the player's side
    dialogue_look::banshen_picture* icon_banshen2 = nullptr;  // the other speaker's side
    engine::Control* icon_next = nullptr;
    engine::Control* yindao_row = nullptr;  // the hint row
    engine::Button* btn_duihua = nullptr;   // the box's button

    // Emitted at every closing, right after the owner's `jindu` was raised.
    engine::Signal<> closed;

    void ready() override;
    void bind_properties(engine::PropertyList& list) override;

    void _on_animtionplayer_animation_finished(const std::string& name);
    void _on_Button_pressed();
    // True while the current line is being typed out.
    bool typing() const;
    // Closings so far (one per group shown or skipped).
    int closings() const { return closings_; }

private:
    void build();
    void build_animations();
    void show_or_close();
    void show_line();
    void end_of_line(bool by_press);
    bool open_menu(const char* path, int id, engine::Node& parent);
    void closing();
    void accept_presses(bool on);
    engine::Task<void> guard();

    std::shared_ptr<engine::Tween> typing_;
    bool closing_ = false;  // "xiaoshi" is playing: a press may not advance
    int closings_ = 0;
};

// For story scripts: plays "duihua" on `box` for its next group and resumes
// once that group has closed, or once the box is gone (a menu freed it, or its
// owner ended); it never resumes into a freed box.
engine::Task<void> open_dialogue(UI_duihua& box);

}  // namespace game
