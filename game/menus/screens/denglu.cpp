/*
 * Runs the title menu, where pointer buttons and keyboard entries lead to the same three actions:
 * new game, continue and exit. The constructor lays out the nodes and wires their signals; ready()
 * then starts the service, looks for a save and picks the first focus. The menu handlers test
 * caozuo before acting, and starting a game or leaving clears it. Both ways into a game end in
 * veil_then_change, which covers the screen, hands the scene to UiLoading and unlocks the menu
 * again if that is refused.
 */
#include "game/menus/screens/denglu.h"

#include <cmath>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/render/art_kit.h"
#include "engine/render/canvas.h"
#include "engine/render/canvas_layer.h"
#include "engine/render/prepared_art.h"
#include "game/menus/screens/denglu_tag.h"
#include "game/menus/screens/play_time_service.h"
#include "game/state/ArchiveShuju.h"
#include "game/state/JsonShuju.h"
#include "game/state/PlayerShuju.h"
#include "game/state/UiLoading.h"
#include "game/ui/screen_kit.h"

namespace game {

using engine::Color;
using engine::Vec2;
using namespace screens;

namespace {

// Night forest behind the menu: sky, moon, tree line and the hunter on his
// patch of floor. All but the hunter never changes, so it is kept as one
// picture; it paints its own opaque sky first and is laid down as painted.
constexpr const char* kBackdropKey = "title:backdrop";
const engine::Rect2 kBackdropBounds{{0, 0}, {1280, 720}};
const Vec2 kHunterCell{330, 520};

// Also runs on a worker through prepare_title_art, so it touches only its canvas and constants.
// The result is kept as a picture: anything that moved or followed screen state would freeze as
// first painted.
void paint_backdrop(engine::Canvas& c) {
    // The bands start 20 apart but are 21 tall, so each overlaps the next and no seam shows. The
    // last, i = 35, starts at 700 and has exactly the bottom colour.
    const Color top{0.07f, 0.12f, 0.18f, 1}, bottom{0.20f, 0.13f, 0.27f, 1};
    for (int i = 0; i < 36; ++i)
        c.draw_rect({{0, i * 20.0}, {1280, 21}}, engine::lerp(top, bottom, i / 35.0));
    c.draw_circle({1040, 150}, 92, Color{1.0f, 0.95f, 0.80f, 0.08f});
    c.draw_circle({1040, 150}, 58, Color{0.99f, 0.95f, 0.84f, 0.95f});
    c.draw_circle({1058, 138}, 50, Color{0.93f, 0.88f, 0.76f, 0.35f});
    const Color far{0.10f, 0.16f, 0.18f, 1}, near{0.05f, 0.08f, 0.09f, 1};
    for (int i = 0; i < 18; ++i) {
        // The sine varies the heights without a random source, so each painting gives the same
        // trees: h stays within 90 and 210, and i = 0 peaks at (-20, 410).
        const double x = i * 78.0 - 20, h = 150 + 60 * std::sin(i * 1.7);
        c.draw_polygon({{x, 560 - h}, {x + 60, 560}, {x - 60, 560}}, far);
    }
    c.draw_rect({{0, 560}, {1280, 160}}, far);
    for (int i = 0; i < 11; ++i) {
        const double x = i * 130.0 + 40, h = 200 + 70 * std::cos(i * 2.3);
        c.draw_polygon({{x, 720 - h}, {x + 80, 720}, {x - 80, 720}}, near);
    }
    // The nine tiles form a diamond: a step in gx moves 85 right and 42.5 down, a step in gy 85
    // left and 42.5 down. gx = 1, gy = -1 lands at (500, 520).
    for (int gx = -1; gx <= 1; ++gx)
        for (int gy = -1; gy <= 1; ++gy)
            engine::art::draw_tile(c, engine::art::Tile::Floor,
                                   kHunterCell + Vec2{85.0 * (gx - gy), 42.5 * (gx + gy)});
}

class title_backdrop : public engine::Control {
public:
    title_backdrop() : Control("title_backdrop") { mouse_filter = engine::MouseFilter::Ignore; }
    void draw_control(engine::Canvas& c) const override {
        c.draw_cached(kBackdropKey, kBackdropBounds, paint_backdrop, /*replaces=*/true);
        // Drawn over the picture as before, so it is kept the way shapes are.
        engine::art::FigureState idle;
        idle.facing = engine::art::Facing::Right;
        engine::art::draw_figure(c, engine::art::Figure::Player, kHunterCell + Vec2{0, 10}, idle);
    }
};

// The butterfly that marks the focused entry.
class hudie_mark : public engine::Node2D {
public:
    // denglu_tag looks this node up by the name icon_hudie; under another name it would stay where
    // build() put it.
    hudie_mark() : Node2D("icon_hudie") { set_process(true); }
    void process(double delta_s) override { t_ += delta_s; }
    void draw(engine::Canvas& c) const override {
        // The factor stays between 0.55 and 1.0, so a wing never closes fully; its outer tip moves
        // between 11 and 20 from the body. One beat takes pi / 5, about 0.63 s.
        const double flap = 0.55 + 0.45 * std::abs(std::sin(t_ * 5.0));
        const Color wing{0.55f, 0.80f, 1.0f, 0.95f}, inner{1.0f, 0.82f, 0.35f, 0.95f};
        for (int side : {-1, 1}) {
            const double s = side * flap;
            c.draw_polygon({{0, -2}, {s * 16, -16}, {s * 20, -4}, {s * 6, 2}}, wing);
            c.draw_polygon({{0, 2}, {s * 14, 4}, {s * 10, 15}, {s * 3, 8}}, wing);
            c.draw_polygon({{0, -1}, {s * 10, -10}, {s * 12, -4}}, inner);
        }
        c.draw_rect({{-1.5, -8}, {3, 18}}, Color{0.12f, 0.09f, 0.14f, 1});
    }

private:
    double t_ = 0;
};

engine::Button* menu_button(engine::Node& parent, const std::string& name, const std::string& s,
                            engine::Rect2 r, double press_scale) {
    auto* b = choice_button(parent, name, s, r, press_scale);
    for (auto* l : {&b->look_normal, &b->look_hover, &b->look_pressed, &b->look_disabled})
        l->panel.fill.a = l->panel.border.a = 0;  // the text alone; the entry draws the mark
    b->look_hover.font_color = kGold;
    b->font.size_px = 30;
    b->focus_mode = engine::FocusMode::None;  // keys go to the entries
    b->show_focus = false;
    return b;
}

}  // namespace

void prepare_title_art() {
    // Key, bounds and painter must match those in draw_control, or the picture prepared here is
    // not the one drawn there.
    engine::PreparedArt::shared().prepare(kBackdropKey, kBackdropBounds, paint_backdrop);
}

// The constructor alone builds the labels and buttons, so this title never enters a tree: ready()
// does not run, and no music or service starts.
std::vector<engine::FontLibrary::Line> title_first_lines() {
    // Read off a title built for the purpose, so the list follows the screen.
    denglu title;
    std::vector<engine::FontLibrary::Line> lines;
    // These paths repeat the node names given in build(). A path that finds no label is skipped
    // silently, so a rename there has to be made here too.
    for (const char* path : {"ui/title_backdrop/title", "ui/title_backdrop/subtitle"})
        if (auto* l = dynamic_cast<engine::Label*>(title.get_node(path)))
            lines.push_back({l->text, l->style});
    for (const engine::Button* b : {title.Btn_start, title.Btn_cundang, title.Btn_exit})
        lines.push_back({b->text, b->font});
    // Empty at first, but laid out: their font is opened and their line height measured.
    for (const engine::Label* l : {title.label_dddd, title.label_code})
        lines.push_back({l->text, l->style});
    return lines;
}

denglu::denglu() : Node2D(kind_name) {
    build();
}

void denglu::build() {
    auto* layer = add_new_child<engine::CanvasLayer>("ui");
    layer->layer = 1;
    auto* root = layer->add_new_child<title_backdrop>();
    root->size = {1280, 720};

    auto* title = text(*root, "title", "记忆", {{110, 90}, {520, 150}}, 120, engine::HAlign::Left);
    title->style.color = kGold;
    title->autowrap = false;
    auto* sub = text(*root, "subtitle", "森林深处，找回遗失的往事", {{118, 236}, {600, 44}}, 28,
                     engine::HAlign::Left);
    sub->autowrap = false;
    title_anim = add_new_child<engine::AnimationPlayer>("title_anim");
    // Track paths start from the sibling layer "ui". The keys at 0 and 3.0 hold the same alpha, so
    // a repeat joins without a jump.
    title_anim->root_node = "../ui";
    auto& glow = title_anim->add_animation("1111", 3.0, true);
    glow.add_value_track("title_backdrop/title:modulate:a")
        .add_key(0, 1.0)
        .add_key(1.5, 0.7)
        .add_key(3.0, 1.0);

    card(*root, "menu_backing", {{1010, 440}, {250, 220}}, Color{0.08f, 0.06f, 0.12f, 0.55f});
    // Index i in these five lists describes one menu entry and is also the tag's id, so they must
    // keep the same order.
    const char* names[] = {"新的旅程", "继续旅程", "离开"};
    engine::Button** buttons[] = {&Btn_start, &Btn_cundang, &Btn_exit};
    denglu_tag** tags[] = {&tag_start, &tag_cundang, &tag_exit};
    const char* button_names[] = {"Btn_start", "Btn_cundang", "Btn_exit"};
    const char* tag_names[] = {"tag_start", "tag_cundang", "tag_exit"};
    for (int i = 0; i < 3; ++i) {
        // Rows start at y = 454, 524 and 594. The step of 70 matches denglu_tag::hudie_step, which
        // puts the butterfly at 480, 550 and 620, the middle of each 52-high row; change both
        // together.
        const engine::Rect2 r{{1070, 454.0 + 70 * i}, {170, 52}};
        *buttons[i] = menu_button(*root, button_names[i], names[i], r, i == 0 ? 0.95 : 0.9);
        auto* tag = root->add_new_child<denglu_tag>(tag_names[i], i);
        tag->position = r.position;
        tag->size = r.size;
        *tags[i] = tag;
    }
    icon_hudie = root->add_new_child<hudie_mark>();
    icon_hudie->position = denglu_tag::hudie_position(0);

    Tishi_oldgame = card(*root, "Tishi_oldgame", {{390, 230}, {500, 260}});
    text(*Tishi_oldgame, "prompt_title", "开始新的旅程", {{0, 22}, {500, 40}}, 30)->style.color =
        kGold;
    text(*Tishi_oldgame, "prompt_text", "已有的存档将被覆盖，确定吗？", {{30, 72}, {440, 60}}, 26);
    btn_yes = choice_button(*Tishi_oldgame, "btn_yes", "确定", {{60, 170}, {170, 58}});
    btn_no = choice_button(*Tishi_oldgame, "btn_no", "取消", {{270, 170}, {170, 58}});
    Tishi_oldgame->set_visible(false);
    set_focusable(btn_yes, false);
    set_focusable(btn_no, false);

    // As the save dialog shows a failed save: a card of its own that the player
    // closes, back on the menu with the old save untouched.
    Tishi_failed = card(*root, "Tishi_failed", {{390, 230}, {500, 260}});
    auto* failed = text(*Tishi_failed, "failed_text", "旧存档无法删除，新的旅程没有开始",
                        {{30, 40}, {440, 100}}, 26);
    failed->style.color = kRose;
    btn_failed = choice_button(*Tishi_failed, "btn_failed", "确定", {{165, 170}, {170, 58}});
    Tishi_failed->set_visible(false);
    set_focusable(btn_failed, false);

    label_dddd = text(*root, "label_dddd", "", {{16, 680}, {200, 30}}, 18, engine::HAlign::Left);
    label_code = text(*root, "label_code", "", {{220, 680}, {300, 30}}, 18, engine::HAlign::Left);

    Start_zhezhao = backdrop(*root, "Start_zhezhao", Color{0, 0, 0, 1});
    Start_zhezhao->set_visible(false);  // shown only while the service decides
    zhezhao = backdrop(*root, "zhezhao", Color{0, 0, 0, 1});
    // At rest the veil is transparent and ignores the pointer, or this full-screen rectangle would
    // swallow the menu's presses. veil_then_change switches it to Stop before the fade.
    zhezhao->modulate.a = 0.0f;
    zhezhao->mouse_filter = engine::MouseFilter::Ignore;
    zhezhao_anim = root->add_new_child<engine::AnimationPlayer>("zhezhao_anim");
    add_fade(*zhezhao_anim, "chuxian", "zhezhao", 0.5, 0.0, 1.0);

    music = add_new_child<engine::MusicPlayer>("music");
    music->stream = music_stream;

    Btn_start->pressed.connect(life(), [this] { _on_Btn_start_pressed(); });
    Btn_cundang->pressed.connect(life(), [this] { _on_Btn_cundang_pressed(); });
    Btn_exit->pressed.connect(life(), [this] { _on_Btn_exit_pressed(); });
    tag_start->confirmed.connect(life(), [this] { _on_tag_start_confirmed(); });
    tag_cundang->confirmed.connect(life(), [this] { _on_tag_cundang_confirmed(); });
    tag_exit->confirmed.connect(life(), [this] { _on_tag_exit_confirmed(); });
    btn_yes->pressed.connect(life(), [this] { _on_btn_yes_pressed(); });
    btn_no->pressed.connect(life(), [this] { _on_btn_no_pressed(); });
    btn_failed->pressed.connect(life(), [this] { _on_btn_failed_pressed(); });
}

void denglu::bind_properties(engine::PropertyList& list) {
    Node2D::bind_properties(list);
    list.add("id", &id);
    list.add("caozuo", &caozuo);
    list.add("cundang_armed", &cundang_armed);
}

void denglu::ready() {
    start_service();
    auto* js = tree()->singleton_as<JsonShuju>("JsonShuju");
    const bool has_save = js && js->save_file_usable();
    // The answer is kept twice because the two roads check different things: the button its
    // disabled flag, the entry cundang_armed. Without JsonShuju both count as no save.
    Btn_cundang->disabled = !has_save;
    cundang_armed = has_save;
    music->play();
    (has_save ? tag_cundang : tag_start)->grab_focus();
    tasks.start(title_timer(), "denglu title");
}

engine::Task<void> denglu::title_timer() {
    co_await engine::wait_seconds(1.0);
    title_anim->play("1111");
}

void denglu::start_service() {
    PlayTimeService* service = PlayTimeService::find(*tree());
    if (!service) return;
    Start_zhezhao->set_visible(true);
    // Both signals are connected before start(), so an answer given during that call is not
    // missed. Only passed lifts Start_zhezhao; after a code it stays up.
    service->passed.connect(life(), [this] { Start_zhezhao->set_visible(false); });
    service->code.connect(life(), [this](int code) {
        label_dddd->text = "dddd";
        label_code->text = "code" + std::to_string(code);
        if (code == 2005 && tree()) quit_game(*tree());
    });
    service->start(PlayTimeService::app_id);
}

// ---- the menu ----------------------------------------------------------------------

void denglu::_on_Btn_start_pressed() {
    if (!caozuo) return;
    caozuo = false;
    choice_sound(*tree());
    // The file is checked again at the press, while continue relies on what ready() found.
    auto* js = tree()->singleton_as<JsonShuju>("JsonShuju");
    if (js && js->save_file_usable())
        show_prompt(false);  // the menu stays locked while the prompt is up
    else
        new_game();
}

// Works like the button, but the prompt opens with btn_no focused so that the keys can answer it.
void denglu::_on_tag_start_confirmed() {
    if (!caozuo) return;
    caozuo = false;
    choice_sound(*tree());
    auto* js = tree()->singleton_as<JsonShuju>("JsonShuju");
    if (js && js->save_file_usable()) {
        show_prompt(true);
        caozuo = true;
    } else {
        new_game();
    }
}

void denglu::_on_Btn_cundang_pressed() {
    if (!caozuo || Btn_cundang->disabled) return;
    continue_game();
}

// Without a save this entry can still hold focus, so cundang_armed is what makes confirm do
// nothing then.
void denglu::_on_tag_cundang_confirmed() {
    if (!caozuo || !cundang_armed) return;
    continue_game();
}

void denglu::_on_Btn_exit_pressed() {
    if (caozuo) exit_game();
}

void denglu::_on_tag_exit_confirmed() {
    if (caozuo) exit_game();
}

// Off also drops the current focus, which folds the entry's mark through focus_changed. On gives
// focus to no entry, so callers follow it with tag_start->grab_focus().
void denglu::menu_focusable(bool on) {
    for (denglu_tag* t : {tag_start, tag_cundang, tag_exit}) {
        t->focus_mode = on ? engine::FocusMode::All : engine::FocusMode::None;
        if (!on) t->release_focus();
    }
}

// Moves the focus from the entries to the two answers. prompt_answered_ and btn_no are reset
// because an earlier yes leaves the one set and the other disabled.
void denglu::show_prompt(bool from_keyboard) {
    prompt_answered_ = false;
    Tishi_oldgame->set_visible(true);
    btn_no->disabled = false;
    menu_focusable(false);
    set_focusable(btn_yes, true);
    set_focusable(btn_no, true);
    // Overwriting is the step to think twice about: the keys start on no.
    if (from_keyboard) btn_no->grab_focus();
}

void denglu::_on_btn_yes_pressed() {
    // The first answer wins: after a yes, a second yes returns here and a late no returns at the
    // same test in its own handler.
    if (!Tishi_oldgame->visible() || prompt_answered_) return;
    prompt_answered_ = true;
    // The keyboard road sets caozuo back to true once the prompt is up, so it is cleared again
    // before new_game.
    caozuo = false;
    btn_no->disabled = true;
    if (auto* js = tree()->singleton_as<JsonShuju>("JsonShuju")) {
        // Deletion comes before the ArchiveShuju changes, so a failure leaves those untouched.
        // caozuo stays false behind the failure card until btn_failed closes it.
        if (!js->delete_save_file().ok()) {
            // The old save would come back in the opening's re-read: stay here.
            engine::log_warning("title: the old save could not be removed; new game not started");
            Tishi_oldgame->set_visible(false);
            set_focusable(btn_yes, false);
            set_focusable(btn_no, false);
            Tishi_failed->set_visible(true);
            set_focusable(btn_failed, true);
            btn_failed->grab_focus();
            return;
        }
    }
    if (auto* archive = tree()->singleton_as<ArchiveShuju>("ArchiveShuju")) {
        for (bool* f : {&archive->type_1_tishi, &archive->type_2_tishi, &archive->type_3_tishi,
                        &archive->type_4_tishi, &archive->type_5_tishi, &archive->type_6_tishi,
                        &archive->type_7_tishi, &archive->type_8_tishi, &archive->type_9_tishi})
            *f = true;
        archive->ui_tishi.fill(0);
    }
    new_game();
}

// Undoes what the yes handler set: the answered mark, the disabled btn_no and the menu lock. The
// entries become focusable before tag_start grabs the focus.
void denglu::_on_btn_failed_pressed() {
    if (!Tishi_failed->visible()) return;
    Tishi_failed->set_visible(false);
    set_focusable(btn_failed, false);
    prompt_answered_ = false;
    btn_no->disabled = false;
    caozuo = true;
    menu_focusable(true);
    tag_start->grab_focus();
}

void denglu::_on_btn_no_pressed() {
    if (!Tishi_oldgame->visible() || prompt_answered_) return;
    Tishi_oldgame->set_visible(false);
    caozuo = true;
    set_focusable(btn_yes, false);
    set_focusable(btn_no, false);
    menu_focusable(true);
    tag_start->grab_focus();
}

// Callers must have cleared caozuo; unlike continue_game, this does not do it. The last argument,
// true, leaves PlayerShuju's own caozuo as it is.
void denglu::new_game() {
    music->stop();
    tasks.start(veil_then_change(opening_scene, {}, true), "denglu new game");
}

void denglu::continue_game() {
    caozuo = false;
    auto* js = tree()->singleton_as<JsonShuju>("JsonShuju");
    // Level 1 and a default position stand unless saved_level_start() gives a place. Only then is
    // start_zuobiao_from written, naming the save field the position came from.
    std::string path = JsonShuju::level_path(1);
    Vec2 zuobiao;
    if (auto start = js ? js->saved_level_start() : std::nullopt) {
        path = start->path;
        zuobiao = start->zuobiao;
        if (auto* ps = tree()->singleton_as<PlayerShuju>("PlayerShuju"))
            ps->start_zuobiao_from =
                std::string(JsonShuju::save_file) + ": field \"saveload_zuobiao\"";
    }
    choice_sound(*tree());
    tasks.start(veil_then_change(path, zuobiao, false), "denglu continue");
}

void denglu::exit_game() {
    caozuo = false;
    choice_sound(*tree());
    quit_game(*tree());
}

// path is taken by value because the coroutine outlives its caller: continue_game returns while
// the fade still runs, and a reference to its local string would dangle.
engine::Task<void> denglu::veil_then_change(std::string path, Vec2 zuobiao, bool keep_caozuo) {
    zhezhao->mouse_filter = engine::MouseFilter::Stop;  // a second press lands on the veil
    menu_focusable(false);
    set_focusable(btn_yes, false);
    set_focusable(btn_no, false);
    co_await zhezhao_anim->play_and_wait("chuxian");
    engine::SceneTree& t = *tree();
    auto* loading = t.singleton_as<UiLoading>("UiLoading");
    // A missing UiLoading counts as a refusal. The veil comes off before the pointer, caozuo and
    // the entries are given back, so no new choice starts halfway.
    if (!loading || !loading->_chuxian(path, zuobiao)) {
        // refused (logged there): the title comes back so the player can choose again
        co_await zhezhao_anim->play_and_wait("chuxian", -1.0, true);
        zhezhao->mouse_filter = engine::MouseFilter::Ignore;
        caozuo = true;
        menu_focusable(true);
        tag_start->grab_focus();
        // continue_game leaves the music running, so the check keeps it from restarting.
        if (!music->is_playing()) music->play();  // new game stopped it
        co_return;
    }
    // Reached only when the load was accepted, so a refusal leaves these three fields alone. The
    // title itself stays locked under the veil.
    if (auto* ps = t.singleton_as<PlayerShuju>("PlayerShuju")) {
        if (!keep_caozuo) ps->caozuo = false;
        ps->movie = false;
        ps->tansuolv = 0;
    }
}

}  // namespace game
