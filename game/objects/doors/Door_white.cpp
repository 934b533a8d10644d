/*
 * Takes a key door from its look to its opening. ready picks the look from color_state before the
 * base class shows the door, and chushi_ then says whether it is hidden, closed or opened. Writing
 * 1 to state starts the open coroutine, which waits for the virtual play_opening and then lets
 * end_opening make the lasting changes: collision off, key taken, record written, player released
 * or passed to a story. state_ covers the time of the opening and chushi_ the time after it, so
 * together they keep a door from opening twice.
 */
#include "game/objects/doors/Door_white.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/physics/collision_object.h"
#include "game/level/Guanqia_1.h"
#include "game/level/Player.h"
#include "game/level/play_hold.h"
#include "game/objects/doors/door_picture.h"
#include "game/objects/doors/door_records.h"
#include "game/state/PlayerShuju.h"
#include "game/state/kind_codes.h"

namespace game {

namespace {

using engine::Vec2;

constexpr double kDropPx = 120.0;
constexpr double kDropS = 0.3;
const Vec2 kEffectPlace{0, -50};

const char* const kDaiji = "daiji";
const char* const kOpening = "kaimenguocheng";
const char* const kOpened = "kaimenhou";
const char* const kKaiqi = "kaiqi";

}  // namespace

Door_white::Door_white() : Door_white(kind_name) {}

Door_white::Door_white(const char* kind) : GridObject(kind) {
    type = kind_code::Door_white;
    // A built door stands where placed ones do: on its cell's centre, half a
    // cell below the cell's map position.
    pianyi_position = {0, 42.5};
    bones = add_new_child<door_skeleton>("bones");
    bones->figure = "door_white";
    bones->open_name = kOpened;
    bones->opening_name = kOpening;
    bones->add_animation(kDaiji, 1.0);
    bones->add_animation(kOpening, 1.0);
    bones->add_animation(kOpened, 1.0);
    bones->loop_after(kOpening, kOpened);

    kaiqi_light = add_new_child<door_glow>("kaiqi_light", engine::Color{1, 0.95f, 0.8f, 1}, 60);
    kaiqi_light->position = kEffectPlace;
    // The light stays invisible until the effect's track raises its alpha to 1 at 0.3 s and lowers
    // it to 0 again at 1 s.
    kaiqi_light->modulate.a = 0;
    effect = add_new_child<engine::AnimationPlayer>("effect");
    auto& kaiqi = effect->add_animation(kKaiqi, 1.0);
    kaiqi.add_value_track("kaiqi_light:modulate:a")
        .add_key(0.0, 0.0)
        .add_key(0.3, 1.0)
        .add_key(1.0, 0.0);

    // The std::string makes this compare text, not pointers. For another kind the three extras
    // stay null, so code that uses them tests lizi_bai first, which stands for all three.
    if (std::string(kind) == kind_name) {  // the tree world's door has no extras
        lizi_bai = add_new_child<door_glow>("lizi_bai", engine::Color{0.95f, 0.97f, 1, 1}, 30);
        lizi_hong = add_new_child<door_glow>("lizi_hong", engine::Color{1, 0.45f, 0.4f, 1}, 30);
        jin_zhuangshi =
            add_new_child<door_glow>("jin_zhuangshi", engine::Color{1, 0.85f, 0.3f, 1}, 40);
        for (door_glow* g : {lizi_bai, lizi_hong, jin_zhuangshi}) {
            g->position = kEffectPlace;
            g->set_visible(false);
        }
    }
    add_method("_minimap_icon", [this](const engine::Array&) { _minimap_icon(); });
}

void Door_white::bind_properties(engine::PropertyList& list) {
    GridObject::bind_properties(list);
    list.add("color_state", &color_state);
    list.add("story_id", &story_id);
    list.add("timer_s", &timer_s);
    list.add("minimapicon_id_close", &minimapicon_id_close);
    list.add("minimapicon_id_open", &minimapicon_id_open);
    // A write goes through set_state, so a 1 set by name starts the opening just as a direct call
    // does; a value that is not a number is refused.
    list.add(
        "state", [this] { return engine::Value(state_); },
        [this](const engine::Value& v) {
            if (!v.is_number()) return false;
            set_state(static_cast<int>(v.as_int()));
            return true;
        });
}

void Door_white::ready() {
    add_to_group("door_key");
    // This can't move into the constructor: known_colour and skeleton_data are virtual, and a
    // derived door's versions are not reached while the base is being built.
    choose_look();
    bones->flip_h = chaoxiang == 1;
    GridObject::ready();  // stands at end_position when built, shows itself for chushi
}

void Door_white::choose_look() {
    // 0, the default, is a door no key opens: drawn white, and meant so. A map
    // that places a door and forgets its colour gets told, or the door would
    // shut the player out without a word.
    if (color_state == 0)
        engine::log_once(engine::LogLevel::Warning, "doors:colour:" + path(),
                         "level: " + door_label(*this) + " (" + kind() +
                             "): color_state 0: no key opens this door; give it color_state " +
                             colour_choices() +
                             ", or paint code 15 (14 mirrored) on tile_jiguan for a white door");
    else if (!known_colour(color_state))
        engine::log_once(engine::LogLevel::Warning, "doors:colour:" + path(),
                         "level: " + door_label(*this) + ": color_state " +
                             std::to_string(color_state) + " is no key colour of " + kind() +
                             "; drawn white, opened only by a key of that number");
    int look = 1;
    // An unknown colour is drawn as 1, but color_state itself is kept and still names the key to
    // take. Colour 6 gives look 2 with icons 3 and 4, and colour 5 falls to the default, look 1
    // with icons 1 and 2. In Door_white_tree a 3 is unknown and so also turns out white. The icon
    // ids are overwritten here, whatever they held before.
    switch (known_colour(color_state) ? color_state : 1) {
        case 2:
        case 6:
            look = 2;
            bones->figure = "door_red";
            minimapicon_id_close = 3;
            minimapicon_id_open = 4;
            break;
        case 3:
            look = 3;
            bones->figure = "door_yellow";
            minimapicon_id_close = 5;
            minimapicon_id_open = 6;
            break;
        default:
            bones->figure = "door_white";
            minimapicon_id_close = 1;
            minimapicon_id_open = 2;
            break;
    }
    bones->data = skeleton_data(look);
}

std::string Door_white::colour_choices() const {
    return "1 (white key), 2 (red), 3 (gold), 5 or 6 (other-world white, red)";
}

const char* Door_white::skeleton_data(int look) const {
    switch (look) {
        case 2:
            return "sprite/drogon/screens/jiguan_door_red/hongmen_ske.json";
        case 3:
            return "sprite/drogon/screens/jiguan_door_jin/jinmenshang_ske.json";
        default:
            return "sprite/drogon/screens/jiguan_door_bai/baimendonghua_ske.json";
    }
}

// The white and red particles belong to a closed door only, while the gold decoration also shows
// on an opened one.
void Door_white::show_extras(int c) {
    if (!lizi_bai) return;
    const bool white = color_state == 1 || color_state == 5;
    const bool red = color_state == 2 || color_state == 6;
    lizi_bai->set_visible(c == 1 && white);
    lizi_hong->set_visible(c == 1 && red);
    jin_zhuangshi->set_visible(c != 0 && color_state == 3);
}

void Door_white::show_chushi() {
    bones->set_visible(chushi_ != 0);
    show_extras(chushi_);
    if (chushi_ == 1) bones->play(kDaiji, true);
    // A door set to opened from outside never runs end_opening, so its collision has to go here.
    if (chushi_ == 2) {
        bones->play(kOpened, true);
        shape->set_disabled(true);
    }
    if (chushi_ != 0) drop_in();
    _minimap_icon();
}

void Door_white::drop_in() {
    // A fall still running is stopped first, or two tweens would write the same positions.
    if (drop_) drop_->kill();
    drop_ = engine::create_tween(this);
    // Without this the parts would fall one after another.
    drop_->set_parallel(true);
    // Puts a part 120 px above its place and lets it fall there in 0.3 s: the bones start at (0,
    // -120), the particles at (0, -170).
    auto fall = [this](engine::Node2D* n, Vec2 place) {
        n->position = place - Vec2{0, kDropPx};
        drop_->tween_property(n, "position", engine::Value(place), kDropS)
            .set_trans(engine::Trans::Linear)
            .set_ease(engine::Ease::InOut);
    };
    fall(bones, {0, 0});
    if (lizi_bai) {
        fall(lizi_bai, kEffectPlace);
        fall(lizi_hong, kEffectPlace);
    }
}

void Door_white::_minimap_icon() {
    if (chushi_ == 0) return;
    engine::SceneTree* t = tree();
    auto* ps = t ? t->singleton_as<PlayerShuju>("PlayerShuju") : nullptr;
    if (!ps) return;
    // The icon is drawn for a mirrored door: an unmirrored one shows it mirrored.
    ps->_minimap_icon(*this, chushi_ == 2 ? minimapicon_id_open : minimapicon_id_close,
                      chaoxiang == 0);
}

void Door_white::reveal() {
    GridObject::reveal();  // chushi 1, shown, icon
    // show_chushi writes no record, so a door shown by the restore does not log a new reveal.
    record(1);
}

// The key is the door's position as text. drop_in moves the children and not the door itself, so
// the fall does not change the key between value 1 and value 2. Without a running level nothing is
// recorded.
void Door_white::record(int value) {
    engine::SceneTree* t = tree();
    if (!t) return;
    if (Guanqia_1* level = Guanqia_1::running(*t))
        level->door_key_group.set(level->node_position_text(*this), value);
}

void Door_white::set_state(int v) {
    if (v != ANIMATION_STATE) {
        state_ = v;
        return;
    }
    // Opening twice would take a second key for one door.
    if (state_ == ANIMATION_STATE || chushi_ == 2) return;
    // Set before the task starts, so a second 1 arriving during the opening is turned away above.
    state_ = ANIMATION_STATE;
    tasks.start(open(), "Door_white.open");
}

engine::Task<void> Door_white::play_opening() {
    bones->play(kOpening, false);
    effect->play(kKaiqi);
    if (color_state == 3) {
        co_await engine::wait_seconds(timer_s);  // the gold door's one-shot timer
        co_return;
    }
    // The signal can also report another animation, such as the idle loop, so the wait goes on
    // until the opening itself is named.
    for (;;) {
        const std::string done = co_await bones->animation_completed;
        if (done == kOpening) break;
    }
}

// A derived door changes only how long the opening lasts, by overriding play_opening; what follows
// is the same for each kind.
engine::Task<void> Door_white::open() {
    co_await play_opening();
    end_opening();
}

void Door_white::end_opening() {
    shape->set_disabled(true);
    chushi_ = 2;  // own assignment: the display does not run again
    state_ = NORMAL_STATE;
    _minimap_icon();
    engine::SceneTree* t = tree();
    if (!t) return;
    if (auto* ps = t->singleton_as<PlayerShuju>("PlayerShuju")) {
        // Keys are counted under the colour number as text: a gold door looks up "3" and turns a
        // count of 2 into 1. A count of 0 stays 0, and an entry that is missing or not a number is
        // left alone.
        Json& keys = *ps->save_item_dictionary;
        const std::string key = std::to_string(color_state);
        if (keys.contains(key) && keys[key].is_number())
            keys[key] = std::max<int64_t>(0, keys[key].get<int64_t>() - 1);
    }
    // Called after the count has changed, so the display reads the new number.
    if (engine::Node* hud = t->singleton("MainUi")) hud->call("_update_ui_value");
    record(2);
    // Without a story control returns here. With one, the player is held still and the story takes
    // over, so give_play_back is not called on that path.
    if (story_id == 0) {
        give_play_back(*t, {.hud_back = false});
        return;
    }
    if (Player* p = level_player(*t)) p->hold_still();  // locked until the story ends
    if (auto* ps = t->singleton_as<PlayerShuju>("PlayerShuju")) ps->movie = false;
    hand_over_to_story(*t, story_id, this);
}

}  // namespace game
