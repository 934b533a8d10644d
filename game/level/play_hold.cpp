/*
 * Stops the player's control while something runs over the level, and restores it later. take_play
 * checks and locks, and give_play_back restores the parts its GiveBack names. PlayHold ties the
 * two to a lifetime: it remembers what to restore and where it was taken, and closing, destruction
 * and assignment all go through give_back, which acts at most once per hold. play_once stands
 * apart and only starts a sound.
 */
#include "game/level/play_hold.h"

#include "engine/core/scene_tree.h"
#include "engine/render/screen_environment.h"
#include "engine/render/sprite.h"
#include "engine/scene/camera.h"
#include "game/level/Guanqia_1.h"
#include "game/level/Player.h"
#include "game/level/hud_out.h"
#include "game/state/PlayerShuju.h"
#include "game/state/UiLoading.h"
#include "game/state/dialog_next.h"
#include "game/state/scene_links.h"

namespace game {

Player* level_player(engine::SceneTree& tree) {
    // A running level's answer is final, even when its player is null; the group is not tried
    // then.
    if (Guanqia_1* level = Guanqia_1::running(tree)) return level->player.get();
    // a scene without the level driver (a bare test level) keeps its player in the group
    return dynamic_cast<Player*>(tree.first_node_in_group("player"));
}

bool take_play(engine::SceneTree& tree) {
    auto* ps = tree.singleton_as<PlayerShuju>("PlayerShuju");
    Player* p = level_player(tree);
    // All checks come before the first write. A second call during a hold returns false, because
    // hold_still has moved the state from DAIJI to MOVIE.
    if (!ps || !p || p->state != Player::DAIJI || !ps->caozuo) return false;
    p->hold_still();
    ps->caozuo = false;
    return true;
}

void give_play_back(engine::SceneTree& tree, const GiveBack& how) {
    auto* ps = tree.singleton_as<PlayerShuju>("PlayerShuju");
    Guanqia_1* level = Guanqia_1::running(tree);
    Player* p = level_player(tree);
    // Each part is guarded on its own, so a missing level or player skips only its own parts. A
    // default GiveBack brings back the HUD and the idle player but leaves caozuo as it is.
    if (ps && how.story_id_cleared) ps->story_id = 0;
    if (ps && how.story_cleared) ps->movie = false;
    if (ps && how.action_on) ps->caozuo = true;
    if (level && how.main_story_cleared) level->main_story = 0;
    if (ps && how.progress) ++ps->main_jindu;
    if (p && how.camera_home && p->camera) p->camera->set_global_position(p->global_position());
    if (p && how.player_idle) p->let_go();
    if (how.hud_back) hud_back(tree, true);
    if (how.blur_off) set_near_blur(tree, false);
    if (level && how.foreground_back && level->ui_qianjing) level->ui_qianjing->set_visible(true);
}

void set_near_blur(engine::SceneTree& tree, bool on) {
    if (Guanqia_1* level = Guanqia_1::running(tree); level && level->world_env)
        level->world_env->effects.dof_blur_enabled = on;
}

PlayHold PlayHold::take(engine::SceneTree& tree, GiveBack how) {
    take_play(tree);
    PlayHold h;
    h.held_ = true;
    h.how_ = how;
    h.level_ = Guanqia_1::running(tree);
    // Kept apart from the reference, so that give_back can tell a level that has gone from one
    // that was never there.
    h.had_level_ = h.level_.get() != nullptr;
    h.shuju_ = tree.singleton_as<PlayerShuju>("PlayerShuju");
    return h;
}

PlayHold::PlayHold(PlayHold&& other) noexcept
    : held_(other.held_),
      had_level_(other.had_level_),
      how_(other.how_),
      level_(other.level_),
      shuju_(other.shuju_) {
    // Leaves one owner, so the source's destructor gives nothing back.
    other.held_ = false;
}

PlayHold& PlayHold::operator=(PlayHold&& other) noexcept {
    if (this == &other) return *this;
    // The hold already in this object ends first, or its parts would be lost when the fields are
    // overwritten.
    give_back();
    held_ = other.held_;
    had_level_ = other.had_level_;
    how_ = other.how_;
    level_ = other.level_;
    shuju_ = other.shuju_;
    other.held_ = false;
    return *this;
}

PlayHold::~PlayHold() {
    give_back();
}

void PlayHold::give_back() {
    if (!held_) return;
    // Cleared before any work, so a nested call returns at once. The early returns below also end
    // the hold for good; nothing is retried.
    held_ = false;
    // Reached only through what it was taken in: once the level is gone (or is
    // being torn down) the tree's running scene is not ours to read.
    engine::SceneTree* tree = nullptr;
    if (had_level_) {
        Guanqia_1* level = level_.get();
        if (!level || !level->tree() || level->is_queued_for_deletion()) return;
        tree = level->tree();
        // the tree's own teardown frees the HUD's children before the level
        if (!tree->root() || Guanqia_1::running(*tree) != level) return;
    } else if (PlayerShuju* ps = shuju_.get()) {
        tree = ps->tree();
    }
    if (!tree || !tree->root()) return;
    // a scene change under way brings play back in the next level
    if (auto* loading = tree->singleton_as<UiLoading>("UiLoading");
        loading && loading->is_changing())
        return;
    give_play_back(*tree, how_);
}

void play_once(engine::SceneTree& tree, const std::string& stream, double volume_db, double pitch) {
    auto s = instance_scene(tree, dialog_next::scene_path);
    if (!s) return;  // the registry names the missing scene once
    s->set_property("stream", engine::Value(stream));
    s->set_property("volume_db", engine::Value(volume_db));
    // At pitch 1 the property is not written, and the sound scene keeps its own value.
    if (pitch != 1.0) s->set_property("pitch_scale", engine::Value(pitch));
    add_to_running_scene(tree, std::move(s));
}

}  // namespace game
