#include "game/story/story_actor.h"

#include "engine/core/scene_tree.h"
#include "engine/render/art_kit_figures.h"
#include "game/state/PlayerShuju.h"
#include "game/story/movie_story.h"

namespace game {

story_actor::story_actor(std::string name, int main_jindu, Past past)
    : GridObject(std::move(name)), main_jindu(main_jindu), past_(past) {
    dragon = add_new_child<engine::SkeletonPlayer>("dragon");
    dragon->figure = this->name();  // the art kit knows the actors by their kind
    animation = add_new_child<engine::AnimationPlayer>("animation");
    animation->add_animation("chuxian", 0.4);
    anim_player = animation;  // the model's reveal plays "chuxian" on it
}

bool story_actor::story_past() const {
    auto* ps = tree() ? tree()->singleton_as<PlayerShuju>("PlayerShuju") : nullptr;
    if (!ps) return false;
    return past_ == Past::Above ? ps->main_jindu > main_jindu : ps->main_jindu >= main_jindu;
}

void story_actor::ready() {
    if (story_past()) {
        set_visible(false);
        if (has_lasting_effects())
            tasks.start(leave_effects_then_free(), name() + ".lasting_effects");
        else
            queue_free();
        return;
    }
    GridObject::ready();
    // the cutscene's emotes on the actor show on its figure while they play
    animation->animation_started.connect(life(), [this](const std::string& n) {
        if (engine::art::emote_from_animation(n) != engine::art::Emote::None) dragon->show_emote(n);
    });
    animation->animation_finished.connect(life(), [this](const std::string& n) {
        if (dragon->emote == n) dragon->show_emote({});
    });
}

engine::Task<void> story_actor::leave_effects_then_free() {
    co_await engine::next_idle_frame();  // the level's restore has run by then
    apply_lasting_effects();
    queue_free();
}

void story_actor::show_chushi() {
    set_visible(true);  // the actor's node carries its area; only the puppet hides
    dragon->set_visible(chushi_ != 0);
}

void story_actor::reveal() {
    GridObject::reveal();
    if (daiji_on_reveal && dragon->has_animation("daiji")) dragon->play("daiji", true);
}

void story_actor::move_finished(bool free_after) {
    if (tree()) raise_running_story(*tree());
    if (free_after) queue_free();
}

}  // namespace game
