/*
 * Runs a scene change as a task: cover the screen, switch, uncover, then start the level's title
 * and control timer. _chuxian decides first whether the change can happen at all, and may hand it
 * to a story that asks again later. The cover and its animation are child nodes built once in the
 * constructor and reused by each change.
 */
#include "game/state/UiLoading.h"

#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "game/state/JsonShuju.h"
#include "game/state/PlayerShuju.h"
#include "game/state/scene_links.h"

namespace game {

namespace {

// A missing or non-numeric property reads as 0, which show_level_title takes as "no opening
// story".
int int_property(const engine::Node& n, const char* name) {
    auto v = n.get_property(name);
    return v && v->is_number() ? static_cast<int>(v->as_int()) : 0;
}

}  // namespace

UiLoading::UiLoading() : CanvasLayer("UiLoading") {
    layer = 100;  // above the HUD and every overlay
    auto cover = std::make_unique<engine::ColorRect>("cover", engine::Color(0, 0, 0, 1));
    cover->size = {1280, 720};
    // The colour itself is opaque black; the fade works through modulate alone, which starts fully
    // transparent.
    cover->modulate.a = 0.0f;
    cover->set_visible(false);
    // The node tree owns the child from here on; cover_ is a plain pointer that lives as long as
    // the child does.
    cover_ = static_cast<engine::ColorRect*>(add_child(std::move(cover)));

    auto player = std::make_unique<engine::AnimationPlayer>("AnimationPlayer");
    engine::Animation& chuxian = player->add_animation("chuxian", chuxian_s);
    // The track finds its target by the node name "cover" given above, so the two must change
    // together. Alpha runs from 0 at 0.0 s to 1 at 0.4 s.
    chuxian.add_value_track("cover:modulate:a").add_key(0.0, 0.0).add_key(chuxian_s, 1.0);
    animation_ = static_cast<engine::AnimationPlayer*>(add_child(std::move(player)));
}

bool UiLoading::_chuxian(const std::string& path, engine::Vec2 zuobiao) {
    engine::SceneTree* t = tree();
    if (!t) return false;
    if (is_changing()) {
        engine::log_warning("scene change: \"" + path +
                            "\" refused: a change is already running; the caller keeps play");
        return false;
    }
    // Built before anything fades, so a scene that cannot load is refused while
    // the caller still holds play and can keep it.
    auto scene = t->registry().instance(path);
    if (!scene) {
        refuse_missing(path);
        return false;
    }
    // When the story starts, the scene built above is dropped unused; the story's own call to
    // _chuxian builds it again.
    if (story_id != 0 && start_story(path, zuobiao)) return true;

    // Written only once the change is certain, and before the switch, so the position is there
    // when the new scene comes up.
    if (auto* ps = t->singleton_as<PlayerShuju>("PlayerShuju")) ps->start_zuobiao = zuobiao;
    // is_changing wants both this flag and a running task: the flag falls before the task's last
    // steps, and a task that ended early cannot block later changes.
    changing_ = true;
    change_ = tasks.start(change(path, std::move(scene)), "UiLoading change");
    return true;
}

// Needs a tree; _chuxian has tested for one before calling.
void UiLoading::refuse_missing(const std::string& path) {
    engine::SceneTree& t = *tree();
    engine::log_error("scene change: no scene at \"" + path +
                      "\"; staying on the current screen, play stays with the caller");
    // The demo notice is the one players already know for a place not built yet.
    if (engine::Node* player = running_player(t))
        player->call("ui_tishi", engine::Array{engine::Value(refused_notice)});
}

bool UiLoading::start_story(const std::string& path, engine::Vec2 zuobiao) {
    engine::SceneTree& t = *tree();
    const int id = story_id;
    // Cleared before anything can fail, so the story's closing call to _chuxian makes the change
    // instead of starting the story again.
    story_id = 0;
    auto* js = t.singleton_as<JsonShuju>("JsonShuju");
    const std::string scene_path = js ? js->story_id_scenes_data.get_text(id, "scenes") : "";
    engine::Node* player = running_player(t);
    auto story = scene_path.empty() ? nullptr : instance_scene(t, scene_path);
    if (!story || !player) {
        // Losing the change would strand the player: go on without the story.
        engine::log_error("scene change: story " + std::to_string(id) + " (\"" + scene_path +
                          "\") cannot start; changing to \"" + path + "\" without it");
        return false;
    }
    // The story gets the destination before it is added, since it has to ask for the change
    // itself.
    story->set_property("zuobiao", engine::Value(zuobiao));
    story->set_property("path", engine::Value(path));
    player->add_child(std::move(story));
    return true;
}

// Both parameters are taken by value: the coroutine runs on after _chuxian has returned, when the
// caller's path may be gone.
engine::Task<void> UiLoading::change(std::string path, std::unique_ptr<engine::Node> scene) {
    cover_->set_visible(true);
    co_await animation_->play_and_wait("chuxian");
    engine::SceneTree* t = tree();
    t->change_scene_to(std::move(scene), path);
    // Uncovering waits for the switch, or the fade would reveal the old scene.
    co_await t->scene_changed;
    co_await animation_->play_and_wait("chuxian", -1.0, true);
    cover_->set_visible(false);
    changing_ = false;  // the title step may already ask for the next change
    show_level_title();
    change_finished.emit(path);
}

void UiLoading::show_level_title() {
    engine::SceneTree* t = tree();
    engine::Node* level = t ? t->current_scene() : nullptr;
    if (!level || running_scene_id(*t) == 0) return;
    // A level with an opening story starts its own title.
    if (int_property(*level, "main_story") != 0 || int_property(*level, "first_shiye") != 0) return;
    // A missing title does not end the step: the control timer below is still started. The warning
    // is keyed by scene path, so it appears once per level.
    if (!level->call("_font_chuxian"))
        engine::log_once(engine::LogLevel::Warning,
                         "UiLoading:_font_chuxian:" + t->current_scene_path(),
                         "scene change: \"" + t->current_scene_path() + "\" has no _font_chuxian");
    engine::Node* timer = level->get_node("timer_move");
    if (!timer || !timer->call("start"))
        engine::log_once(engine::LogLevel::Warning,
                         "UiLoading:timer_move:" + t->current_scene_path(),
                         "scene change: \"" + t->current_scene_path() +
                             "\" has no timer_move to start; control stays with the level");
}

Json UiLoading::dump_state() const {
    Json j = Json::object();
    j["story_id"] = story_id;
    j["changing"] = is_changing();
    j["cover_alpha"] = cover_->modulate.a;
    return j;
}

}  // namespace game
