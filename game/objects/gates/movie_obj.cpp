/*
 * Starts a story scene by leaving a request in PlayerShuju when the player's body enters the area.
 * ready() first drops triggers whose story is already recorded or whose mode does not fit, then
 * checks the story id and connects the signal. `fired_` keeps one trigger from asking twice, while
 * story_recorded() keeps the next start of the level from bringing it back.
 */
#include "game/objects/gates/movie_obj.h"

#include "engine/core/scene_tree.h"
#include "game/level/Player.h"
#include "game/objects/gates/gates_common.h"
#include "game/state/JsonShuju.h"
#include "game/state/PlayerShuju.h"

namespace game {

movie_obj::movie_obj() : Area2D("movie_obj") {
    walked_into(*this);
}

bool story_recorded(const engine::Node& from, int story_id) {
    PlayerShuju* ps = gates_shuju(from);
    if (!ps || !ps->juqing_savegroup || !ps->juqing_savegroup->is_array()) return false;
    // Compared as doubles, so a saved 7 and a saved 7.0 both match story 7; entries that are not
    // numbers are skipped.
    for (const auto& e : *ps->juqing_savegroup)
        if (e.is_number() && e.get<double>() == static_cast<double>(story_id)) return true;
    return false;
}

void movie_obj::ready() {
    if (story_recorded(*this, story_id) || (timemodle_story && gates_time_mode(*this) == 0)) {
        // Monitoring goes off at once, because queue_free() leaves the node in place for a while.
        set_monitoring(false);
        queue_free();
        return;
    }
    engine::SceneTree* t = tree();
    auto* js = t ? t->singleton_as<JsonShuju>("JsonShuju") : nullptr;
    // Id 0 counts as no story, even if the table had such a key.
    story_known_ = story_id != 0 && js && js->story_id_scenes_data.has(story_id);
    if (!story_known_)
        gates_warn(*this, "story_id",
                   "property \"story_id\": " + std::to_string(story_id) +
                       " is not in story_id_scenes_data; the trigger does nothing");
    body_entered.connect(life(), [this](engine::Node2D* b) { _on_body_entered(b); });
}

void movie_obj::bind_properties(engine::PropertyList& list) {
    Area2D::bind_properties(list);
    list.add("story_id", &story_id);
    list.add("timemodle_story", &timemodle_story);
}

void movie_obj::_on_body_entered(engine::Node2D* body) {
    if (fired_ || !story_known_ || !dynamic_cast<Player*>(body)) return;
    PlayerShuju* ps = gates_shuju(*this);
    if (!ps) return;
    fired_ = true;
    ps->movie = true;
    ps->story_id = story_id;
    ps->story_sort = 1;  // under the level's object layer
    // Recorded when the story is requested, not when it ends.
    if (ps->juqing_savegroup && ps->juqing_savegroup->is_array())
        ps->juqing_savegroup->push_back(story_id);
    engine::NodeRef<movie_obj> self(this);
    // Deferred because this runs inside the area's own signal; the reference yields null if the
    // trigger is freed before the call comes.
    tree()->call_deferred(this, [self] {
        if (movie_obj* m = self.get()) m->set_monitoring(false);
    });
}

}  // namespace game
