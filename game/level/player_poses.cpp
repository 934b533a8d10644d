// player_poses: how the player shows itself. The pose nodes (skeletal
// stand-in, frame sprites, emote bubble) draw with the art kit; the Player
// members here choose the pose for a facing, slide the bars over the head, show
// the hurt reaction, the toasts, the notices and their one-shot sounds, and a
// tree spirit's power.
// Started by: the player's state handler, the step, the exchange, PlayerShuju's
// setters (bars, rage pips) and the objects that give items. Writes: the pose
// nodes; for a tree spirit's power hp or mp of PlayerShuju; `ui_tishi_on` of the
// level while a notice shows.
#include "game/level/player_poses.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/log.h"
#include "engine/core/scene_registry.h"
#include "engine/core/scene_tree.h"
#include "engine/render/art_kit.h"
#include "engine/render/canvas.h"
#include "game/level/Guanqia_1.h"
#include "game/level/Player.h"
#include "game/level/item_toast.h"
#include "game/state/JsonShuju.h"
#include "game/state/PlayerShuju.h"
#include "game/state/scene_links.h"

namespace game {

namespace art = engine::art;

int art_facing_of_view(bool back_view, bool mirrored) {
    if (back_view) return static_cast<int>(mirrored ? art::Facing::Left : art::Facing::Up);
    return static_cast<int>(mirrored ? art::Facing::Right : art::Facing::Down);
}

void player_bones::draw(engine::Canvas& canvas) const {
    art::FigureState st;
    st.pose = art::pose_from_animation(current_animation());
    st.facing = static_cast<art::Facing>(art_facing_of_view(back_view, flip_h));
    // one run of an animation plays the whole art pose, whatever its length
    st.time_s = current_animation().empty() ? 0.0 : phase() * art::pose_duration(st.pose);
    st.variant = suit;
    art::draw_figure(canvas, art::Figure::Player, {0, 0}, st);
}

void player_bones::bind_properties(engine::PropertyList& list) {
    SkeletonPlayer::bind_properties(list);
    list.add("skeleton", &skeleton);
    list.add("back_view", &back_view);
}

void player_frames::draw(engine::Canvas& canvas) const {
    const std::string& name = animation();
    art::FigureState st;
    st.pose = name.rfind("attack", 0) == 0 ? art::Pose::Attack : art::Pose::Walk;
    bool back = name.find("_up") != std::string::npos;
    st.facing = static_cast<art::Facing>(art_facing_of_view(back, flip_h));
    int count = std::max(1, frame_count());
    st.time_s = art::pose_duration(st.pose) * frame() / count;
    st.variant = suit;
    // the frame pictures sit off the player's centre; the figure keeps its feet there
    art::draw_figure(canvas, art::Figure::Player, {-position.x, -position.y}, st);
}

void player_frames::bind_properties(engine::PropertyList& list) {
    AnimatedSprite::bind_properties(list);
    list.add("resource", &resource);
}

void player_bq::draw(engine::Canvas& canvas) const {
    if (text.empty()) return;
    canvas.draw_circle({0, 0}, 17, engine::Color{1, 1, 1, 0.92f});
    canvas.draw_polygon({{-5, 13}, {5, 13}, {-2, 24}}, engine::Color{1, 1, 1, 0.92f});
    engine::TextStyle style;
    style.size_px = 24;
    style.bold = true;
    style.color = text == "!" ? engine::Color::rgb8(214, 64, 52) : engine::Color::rgb8(52, 60, 84);
    engine::Vec2 size = canvas.measure_text(text, style);
    canvas.draw_text({-size.x / 2, -size.y / 2}, text, style);
}

void player_bq::bind_properties(engine::PropertyList& list) {
    Node2D::bind_properties(list);
    list.add("text", &text);
}

void register_player_pose_kinds(engine::SceneRegistry& registry) {
    registry.register_kind("player_bones", [] { return std::make_unique<player_bones>(); });
    registry.register_kind("player_frames", [] { return std::make_unique<player_frames>(); });
    registry.register_kind("player_bq", [] { return std::make_unique<player_bq>(); });
}

// ---- the player's poses, bars, toasts and notices -------------------------

using engine::Value;
using engine::Vec2;

// ---- poses -------------------------------------------------------------------------

void Player::_choose_suit_sprite(int suit_id) {
    const auto* js = tree() ? tree()->singleton_as<JsonShuju>("JsonShuju") : nullptr;
    if (js && js->suit_data.has(suit_id)) {
        dragon_zheng = js->suit_data.get_text(suit_id, "dragon_zheng");
        dragon_bei = js->suit_data.get_text(suit_id, "dragon_bei");
        anim_2->resource = js->suit_data.get_text(suit_id, "attack_resource");
        anim_move->resource = js->suit_data.get_text(suit_id, "move_resource");
        bones_sprite->suit = anim_2->suit = anim_move->suit = suit_id;
    } else {
        engine::log_once(engine::LogLevel::Warning, "player:suit:" + std::to_string(suit_id),
                         "player: suit_data has no suit " + std::to_string(suit_id) +
                             "; the player keeps its animations");
    }
    // frame timings stand for the suit's pictures: the walk loops within one
    // step, the attack reaches its blow frame (7) a third of a second in
    auto frames = [](const std::string& res, const char* name, int count, double fps, bool loop,
                     engine::SpriteFrames& into) {
        auto& a = into.add_animation(name, fps, loop);
        for (int i = 0; i < count; ++i)
            a.add_frame(res + "/" + name + "_" + std::to_string(i) + ".png");
    };
    auto move = std::make_shared<engine::SpriteFrames>();
    frames(anim_move->resource, "move_down", 8, 20, true, *move);
    frames(anim_move->resource, "move_up", 8, 20, true, *move);
    anim_move->frames = move;
    auto attack = std::make_shared<engine::SpriteFrames>();
    frames(anim_2->resource, "attack_down", 12, 20, false, *attack);
    frames(anim_2->resource, "attack_up", 12, 20, false, *attack);
    anim_2->frames = attack;
}

void Player::daiji_animation(int d) {
    anim_2->stop();
    anim_2->set_visible(false);
    anim_move->stop();
    anim_move->set_visible(false);
    bones_sprite->set_visible(true);
    bool back = bones_sprite->back_view, mirror = bones_sprite->flip_h;
    switch (d) {
        case RIGHT:
            back = false, mirror = true;
            break;
        case LEFT:
            back = true, mirror = true;
            break;
        case UP:
            back = true, mirror = false;
            break;
        case DOWN:
            back = false, mirror = false;
            break;
        default:
            break;
    }
    bones_sprite->back_view = back;
    bones_sprite->flip_h = mirror;
    bones_sprite->skeleton = back ? dragon_bei : dragon_zheng;
    // called every frame while idle: never restart a running idle loop
    if (bones_sprite->current_animation() != "daiji" || !bones_sprite->is_playing())
        bones_sprite->play("daiji", true);
}

namespace {
// Where a frame-sprite pose stands for each facing: animation, mirror, offset
// from the player's centre. Facings without a row use the DOWN row.
struct FramePose {
    const char* name;
    bool mirror;
    Vec2 at;
};
struct FramePoses {
    FramePose down, right, up, left;
    const FramePose& of(int d) const {
        switch (d) {
            case Player::RIGHT:
                return right;
            case Player::UP:
                return up;
            case Player::LEFT:
                return left;
            default:
                return down;
        }
    }
};
constexpr FramePoses kWalk{{"move_down", false, {-8, -57}},
                           {"move_down", true, {5, -57}},
                           {"move_up", false, {12, -60}},
                           {"move_up", true, {-6.5, -60}}};
constexpr FramePoses kAttack{{"attack_down", false, {-35, -81.5}},
                             {"attack_down", true, {35, -81.5}},
                             {"attack_up", false, {11, -102}},
                             {"attack_up", true, {-12, -103}}};

void show_pose(engine::AnimatedSprite& sprite, const FramePose& pose) {
    sprite.flip_h = pose.mirror;
    sprite.position = pose.at;
    sprite.play(pose.name);
    sprite.set_visible(true);
}
}  // namespace

void Player::move_anim(int d) {
    bones_sprite->set_visible(false);
    anim_2->set_visible(false);
    show_pose(*anim_move, kWalk.of(d));
}

void Player::attack_pose(int d) {
    anim_move->set_visible(false);
    bones_sprite->set_visible(false);
    show_pose(*anim_2, kAttack.of(d));
}

void Player::attack_story(int d) {
    anim_2->set_frame(0);
    attack_pose(d);
}

void Player::_on_anim_2_finished(const std::string& /*name*/) {
    anim_2->set_frame(0);
    daiji_animation(fangxiang);
}

// ---- notices and sounds ---------------------------------------------------------

void Player::ui_tishi(int code) {
    auto* lv = level();
    if (!lv || lv->ui_tishi_on) return;  // one notice at a time; this one is dropped
    auto notice = instance_scene(*tree(), ui_tishi_scene);
    if (!notice) return;  // missing scene: logged by the registry, the flag stays clear
    lv->ui_tishi_on = true;
    notice->set_property("tishi_type", code);
    add_to_running_scene(*tree(), std::move(notice));
    _create_audio();  // a dropped notice stays silent too
}

void Player::play_sound(const std::string& stream, double volume_db) {
    if (!tree()) return;
    auto sound = instance_scene(*tree(), sound_scene);
    if (!sound) return;
    sound->set_property("stream", stream);
    sound->set_property("volume_db", volume_db);
    add_to_running_scene(*tree(), std::move(sound));
}

void Player::_create_audio() {
    play_sound("audio/UI/tishi_anxia.mp3", -15);
}

// ---- feedback on the body ---------------------------------------------------------

void Player::show_hurt(bool with_sound) {
    anim_player->stop();
    anim_player->play("shouji");
    if (with_sound) audio_shouji->play();
    anim_2->stop();
    anim_2->set_visible(false);
    anim_move->stop();
    anim_move->set_visible(false);
    bones_sprite->set_visible(true);
    bones_sprite->play("shougongji", false, 1.2);
}

void Player::_shouji() {
    show_hurt(true);
}

void Player::slide_bar(const char* what, const char* number_anim, engine::ProgressBar& bar,
                       engine::Label& text, std::shared_ptr<engine::Tween>& tween, int from, int to,
                       int max, double duration_s) {
    // a verbose run follows the displays, as it does the exchange counters
    engine::log_info(std::string("player: ") + what + ": " + std::to_string(to));
    obj_number_anim->stop();
    obj_number_anim->play(number_anim);
    // a blow past 0 or a heal past the maximum shows the edge, not the overshoot
    const int top = std::max(max, 0);
    from = std::clamp(from, 0, top);
    to = std::clamp(to, 0, top);
    bar.set_visible(true);
    bar.max_value = top;
    text.text = std::to_string(to) + "/" + std::to_string(top);
    if (tween) tween->kill();
    tween = engine::create_tween(this);
    tween->tween_property(&bar, "value", Value(static_cast<double>(to)), duration_s)
        .from(Value(static_cast<double>(from)))
        .set_trans(engine::Trans::Linear);
    std::shared_ptr<engine::Tween>* slot = &tween;
    tween->finished.connect(life(), [slot] { slot->reset(); });
}

void Player::shouji_anima() {
    if (PlayerShuju* ps = shuju()) {
        obj_number->text = "-" + std::to_string(lose_hp);
        slide_bar("shouji_anima", "diaoxue", *hp_bar, *hp_bar_text, hp_bar_tween_, ps->hp_bijiao,
                  ps->hp(), ps->max_hp(), 0.3);
    }
}

void Player::huifu_hpbar() {
    if (PlayerShuju* ps = shuju())
        slide_bar("huifu_hpbar", "huifu", *hp_bar, *hp_bar_text, hp_bar_tween_, ps->hp_bijiao,
                  ps->hp(), ps->max_hp(), 0.2);
}

void Player::huifu_mpbar() {
    if (PlayerShuju* ps = shuju())
        slide_bar("huifu_mpbar", "huifu", *mp_bar, *mp_bar_text, mp_bar_tween_, ps->mp_bijiao,
                  ps->mp(), ps->max_mp(), 0.2);
}

void Player::_ui_nuqi_progress(int value) {
    if (value < 1 || value > 3) return;
    for (int i = 0; i < 3; ++i) nuqi_pips[static_cast<std::size_t>(i)]->set_visible(i < value);
}

void Player::ui_item_tishi(int item_id, int count) {
    if (!tree()) return;
    const auto* js = tree()->singleton_as<JsonShuju>("JsonShuju");
    if (!js || !js->item_data.has(item_id))
        engine::log_once(engine::LogLevel::Warning, "player:toast:" + std::to_string(item_id),
                         "player: item_data has no item " + std::to_string(item_id) +
                             "; its toast shows no picture");
    add_item_toast(*ctl_item_tishi, js ? js->item_data.get_text(item_id, "icon") : "", count);
}

void Player::_level_up() {
    play_sound("audio/UI/level_book.mp3", 0);
    anim_level_up->set_visible(true);
    anim_level_up->set_frame(0);
    anim_level_up->play("default");
    ui_tishi(6);
}

void Player::_choose_shuling_shuju(int spirit_id) {
    PlayerShuju* ps = shuju();
    const auto* js = tree() ? tree()->singleton_as<JsonShuju>("JsonShuju") : nullptr;
    if (!ps || !js) return;
    if (!js->shuling_data.has(spirit_id)) {
        engine::log_once(engine::LogLevel::Warning, "player:shuling:" + std::to_string(spirit_id),
                         "player: shuling_data has no tree spirit " + std::to_string(spirit_id) +
                             "; its power does nothing");
        return;
    }
    if (js->shuling_data.get_int(spirit_id, "skill_type") != 1) return;
    const double share = js->shuling_data.get_real(spirit_id, "value_1");
    switch (js->shuling_data.get_int(spirit_id, "value_type")) {
        case 1:
            ps->set_mp(ps->mp() + static_cast<int>(std::floor(share * ps->max_mp())));
            break;
        case 2:
            ps->set_hp(ps->hp() + static_cast<int>(std::floor(share * ps->max_hp())));
            break;
        default:
            break;
    }
    if (auto fx = instance_scene(*tree(), heal_scene)) add_child(std::move(fx));
    play_sound("audio/buff/huifu.mp3", 0);
}

void Player::ui_tishi_chuxian(const std::string& texture_path, const std::string& text) {
    if (!tree()) return;
    auto popup = instance_scene(*tree(), popup_scene);
    if (!popup) return;
    popup->set_property("texturepath", Value(texture_path));
    popup->set_property("text", Value(text));
    if (auto* n2 = dynamic_cast<engine::Node2D*>(popup.get())) n2->position = {0, -160};
    add_child(std::move(popup));
}

}  // namespace game
