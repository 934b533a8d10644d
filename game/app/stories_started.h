// stories_started: the story ids (story_id_scenes.json) whose scenes were made in
// this run, in order, so a scripted playthrough can check which scenes it met.
// Started by: register_game at start-up, after the story scenes. Writes: only its own list, shown
// as the state dump's "stories_started".
#pragma once

namespace game {

class App;

void install_stories_started(App& app);

}  // namespace game
