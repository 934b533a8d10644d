// The memories: the slideshows, the memory cutscenes (jiyi_player_1 to 4) that
// speak, show the slideshow, speak again and hand over to the memory award card,
// and the lead-ins (movie_jiyi1, movie_jiyi2) that walk the player onto the
// memory's pick-up.
#include "game/story/scenes/jiyi_memory.h"

#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/ui/gui.h"
#include "game/level/Guanqia_1.h"
#include "game/level/Player.h"
#include "game/state/PlayerShuju.h"
#include "game/story/movie_story.h"
#include "game/story/scenes/register_scenes.h"
#include "game/ui/Ctl_esc.h"
#include "game/ui/archive_look.h"

namespace game {

namespace look = archive_look;
using engine::Value;

// ---- the slideshow ----------------------------------------------------------------

namespace {

// The archive's memory card, reached through the registry by its path as every
// overlay a story opens.
constexpr const char* kAwardJiyiScene = "scenes/UI/xiaogongneng/UI_award_jiyi";
constexpr double kPageS = 1.2;
// Pages take these in turn by index modulo 4, so a fifth page has the first tint again.
const engine::Color kPageTints[] = {{0.20f, 0.22f, 0.30f, 1},
                                    {0.28f, 0.24f, 0.20f, 1},
                                    {0.18f, 0.26f, 0.22f, 1},
                                    {0.30f, 0.20f, 0.26f, 1}};

}  // namespace

// Builds the button, the page over it, the hold control and one animation per page. Nothing plays
// until ready; from then on the end of each animation or a tap picks the next one by name.
jiyi_slideshow::jiyi_slideshow(std::string name, JiyiPages pages)
    : CanvasLayer(std::move(name)), pages_(std::move(pages)) {
    layer = 30;  // over the HUD, the dialogue box and the memory book
    button = look::place(look::add<engine::Button>(this, "Button"), {{0, 0}, {1280, 720}});
    button->press_scale = 1.0;
    button->show_focus = false;
    page_ = look::place(look::add<engine::ColorRect>(this, "page", engine::Color{0, 0, 0, 1}),
                        {{0, 0}, {1280, 720}});
    // The page is added after the button and covers it, so it must let the pointer through or the
    // button would get no taps.
    page_->mouse_filter = engine::MouseFilter::Ignore;
    caption_ =
        look::label(page_, "caption", "", {{140, 560}, {1000, 60}}, 30, engine::HAlign::Center);
    caption_->mouse_filter = engine::MouseFilter::Ignore;
    esc = look::add<Ctl_esc>(this);
    esc->position = {1030, 640};
    // Copied here once: a later change of hold_delay_s does not reach the hold control.
    esc->wait_time_s = hold_delay_s;
    esc->fill_time_s = 2.0;

    animation = add_new_child<engine::AnimationPlayer>("animation");
    animation->root_node = "..";
    auto& flash = animation->add_animation("shanbai", 0.5);
    flash.add_value_track("page:color")
        .add_key(0.0, Value(engine::Color{1, 1, 1, 1}))
        .add_key(0.5, Value(engine::Color{0, 0, 0, 1}));
    // One list of all pages, in playing order, gives each its number. The names must differ from
    // each other and from "shanbai" and "xiaoshi", because _on_animation_finished tells them apart
    // by name alone.
    std::vector<std::string> all = pages_.opening;
    // taps must hold at least its closing "xiaoshi", which is left out here because it is no page
    // and gets its own animation below. For jiyi_1 this gives "1" to "5", captioned "1 / 5" to "5
    // / 5".
    all.insert(all.end(), pages_.taps.begin(), pages_.taps.end() - 1);
    for (size_t i = 0; i < all.size(); ++i) {
        auto& p = animation->add_animation(all[i], kPageS);
        p.add_value_track("page:color", engine::Animation::Interpolation::Discrete)
            .add_key(0.0, Value(kPageTints[i % 4]));
        p.add_value_track("page/caption:text", engine::Animation::Interpolation::Discrete)
            .add_key(0.0, Value(std::to_string(i + 1) + " / " + std::to_string(all.size())));
        p.add_value_track("page:modulate:a").add_key(0.0, 0.0).add_key(kPageS, 1.0);
    }
    // Starts from full alpha, so a page skipped while still fading in jumps to opaque before it
    // fades out.
    auto& out = animation->add_animation("xiaoshi", 0.6);
    out.add_value_track("page:modulate:a").add_key(0.0, 1.0).add_key(0.6, 0.0);
}

void jiyi_slideshow::ready() {
    animation->animation_finished.connect(
        life(), [this](const std::string& n) { _on_animation_finished(n); });
    button->button_down.connect(life(), [this] { _on_button_down(); });
    button->button_up.connect(life(), [this] { _on_button_up(); });
    button->pressed.connect(life(), [this] { _on_pressed(); });
    esc->filled.connect(life(), [this] { _on_filled(); });
    // Keyboard and controller confirm tap like the pointer; the focus goes back
    // where it was (the memory book's entry) at the end.
    auto& gui = engine::Gui::of(*tree());
    // Read before grab_focus, which makes this button the focused control.
    focus_before_ = gui.focused();
    button->focus_mode = engine::FocusMode::All;
    button->grab_focus();
    // Played last: the whole sequence runs on animation_finished, so the handlers have to be
    // connected first.
    animation->play("shanbai");
}

// Drives the sequence. The flash leads to the first opening page, and each opening page but the
// last leads straight to the next without counting. The last opening page and the tap pages fall
// through to the end, which raises jindu and opens the tap gate. In jiyi_3, jindu is still 0 after
// "movie_1" and becomes 1 after "movie_2".
void jiyi_slideshow::_on_animation_finished(const std::string& name) {
    if (name == "xiaoshi") {
        end();
        return;
    }
    if (name == "shanbai") {
        caozuo_esc = true;
        if (!pages_.opening.empty()) animation->play(pages_.opening.front());
        return;
    }
    // an opening page followed at once by the next one
    for (size_t i = 0; i + 1 < pages_.opening.size(); ++i) {
        if (pages_.opening[i] == name) {
            animation->play(pages_.opening[i + 1]);
            return;
        }
    }
    ++jindu;
    caozuo = true;
}

void jiyi_slideshow::_on_pressed() {
    // A tap during a page is dropped, since the gate reopens only when the page ends. The range
    // check keeps the index below inside taps.
    if (!caozuo || jindu < 1 || jindu > static_cast<int>(pages_.taps.size())) return;
    caozuo = false;
    if (jindu == 1 && pages_.hint_off_at_first_tap) esc->hint->set_visible(false);
    // jindu counts from 1 and taps from 0: in jiyi_1 the first tap comes at jindu 1 and plays "2",
    // and the fifth plays taps[4], "xiaoshi".
    animation->play(pages_.taps[static_cast<size_t>(jindu - 1)]);
}

void jiyi_slideshow::_on_button_down() {
    if (!caozuo_esc) return;
    // Stays closed until the release, so one press starts the hold once.
    caozuo_esc = false;
    esc->start();
    // The coroutine takes the slideshow as a parameter, not a capture: captures live in the lambda
    // object, which is gone by the time the wait ends, while the parameter is kept in the
    // coroutine's own frame.
    if (pages_.hint_off_at_fill)
        hint_timer_ = tasks.start(
            [](jiyi_slideshow& self) -> engine::Task<void> {
                co_await engine::wait_seconds(self.esc->wait_time_s);  // the fill starts
                self.esc->hint->set_visible(false);
            }(*this),
            "jiyi hint");
}

void jiyi_slideshow::_on_button_up() {
    caozuo_esc = true;
    // A release before the wait is over leaves the hint as it was; without the cancel a short tap
    // would hide it later.
    hint_timer_.cancel();
    esc->stop();
}

void jiyi_slideshow::_on_filled() {
    // Letting go after the fill also presses the button; with the gate closed that press cannot
    // replace "xiaoshi" with another page.
    caozuo = false;
    animation->play("xiaoshi");
}

// The single way out, for the last tap and the hold alike. In a cutscene it raises the parent's
// jindu, which jiyi_player::run is waiting for; otherwise it reopens caozuo_ui_tab.
void jiyi_slideshow::end() {
    if (ended_ || !tree()) return;
    ended_ = true;
    esc->stop();
    // The earlier control may have been freed meanwhile, so the reference is tested before use.
    if (engine::Control* before = focus_before_.get()) before->grab_focus();
    if (play_in_screen) {
        if (engine::Node* p = parent()) raise_jindu(*p);
    } else if (auto* ps = tree()->singleton_as<PlayerShuju>("PlayerShuju")) {
        ps->caozuo_ui_tab = true;
    }
    queue_free();
}

// play_in_screen has to be listed: jiyi_player sets it by name on a plain node, without knowing
// the class.
void jiyi_slideshow::bind_properties(engine::PropertyList& list) {
    CanvasLayer::bind_properties(list);
    list.add("play_in_screen", &play_in_screen);
    list.add("jindu", &jindu);
    list.add("caozuo", &caozuo);
    list.add("caozuo_esc", &caozuo_esc);
}

// ---- the memory cutscenes and the lead-ins ------------------------------------------

namespace {

// One memory's row: name also ends the scene's path, story sets the dialogue id, and item and book
// are passed on to the award card.
struct Memory {
    const char* name;
    int story;
    const char* slideshow;
    int item;
    int book;
};

constexpr Memory kMemories[] = {
    {"jiyi_player_1", 48, jiyi_1_scene, 501, 1},
    {"jiyi_player_2", 49, jiyi_2_scene, 502, 1},
    {"jiyi_player_3", 50, jiyi_3_scene, 503, 1},
    {"jiyi_player_4", 51, jiyi_4_scene, 521, 2},
};

class jiyi_player : public movie_story {
public:
    explicit jiyi_player(const Memory& m) : movie_story(m.name), memory_(m) {
        // Story 48 gives 14800 and story 51 gives 15100; the two groups are the two dialogue calls
        // in run.
        dialog_id = 10000 + 100 * m.story;
        maxdialog_group = 2;
    }

protected:
    engine::Task<void> run() override {
        co_await dialogue();
        if (auto show = tree()->registry().instance(memory_.slideshow)) {
            show->set_property("play_in_screen", Value(true));
            add_child(std::move(show));
            // Resumes when jiyi_slideshow::end raises jindu on its parent. That parent must be
            // this node, hence the add_child on self.
            co_await raised();  // the slideshow's end
        } else {
            engine::log_once(engine::LogLevel::Warning, std::string("story:") + memory_.slideshow,
                             "story: " + label() + ": slideshow " + memory_.slideshow +
                                 " does not load; the memory goes on without it");
        }
        co_await dialogue();
        hand_over_to_award();
    }

private:
    void hand_over_to_award() {
        engine::SceneTree& t = *tree();
        if (PlayerShuju* ps = shuju()) {
            // Cleared before the card is looked up, so both the card and the fallback start with
            // no story pending.
            ps->movie = false;
            ps->story_id = 0;
        }
        auto card = t.registry().instance(kAwardJiyiScene);
        Guanqia_1* lv = level();
        // Both are needed: without a level there is nowhere to put the card, and the fallback
        // below gives control back.
        if (card && lv) {
            card->set_property("first_huoqu", Value(memory_.item));
            if (memory_.book == 2) card->set_property("jiyi_sctn_id", Value(2));
            // The card goes under the level, not under this node, which frees itself just after
            // and would take its children with it.
            lv->add_child(std::move(card));
            set_near_blur(t, true);
            queue_free();
            return;
        }
        // Nothing would ever give back: do it here.
        engine::log_once(engine::LogLevel::Warning, "story:award_jiyi",
                         "story: " + label() + ": the memory award card " + kAwardJiyiScene +
                             " does not load; control goes back");
        GiveBack how;
        how.action_on = true;
        give_back(how);
    }

    Memory memory_;
};

// A lead-in: emote, one dialogue, then a timed walk to the pick-up. It succeeds only if that
// leaves another story's id in story_id, which it then starts.
class movie_jiyi : public movie_story {
public:
    movie_jiyi(const char* name, int id, double walk_s, engine::Vec2 pick_up)
        : movie_story(name), own_id_(id), walk_s_(walk_s) {
        player_moveposition = pick_up;
        dialog_id = 10000 + 100 * id;
        maxdialog_group = 1;
    }

protected:
    engine::Task<void> run() override {
        co_await emote("bq_wenhao");
        co_await dialogue();
        co_await walk_player(moveposition_or_here(), walk_s_);
        // The pick-up the walk ended on sets the memory's story as pending once
        // the physics step has seen the player arrive.
        for (int i = 0;
             i < 3 && shuju() && (shuju()->story_id == 0 || shuju()->story_id == own_id_); ++i)
            co_await engine::next_idle_frame();
        const int pending = shuju() ? shuju()->story_id : 0;
        Player* p = player();
        // On success give_back is not called here; that is left to the story just started.
        if (pending != 0 && pending != own_id_ && p && start_story_scene(*tree(), pending, *p)) {
            queue_free();
            co_return;
        }
        engine::log_once(engine::LogLevel::Warning, "story:lead-in:" + name(),
                         "story: " + label() +
                             ": the walk did not end on a memory pick-up (no pending story); "
                             "control goes back");
        give_back({});
    }

private:
    // Its own id, kept apart from the exported story_id (0): a walk that met no
    // pick-up leaves this one pending, and it must not start itself again.
    int own_id_;
    double walk_s_;
};

}  // namespace

void register_memories(engine::SceneRegistry& registry) {
    registry.register_scene(jiyi_1_scene, [] {
        return std::make_unique<jiyi_slideshow>(
            "jiyi_1", JiyiPages{{"1"}, {"2", "3", "4", "5", "xiaoshi"}, true, true});
    });
    registry.register_scene(jiyi_2_scene, [] {
        return std::make_unique<jiyi_slideshow>(
            "jiyi_2", JiyiPages{{"01"}, {"02", "03", "04", "05", "06", "xiaoshi"}, true, true});
    });
    // Two opening pages run without a tap, then six pages take one tap each, so the captions go up
    // to "8 / 8" and the seventh tap plays "xiaoshi".
    registry.register_scene(jiyi_3_scene, [] {
        return std::make_unique<jiyi_slideshow>(
            "jiyi_3",
            JiyiPages{{"movie_1", "movie_2"},
                      {"movie_3", "movie_4", "movie_5", "movie_6", "movie_7", "movie_8", "xiaoshi"},
                      true,
                      false});
    });
    // Both hint flags are off, so neither the first tap nor the hold hides the hint here.
    registry.register_scene(jiyi_4_scene, [] {
        return std::make_unique<jiyi_slideshow>("jiyi_4",
                                                JiyiPages{{"01"}, {"02", "xiaoshi"}, false, false});
    });
    // The factory keeps a reference to the row; that holds because kMemories has static storage
    // and outlives the registry's use of it.
    for (const Memory& m : kMemories)
        registry.register_scene(std::string("storygroup/screens/") + m.name,
                                [&m] { return std::make_unique<jiyi_player>(m); });
    // each walks onto its dream room's memory pick-up: 501 in room 501, 503 in 502
    registry.register_scene(movie_jiyi1_scene, [] {
        return std::make_unique<movie_jiyi>("movie_jiyi1", 46, 1.2, level_cell_centre(2, -4));
    });
    registry.register_scene(movie_jiyi2_scene, [] {
        return std::make_unique<movie_jiyi>("movie_jiyi2", 47, 1.5, level_cell_centre(-3, -2));
    });
}

}  // namespace game
