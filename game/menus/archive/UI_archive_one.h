// UI_archive_one: one achievement entry of the achievements page: icon, name,
// description, progress against the threshold, the rewards, and a claim or a
// finished mark. Pressed when claimable, it records the claim in ArchiveShuju,
// pays the achievement points and talent currency, plays "award" and then has
// the page rebuild the tab, so the chain's next entry takes its place.
// Started by: UI_archive (scene scenes/UI/gongneng/UI_archive_one), which sets
// id, fst_fenlei, snd_fenlei and choose_end before adding it; it fills itself
// on entering. Writes: ArchiveShuju (complete_archive, complete_id, ui_tishi,
// the kind's announce flag, thresholds), PlayerShuju (archive_cp,
// money_tianfu, caozuo_ui_tab).
//
// What a caller must know:
// - While "award" plays, caozuo_ui_tab is off: the total menu neither closes
//   nor changes tab, and no second claim starts.
#pragma once

#include <string>

#include "engine/anim/animation_player.h"
#include "engine/core/task.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/texture_rect.h"

namespace game {

class UI_archive;

// The sparkle over a claimed entry: a frame animation of eight frames drawn
// from the palette; frame -1 draws nothing.
class archive_sparkle : public engine::Node2D {
public:
    archive_sparkle() : Node2D("sparkle") {}
    std::string kind() const override { return "archive_sparkle"; }
    int frame = -1;
    void draw(engine::Canvas& canvas) const override;
    void bind_properties(engine::PropertyList& list) override;
};

class UI_archive_one : public engine::Button {
public:
    static constexpr const char* scene_path = "scenes/UI/gongneng/UI_archive_one";

    UI_archive_one();
    std::string kind() const override { return "UI_archive_one"; }

    int id = 0;
    int fst_fenlei = 0;
    int snd_fenlei = 0;
    int choose_end = 0;  // 1: stands for a finished chain
    engine::NodeRef<UI_archive> page;

    engine::TextureRect* icon = nullptr;
    engine::Label* name_label = nullptr;
    engine::Label* desc_label = nullptr;
    engine::ProgressBar* progress = nullptr;
    engine::Label* progress_text = nullptr;
    engine::Label* cp_label = nullptr;
    engine::Label* exp_label = nullptr;
    engine::Node2D* claim_mark = nullptr;
    engine::Node2D* end_mark = nullptr;
    engine::Node2D* award_show = nullptr;  // the rewards as "award" shows them
    engine::Label* award_cp_label = nullptr;
    engine::Label* award_exp_label = nullptr;
    archive_sparkle* sparkle = nullptr;
    engine::AnimationPlayer* animation = nullptr;

    bool claiming() const { return claiming_; }

    void ready() override;
    void bind_properties(engine::PropertyList& list) override;

private:
    void fill();
    void _on_pressed();
    engine::Task<void> claim();

    bool claiming_ = false;
    engine::TaskList tasks_;  // dies with the entry
};

}  // namespace game
