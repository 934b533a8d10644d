/*
 * Shows a chest according to its state and pays its one configured reward when give_item() is
 * called. The state arrives from outside as chushi and show_chushi() turns it into textures,
 * visibility, detection and a minimap icon, while record() keeps the matching number in the
 * running level under the chest's position. misconfigured() is the common gate: ready() uses it to
 * warn early, and give_item() uses it to refuse before anything is written. After paying, control
 * must come back to the player, either through the overlay that was opened or, when none came,
 * through give_back_quietly().
 */
#include "game/objects/pickups/jiguan_baoxiang.h"

#include <functional>

#include "engine/core/log.h"
#include "engine/render/art_kit.h"
#include "game/level/Guanqia_1.h"
#include "game/level/Player.h"
#include "game/level/hud_out.h"
#include "game/level/level_record.h"
#include "game/level/play_hold.h"
#include "game/objects/pickups/pickups_common.h"
#include "game/state/ArchiveShuju.h"
#include "game/state/JsonShuju.h"
#include "game/state/PlayerShuju.h"
#include "game/state/kind_codes.h"
#include "game/state/scene_links.h"

namespace game {

namespace {

// Control back without touching the HUD, which the chest never hid.
void give_back_quietly(engine::SceneTree& t) {
    give_play_back(t, {.action_on = true, .hud_back = false});
}

// The card and map popups are opened by setters of PlayerShuju under the HUD;
// whether one came is told by the HUD's children.
bool opened_under_hud(engine::SceneTree& t, const std::function<void()>& open) {
    // The popup has to be added while open() runs: with 3 HUD children before and 4 after, one
    // came; with 3 and 3, none did. Without a HUD, open() still runs, so the setter still takes
    // effect, but the answer is false and the caller gives control back itself.
    engine::Node* ui = main_ui(t);
    const std::size_t before = ui ? ui->child_count() : 0;
    open();
    return ui && ui->child_count() > before;
}

// Without the overlay nothing would ever give control back.
void no_overlay(engine::SceneTree& t, const std::string& who, const std::string& instead) {
    // The key holds the chest's own description, so each chest reports a missing overlay
    // separately and once.
    engine::log_once(engine::LogLevel::Warning, "jiguan_baoxiang:overlay:" + who,
                     who + ": no reward overlay opened; " + instead);
    give_back_quietly(t);
}

}  // namespace

jiguan_baoxiang::jiguan_baoxiang() : GridObject("jiguan_baoxiang") {
    type = kind_code::jiguan_baoxiang;
    add_to_group("baoxiang");
    anim_player = add_new_child<engine::AnimationPlayer>("AnimationPlayer");
    anim_player->add_animation("chuxian", 0.4);
    // Registered by name as well, so a caller that holds the chest as a plain node can still
    // trigger the reward.
    add_method("give_item", [this](const engine::Array&) { give_item(); });
}

// The list holds pointers to the members, so a value written through it lands in the field itself.
// ready() derives the sprite's side from fangxiang once; a later change to fangxiang does not move
// the sprite.
void jiguan_baoxiang::bind_properties(engine::PropertyList& list) {
    GridObject::bind_properties(list);
    list.add("from_list", &from_list);
    list.add("award_item_id", &award_item_id);
    list.add("fangxiang", &fangxiang);
    list.add("specal_chuxian", &specal_chuxian);
    list.add("minimapicon_index", &minimapicon_index);
    list.add("minimapicon_open_index", &minimapicon_open_index);
}

// Works out the mirrored placement, warns about a reward that cannot be paid, then lets the base
// class set up before the first display is scheduled. The warning uses the same form of log key as
// give_item(), so a bump does not repeat what was already said for this chest.
void jiguan_baoxiang::ready() {
    sprite_flip = fangxiang == 1;
    sprite_position = {sprite_flip ? 20.0 : -20.0, -30.0};
    if (tree()) {
        if (std::string bad = misconfigured(); !bad.empty())
            engine::log_once(engine::LogLevel::Warning,
                             "jiguan_baoxiang:" + pickups::where(*tree(), *this),
                             pickups::where(*tree(), *this) + ": " + bad +
                                 "; opening it gives nothing and it stays closed in the record");
    }
    GridObject::ready();
    tasks.start(start_up(), "jiguan_baoxiang.start_up");
}

engine::Task<void> jiguan_baoxiang::start_up() {
    co_await engine::next_idle_frame();  // the level restore sets chushi first
    // If nothing restored a state, this shows whatever chushi_ holds by default; if one was
    // restored, it shows that state again, which does no harm because show_chushi() sets its
    // fields outright.
    show_chushi();
}

// Switches the area's monitoring and its collision shape together, so the chest neither detects
// nor blocks when off. The change is deferred and has not happened yet when this returns. The
// chest may be gone by the time the deferred call runs, so it is reached through a NodeRef and
// tested first.
void jiguan_baoxiang::set_detection(bool on) {
    if (!tree()) return;
    engine::NodeRef<jiguan_baoxiang> self(this);
    tree()->call_deferred(this, [self, on] {
        jiguan_baoxiang* c = self.get();
        if (!c) return;
        c->set_monitoring(on);
        if (c->shape) c->shape->set_disabled(!on);
    });
}

// Maps the state to what is seen: 0 hidden, 1 closed with the appearing animation and the closed
// minimap icon, otherwise open with the open icon. Each branch sets the texture and both
// visibility flags, so any state can follow any other without leftovers.
void jiguan_baoxiang::show_chushi() {
    set_visible(chushi_ != 0);
    PlayerShuju* ps = tree() ? pickups::shuju(*tree()) : nullptr;
    switch (chushi_) {
        case 0:
            // Only chests with specal_chuxian lose detection while hidden; for the others this
            // method leaves detection alone, so being invisible does not by itself stop contact.
            if (specal_chuxian) set_detection(false);
            texture = close_texture;
            sprite_visible = false;
            frames_visible = false;
            return;
        case 1:
            if (specal_chuxian) set_detection(true);
            texture = close_texture;
            sprite_visible = true;
            frames_visible = true;
            anim_player->play("chuxian");
            if (ps) ps->_minimap_icon(*this, minimapicon_index);
            return;
        default:  // 2, opened
            if (specal_chuxian) set_detection(true);
            texture = open_texture;
            sprite_visible = true;
            frames_visible = false;
            if (ps) ps->_minimap_icon(*this, minimapicon_open_index);
            return;
    }
}

// The base class does its part of the reveal first; then the 1 is recorded so that a restore by
// position can bring the chest back as revealed and still closed.
void jiguan_baoxiang::reveal() {
    GridObject::reveal();
    record(1);
}

// The key is the text of the chest's position, so the entry is found again only while the chest
// stands on the same spot. Outside a running level nothing is written.
void jiguan_baoxiang::record(int value) {
    if (!tree()) return;
    if (Guanqia_1* lv = pickups::level(*tree()))
        lv->baoxiang.set(lv->node_position_text(*this), value);
}

// Returns the first reason the reward cannot be paid, worded to fit into a log line, or an empty
// text. The tables are tested before the switch because the cases read them. A from_list of 3, for
// instance, ends in the default branch and yields "from_list 3 is not 1, 2 or 4".
std::string jiguan_baoxiang::misconfigured() const {
    JsonShuju* js = tree() ? pickups::json(*tree()) : nullptr;
    if (!js) return "no data tables";
    const std::string id = std::to_string(award_item_id);
    switch (from_list) {
        case 1: {
            if (!js->item_data.has(award_item_id))
                return "award_item_id " + id + " is not in item.json";
            // give_item() picks the suit screen for type 14 and the other award screen for
            // anything else, so this test is what makes "anything else" mean 13.
            const auto t = js->item_data.get_int(award_item_id, "type");
            if (t != 13 && t != 14)
                return "item " + id + " of item.json has type " + std::to_string(t) +
                       ", not 13 or 14";
            return {};
        }
        case 2:
            return js->tianfu_list_data.has(award_item_id)
                       ? std::string()
                       : "award_item_id " + id + " is not in tianfu_list.json";
        case 4:
            return js->cbt_group_data.has(award_item_id)
                       ? std::string()
                       : "award_item_id " + id + " is not in cangbaotu.json";
        default:
            return "from_list " + std::to_string(from_list) + " is not 1, 2 or 4";
    }
}

// Refuses first, records second, pays third. Once record(2) has run, each branch either stores the
// reward itself or hands its id to an award screen, so a new reward source must do one of the two
// or the chest ends up open and empty.
void jiguan_baoxiang::give_item() {
    if (!tree()) return;
    engine::SceneTree& t = *tree();
    PlayerShuju* ps = pickups::shuju(t);
    JsonShuju* js = pickups::json(t);
    const std::string who = pickups::where(t, *this);
    // misconfigured() already reports missing tables, so an empty reason inside this block means
    // the player state is what is absent.
    if (std::string bad = misconfigured(); !bad.empty() || !ps || !js) {
        engine::log_once(engine::LogLevel::Warning, "jiguan_baoxiang:" + who,
                         who + ": " + (bad.empty() ? "no player state" : bad) +
                             "; opening it gives nothing and it stays closed in the record");
        set_chushi(1);         // closed on screen too, as the record keeps it
        give_back_quietly(t);  // no overlay would ever give it back
        return;
    }
    record(2);
    // The archive counts opened chests apart from the level's record; a refused chest has returned
    // above and does not raise the number.
    if (ArchiveShuju* ar = pickups::archive(t)) ar->set_baoxiang_open(ar->baoxiang_open() + 1);

    // Called only once an overlay is known to be up. The fallback gives control back with hud_back
    // false, so a HUD taken out before a failed opening would not be brought back by it.
    auto overlay_out = [&t] {
        hud_out(t, true);
        set_near_blur(t, true);
    };
    switch (from_list) {
        case 1: {
            const bool suit = js->item_data.get_int(award_item_id, "type") == 14;
            // Raised before the screen is created and lowered again if there is no screen, so the
            // flag does not stay set for an award that was never shown. Suit pieces do not use it.
            if (!suit) ps->ui_snd_tishi = true;
            auto screen = pickups::instance_or_log(t, suit ? award_suitone : award_screen, who,
                                                   "the item is kept without its award screen");
            if (!screen) {
                // what the screen would have recorded, so the reward is not lost
                ps->ui_snd_tishi = false;
                (*ps->save_item_dictionary)[id_text(award_item_id)] = 1;
                give_back_quietly(t);
                return;
            }
            // The two screens name their input differently, "id" for the suit screen and
            // "huoqu_id" for the other. It is set before the screen joins the scene, so the reward
            // is known when it enters the tree.
            screen->set_property(suit ? "id" : "huoqu_id", award_item_id);
            add_to_running_scene(t, std::move(screen));
            overlay_out();
            return;
        }
        case 2: {
            // award_item_id selects the table row, while the card is stored under the row's own
            // "id" field: a row 5 whose id is 12 is kept under 12 as [12, 0]. The entry is written
            // before the popup is tried, so a missing popup costs nothing but the display.
            const int card = static_cast<int>(js->tianfu_list_data.get_int(award_item_id, "id"));
            (*ps->own_tianfu)[id_text(card)] = Json::array({card, 0});
            // its popup gives control back
            if (!opened_under_hud(t, [&] { ps->set_award_tianfu_tishi(card); }))
                no_overlay(t, who, "the card is kept without its popup");
            return;
        }
        // Only 4 can arrive here, since misconfigured() has turned away the values other than 1, 2
        // and 4.
        default: {  // 4
            const int map = static_cast<int>(js->cbt_group_data.get_int(award_item_id, "id"));
            (*ps->cbt_group)[id_text(map)] = Json::array({map, 0});
            // its card gives control back
            if (!opened_under_hud(t, [&] { ps->set_cbt_tishi(map); })) {
                no_overlay(t, who, "the map is kept without its card");
                return;
            }
            // Reached only after the child count rose. Unlike the talent card, the map takes the
            // HUD out and blurs the scene behind its card.
            overlay_out();
            return;
        }
    }
}

// Draws the chest as a kit figure, using only the horizontal part of sprite_position and standing
// it at height 0. With fangxiang 1 that means x 20 facing right, otherwise x -20 facing left.
void jiguan_baoxiang::draw(engine::Canvas& canvas) const {
    if (!sprite_visible) return;
    engine::art::FigureState st;
    st.on = chushi_ == 2;
    st.facing = sprite_flip ? engine::art::Facing::Right : engine::art::Facing::Left;
    engine::art::draw_figure(canvas, engine::art::Figure::Chest, {sprite_position.x, 0}, st);
}

}  // namespace game
