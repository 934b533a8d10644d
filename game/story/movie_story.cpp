/*
 * Runs a story scene as one coroutine that halts at waits and goes on once the counter jindu_ has
 * passed step_. ready() builds the dialogue box and starts run(); from there a wait either needs a
 * raise from outside through the jindu setter (dialogue, emote, level_timer) or follows a tween or
 * animation to its end (camera_move, zoom, walk_player, play). Player, level and saved state are
 * looked up anew through the tree and can be null, so they are tested before use. A scene ends
 * through give_back() or hand_on_scene_change(), which both let go of handed_ before they write
 * any state.
 */
#include "game/story/movie_story.h"

#include <sstream>

#include "engine/anim/tween.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/render/screen_environment.h"
#include "engine/scene/camera.h"
#include "game/level/Guanqia_1.h"
#include "game/level/Player.h"
#include "game/level/hud_out.h"
#include "game/level/main_ui_buttons.h"
#include "game/level/play_hold.h"
#include "game/state/JsonShuju.h"
#include "game/state/PlayerShuju.h"
#include "game/state/UiLoading.h"
#include "game/state/scene_links.h"

namespace game {

using engine::Value;
using engine::Vec2;

namespace {
// Stream output keeps coordinates short in the log: 42.5 prints as "42.5", where std::to_string
// would give "42.500000".
std::string pixels(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}
}  // namespace

// ---- helpers for everyone who raises a story --------------------------------------

void raise_jindu(engine::Node& n) {
    // A node without the property counts as 0 and is set to 1. The write goes through
    // set_property, so a story scene's setter also wakes the waiting step.
    auto j = n.get_property("jindu");
    n.set_property("jindu", Value((j ? j->as_int() : 0) + 1));
}

bool raise_running_story(engine::SceneTree& tree) {
    engine::Node* story = tree.first_node_in_group(movie_story_group);
    if (!story) return false;
    raise_jindu(*story);
    return true;
}

engine::Node* start_story_scene(engine::SceneTree& tree, int story_id, engine::Node& parent) {
    auto* js = tree.singleton_as<JsonShuju>("JsonShuju");
    // A missing singleton, a missing record and an empty "scenes" field all end as an empty path,
    // and so share the first of the two messages below.
    const std::string path = js && js->story_id_scenes_data.has(story_id)
                                 ? js->story_id_scenes_data.get_text(story_id, "scenes")
                                 : "";
    auto scene = path.empty() ? nullptr : tree.registry().instance(path);
    if (!scene) {
        // The key holds the story id, so each broken story is logged once, not just the first one.
        engine::log_once(engine::LogLevel::Warning, "story:start:" + std::to_string(story_id),
                         "story: story_id_scenes.json: story " + std::to_string(story_id) +
                             (path.empty() ? ": no record with field \"scenes\""
                                           : ": scene \"" + path + "\" does not load") +
                             "; the story does not run");
        return nullptr;
    }
    return parent.add_child(std::move(scene));
}

// ---- the frame --------------------------------------------------------------------

movie_story::movie_story(std::string name) : Node2D(std::move(name)) {}

void movie_story::enter_tree() {
    // Joined before ready() starts the steps, so raise_running_story() can already find the scene
    // while step 1 runs.
    add_to_group(movie_story_group);
}

void movie_story::ready() {
    // The box has to exist before run() starts: a first step that calls dialogue() would find
    // duihua null and skip its text.
    if (has_dialogue()) build_box();
    run_ = tasks.start(run(), name() + ".run");  // step 1 runs now, as part of the start-up
}

void movie_story::build_box() {
    // A box already placed under the scene is taken as it is; dialog_id and maxdialog_group are
    // written only to a box built here.
    if (engine::Node* placed = find_child("UI_duihua", false)) {
        duihua = placed;
        return;
    }
    auto box = tree()->registry().instance(ui_duihua_scene);
    if (!box) {
        engine::log_once(engine::LogLevel::Warning, "story:duihua:" + name(),
                         "story: " + label() + ": the dialogue box " + ui_duihua_scene +
                             " is missing; its dialogues are skipped");
        return;
    }
    box->set_name("UI_duihua");
    // Both values are set before add_child, so the box has them by the time it enters the tree.
    box->set_property("dialog_id", Value(dialog_id));
    box->set_property("maxdialog_group", Value(maxdialog_group));
    duihua = add_child(std::move(box));
}

void movie_story::set_jindu(int v) {
    // Stored before the signal goes out: raised() resumes inside emit() and compares jindu_ at
    // once, so the reverse order would send it back to waiting.
    jindu_ = v;
    jindu_raised.emit();
}

void movie_story::bind_properties(engine::PropertyList& list) {
    Node2D::bind_properties(list);
    // Bound by a getter and setter pair, not by address like the fields below, because an
    // assignment must emit jindu_raised. A value that is not a number is refused and leaves the
    // counter alone.
    list.add(
        "jindu", [this] { return Value(jindu_); },
        [this](const Value& v) {
            if (!v.is_number()) return false;
            set_jindu(static_cast<int>(v.as_int()));
            return true;
        });
    list.add("story_id", &story_id);
    list.add("player_moveposition", &player_moveposition);
    list.add("npc_id", &npc_id);
    list.add("quest_id", &quest_id);
    list.add("zuobiao", &zuobiao);
    list.add("path", &path);
    list.add("caozuo", &caozuo);
    list.add("dialog_id", &dialog_id);
    list.add("maxdialog_group", &maxdialog_group);
}

// ---- waits ------------------------------------------------------------------------

engine::Task<void> movie_story::raised() {
    while (jindu_ <= step_) co_await jindu_raised;
    // Takes exactly one raise. Both counters start at 1: a raise to 2 lets one wait through and
    // step_ becomes 2. If jindu_ reaches 3 before anyone waits, the next two waits pass without
    // halting and the third one halts.
    ++step_;
}

void movie_story::open_dialogue() {
    if (!duihua) return;  // named once when the box would not load
    if (!play_duihua(duihua.get(), *this)) duihua = nullptr;  // later dialogues skip at once
}

engine::Task<void> movie_story::dialogue() {
    open_dialogue();
    // Tested after open_dialogue(), not before, since a failed opening clears duihua there.
    if (!duihua) co_return;  // no box: nothing would ever close
    co_await raised();
}

engine::Task<void> movie_story::emote(const std::string& name) {
    Player* p = player();
    // With nothing to play the emote, no raise would come, so the step ends here instead of
    // waiting.
    if (!p || !p->anim_player) co_return;
    p->anim_player->play(name);
    co_await raised();  // the player raises the first story when the emote ends
}

engine::Task<void> movie_story::camera_move(Vec2 to, double seconds) {
    Player* p = player();
    Guanqia_1* lv = level();
    if (!p || !p->camera) co_return;
    // The tween outlives this call, so its lambda holds a NodeRef and looks the camera up again at
    // each step; a camera freed meanwhile is passed over.
    engine::NodeRef<engine::Camera2D> cam(p->camera);
    const Vec2 from = p->camera->global_position();
    // The target comes in level pixels and is turned global once, at the start. Positions are then
    // linear in t: from (0, 0) to (100, 40), t = 0.25 gives (25, 10). A camera hold still in force
    // would set the camera back every frame, so release it before a move.
    const Vec2 target = lv ? lv->to_global(to) : to;
    auto tw = engine::create_tween(this);
    tw->tween_method(
          [cam, from, target](double t) {
              if (auto* c = cam.get()) c->set_global_position(from + (target - from) * t);
          },
          0.0, 1.0, seconds)
        .set_trans(engine::Trans::Linear);
    co_await engine::wait_tween(tw);
}

void movie_story::camera_home() {
    if (Player* p = player(); p && p->camera) p->camera->set_global_position(p->global_position());
}

engine::Task<void> movie_story::zoom(Vec2 from, Vec2 to, double seconds) {
    Player* p = player();
    if (!p || !p->camera) co_return;
    auto tw = engine::create_tween(this);
    // The start value is explicit, so the zoom begins at `from` whatever the camera had before.
    tw->tween_property(p->camera, "zoom", Value(to), seconds)
        .from(Value(from))
        .set_trans(engine::Trans::Linear);
    co_await engine::wait_tween(tw);
}

engine::Task<void> movie_story::walk_player(Vec2 to, double seconds) {
    Player* p = player();
    if (!p) co_return;
    Guanqia_1* lv = level();
    engine::NodeRef<Player> who(p);
    const Vec2 from = p->global_position();
    // walk_end() decides where the walk really ends; only without a running level is `to` used
    // unchanged, as a global point.
    const Vec2 target = lv ? lv->to_global(walk_end(to)) : to;
    // Stays set for the whole tween and is cleared below once the walk has ended.
    p->story_move = true;
    auto tw = engine::create_tween(this);
    tw->tween_method(
          [this, who, from, target](double t) {
              if (Player* q = who.get()) q->set_global_position(from + (target - from) * t);
              process(0.0);  // a held camera stays put, whichever runs first in the frame
          },
          0.0, 1.0, seconds)
        .set_trans(engine::Trans::Linear);
    co_await engine::wait_tween(tw);
    // Looked up again because the player may have been freed during the wait.
    if (Player* q = who.get()) {
        q->story_move = false;
        // The player now stands where no step has looked around: build what a
        // placement there would show, so it never stands on unbuilt floor.
        if (Guanqia_1* l = level())
            for (engine::Cell c :
                 sight_window(q->cell(), q->fangxiang, sight_vector_start(q->fangxiang), -1)) {
                // Floor, special floor and mechanisms are separate maps, and a level may lack some
                // of them, so each is tested by itself.
                if (l->tilemap) l->create_dikuai(*l->tilemap, c);
                if (l->tilemap_teshu) l->create_dikuai_teshu(*l->tilemap_teshu, c);
                if (l->tile_jiguan) l->create_jiguan(*l->tile_jiguan, c);
            }
    }
}

Vec2 movie_story::walk_end(Vec2 to) const {
    Guanqia_1* lv = level();
    Player* p = player();
    if (!lv || !lv->tilemap || !p) return to;
    // Snaps the target to its cell. By the formula of level_cell_centre, (85, -170) is the centre
    // of cell (-2, -3), as 85 * (-2 + 3) = 85 and 42.5 * (-2 - 3 + 1) = -170; a point elsewhere in
    // that cell ends on the same centre.
    const engine::Cell c = lv->cell_of(to);
    if (p->is_walkable(c)) return lv->cell_centre(c);
    // A target off the floor would leave the player over the void: stay.
    const engine::Cell here = p->cell();
    // Keyed by scene and level, so a second bad target of the same scene in the same level is not
    // logged.
    engine::log_once(
        engine::LogLevel::Warning, "story:walk:" + name() + ":" + std::to_string(lv->id),
        "story: " + label() + ": the walk to (" + pixels(to.x) + ", " + pixels(to.y) + "), cell (" +
            std::to_string(c.x) + ", " + std::to_string(c.y) + ") of level " +
            std::to_string(lv->id) + ", ends off the floor; the player stays on (" +
            std::to_string(here.x) + ", " + std::to_string(here.y) + ")");
    // The centre of the player's own cell, not the exact position: the walk still takes its full
    // time and at most straightens the player on the cell.
    return lv->cell_centre(here);
}

engine::Task<void> movie_story::level_timer() {
    Guanqia_1* lv = level();
    // Without the timer nothing would expire and raise jindu, so the wait is left out.
    if (!lv || !lv->timer_move) co_return;
    lv->_font_chuxian();
    lv->start_timer_move();
    co_await raised();
}

engine::Task<void> movie_story::play(engine::AnimationPlayer* anim, const std::string& name) {
    if (!anim) co_return;
    // Waits for the animation itself and takes no raise; one that arrives meanwhile is kept for
    // the next raised().
    co_await anim->play_and_wait(name);
}

// ---- skip and camera hold ---------------------------------------------------------

void movie_story::offer_skip(std::function<void()> on_skip, std::string action) {
    // The lambda captures nothing and gets its data as parameters, which are kept in the coroutine
    // frame; captures would die with the temporary lambda at the first wait.
    tasks.start(
        [](movie_story& self, std::function<void()> fn, std::string act) -> engine::Task<void> {
            for (;;) {
                // Waits a frame before the first test, so a press from the frame of the offer is
                // not taken as a skip.
                co_await engine::next_idle_frame();
                if (self.caozuo && self.tree() && self.tree()->input().is_action_just_pressed(act))
                    break;
            }
            // The gate closes before fn runs and the loop is over: switching caozuo on again later
            // brings no second skip without a new offer_skip().
            self.caozuo = false;
            fn();
        }(*this, std::move(on_skip), std::move(action)),
        name() + ".skip");
}

void movie_story::stop_steps() {
    // Cancels only the steps. The task of offer_skip() is a separate one, so its callback can call
    // this and then go on to give_back().
    run_.cancel();
}

void movie_story::camera_hold(Vec2 level_point) {
    Guanqia_1* lv = level();
    hold_point_ = lv ? lv->to_global(level_point) : level_point;
    // process() prefers a held node over the point, so an earlier camera_hold_on() must be dropped
    // for the new point to count.
    hold_on_ = nullptr;
    holding_ = true;
    set_process(true);
    // Places the camera now instead of at the next frame.
    process(0.0);
}

void movie_story::camera_hold_on(engine::Node2D& target) {
    hold_on_ = &target;
    holding_ = true;
    set_process(true);
    process(0.0);
}

void movie_story::camera_release() {
    holding_ = false;
    hold_on_ = nullptr;
    set_process(false);
}

void movie_story::process(double /*delta_s*/) {
    if (!holding_) return;
    Player* p = player();
    if (!p || !p->camera) return;
    if (engine::Node2D* on = hold_on_.get())
        p->camera->set_global_position(on->global_position());
    else
        p->camera->set_global_position(hold_point_);
}

// ---- actions ----------------------------------------------------------------------

void movie_story::sound(const std::string& stream, double volume_db) {
    if (tree()) play_once(*tree(), stream, volume_db);
}

engine::Node* movie_story::open_card(const std::string& card_path) {
    auto card = tree()->registry().instance(card_path);
    if (!card) {
        engine::log_once(engine::LogLevel::Warning, "story:card:" + card_path,
                         "story: " + label() + ": card " + card_path + " does not load");
        // Callers wait for the card's raise only when they get a node back; waiting after a null
        // would never end.
        return nullptr;
    }
    return add_child(std::move(card));
}

void movie_story::give_back(const GiveBack& how) {
    if (!tree()) return;
    // Drops the hold handed to this scene, so that freeing it below does not give play back a
    // second time.
    handed_.hand_over();
    GiveBack story = how;
    // Set on a copy, so the id is cleared whatever the caller passed.
    story.story_id_cleared = true;  // the story is over
    give_play_back(*tree(), story);
    // Only queued: movie_mubei and movie_jiesuo_cbt still use tree() after give_back() has
    // returned.
    queue_free();
}

void movie_story::hand_on_scene_change(bool progress) {
    engine::SceneTree* t = tree();
    if (!t) return;
    handed_.hand_over();  // the next level brings play back
    PlayerShuju* ps = shuju();
    if (ps) {
        ps->story_id = 0;
        if (progress) ++ps->main_jindu;
        ps->movie = false;
    }
    // Written before the change is asked for, while this level is still the running one.
    if (Guanqia_1* lv = level()) lv->save_dikuai();
    auto* loading = t->singleton_as<UiLoading>("UiLoading");
    if (!loading || !loading->_chuxian(path, zuobiao)) {
        // refused (logged there): the story ends here and play comes back in this level
        GiveBack how;
        // `progress` stays off here because main_jindu was already raised above; setting it would
        // count the step twice.
        how.action_on = true;
        give_back(how);
        return;
    }
    // Reset only once the change is accepted; after a refusal the player stays in this level and
    // keeps the value.
    if (ps) ps->tansuolv = 0;
    // the scene ends with the level
}

int movie_story::show_teleport_points(int screen_id, bool append) {
    engine::SceneTree* t = tree();
    Guanqia_1* lv = level();
    if (!t) return 0;
    int shown = 0;
    for (engine::Node* n : t->get_nodes_in_group("obj_chuansong")) {
        auto id = n->get_property("screen_id");
        // With a filter such as 502, points with another id or with no screen_id at all are passed
        // over; 0 takes the whole group.
        if (screen_id != 0 && (!id || id->as_int() != screen_id)) continue;
        // switched on a frame later, as the point may be reached at once
        tasks.start(
            [](engine::NodeRef<engine::Node> point) -> engine::Task<void> {
                co_await engine::next_idle_frame();
                if (engine::Node* q = point.get()) q->set_property("monitoring", Value(true));
            }(engine::NodeRef<engine::Node>(n)),
            "show_teleport_points.monitoring");
        n->set_property("chushi", Value(1));
        if (lv && append) lv->append_position_once(lv->obj_chuansongdian, *n);
        if (Player* p = player(); p && p->camera)
            if (auto* n2 = dynamic_cast<engine::Node2D*>(n))
                p->camera->set_global_position(n2->global_position());
        ++shown;
    }
    return shown;
}

engine::AnimationPlayer& movie_story::own_animation() {
    if (!animation) animation = add_new_child<engine::AnimationPlayer>("animation");
    return *animation;
}

engine::Vec2 movie_story::moveposition_or_here() const {
    // (0, 0) means "not set". No cell centre is lost by this: level_cell_centre would need x = y
    // and x + y = -1, which no whole numbers meet.
    if (player_moveposition != Vec2{0, 0}) return player_moveposition;
    Player* p = player();
    Guanqia_1* lv = level();
    if (!p) return player_moveposition;
    // Returned in level pixels, since walk_player() turns its target global again.
    return lv ? lv->to_local(p->global_position()) : p->global_position();
}

Player* movie_story::player() const {
    Guanqia_1* lv = level();
    return lv ? lv->player.get() : nullptr;
}

Guanqia_1* movie_story::level() const {
    return tree() ? Guanqia_1::running(*tree()) : nullptr;
}

PlayerShuju* movie_story::shuju() const {
    return tree() ? tree()->singleton_as<PlayerShuju>("PlayerShuju") : nullptr;
}

std::string movie_story::label() const {
    return name();
}

}  // namespace game
