// denglu: the title screen, scene scenes/UI/denglu (scene id 0), where a run
// starts and the end of the demo returns: new game, continue and exit, for the
// pointer (the buttons) and for the keyboard and controller (the entries).
// Started by: the app at start-up and scene changes to it. Writes: the save file
// (deleted when a new game overwrites it), the nine announce flags and six badge
// counters of ArchiveShuju, caozuo, movie and tansuolv of PlayerShuju, the scene
// through UiLoading; quits through quit_game.
//
// What a caller must know:
// - Continue needs a usable save file at start-up (one that passes every check
//   of JsonShuju); it starts the place of saveload_zuobiao as the record in
//   memory holds it, without reading the file again.
// - New game with a usable save asks to overwrite first; without one it plays
//   the opening at once and a broken file is left where it is.
// - While the veil rises it catches every press; caozuo refuses a second choice.
#pragma once

#include <string>
#include <vector>

#include "engine/anim/animation_player.h"
#include "engine/audio/audio_player.h"
#include "engine/core/math.h"
#include "engine/core/node.h"
#include "engine/core/task.h"
#include "engine/render/text.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"

namespace game {

class denglu_tag;

// Paints the title's backdrop on a worker, so a window's first frame only uploads it.
void prepare_title_art();
// The lines of text the title's first frame draws, with their styles.
std::vector<engine::FontLibrary::Line> title_first_lines();

class denglu : public engine::Node2D {
public:
    static constexpr const char* scene_path = "scenes/UI/denglu";
    static constexpr const char* kind_name = "denglu";
    static constexpr const char* opening_scene = "scenes/UI/anim_kaichang";
    static constexpr const char* music_stream = "audio/BGM/denglu.mp3";

    denglu();
    std::string kind() const override { return kind_name; }
    void ready() override;
    void bind_properties(engine::PropertyList& list) override;

    int id = 0;
    bool caozuo = true;          // the menu accepts a choice
    bool cundang_armed = false;  // the keyboard's continue entry accepts confirm

    // Pointer roads (buttons) and keyboard roads (entries).
    void _on_Btn_start_pressed();
    void _on_Btn_cundang_pressed();
    void _on_Btn_exit_pressed();
    void _on_tag_start_confirmed();
    void _on_tag_cundang_confirmed();
    void _on_tag_exit_confirmed();
    void _on_btn_yes_pressed();
    void _on_btn_no_pressed();
    void _on_btn_failed_pressed();

    engine::Button* Btn_start = nullptr;
    engine::Button* Btn_cundang = nullptr;
    engine::Button* Btn_exit = nullptr;
    denglu_tag* tag_start = nullptr;
    denglu_tag* tag_cundang = nullptr;
    denglu_tag* tag_exit = nullptr;
    engine::Node2D* icon_hudie = nullptr;  // the focus marker
    engine::Panel* Tishi_oldgame = nullptr;
    engine::Button* btn_yes = nullptr;
    engine::Button* btn_no = nullptr;
    engine::Panel* Tishi_failed = nullptr;  // the old save could not be removed
    engine::Button* btn_failed = nullptr;
    engine::ColorRect* zhezhao = nullptr;             // the transition veil
    engine::AnimationPlayer* zhezhao_anim = nullptr;  // "chuxian" covers the screen
    engine::ColorRect* Start_zhezhao = nullptr;
    engine::MusicPlayer* music = nullptr;
    engine::AnimationPlayer* title_anim = nullptr;  // "1111"
    engine::Label* label_dddd = nullptr;
    engine::Label* label_code = nullptr;

private:
    void build();
    void start_service();
    void new_game();
    void continue_game();
    void exit_game();
    void show_prompt(bool from_keyboard);
    void menu_focusable(bool on);
    engine::Task<void> veil_then_change(std::string path, engine::Vec2 zuobiao, bool keep_caozuo);
    engine::Task<void> title_timer();
    bool prompt_answered_ = false;
};

}  // namespace game
