/*
 * Builds a text panel and four picture panels in advance under one transparent root, then shows
 * one of them according to a table indexed by `tishi_type`. ready looks the entry up, picks the
 * panel and plays the short or long fade; the end of that animation leads to end, which clears the
 * level's flag and frees the notice. `tishi_type` is read once, in ready, so it must be set before
 * the notice enters the tree.
 */
#include "game/menus/dialogue/UI_tishi.h"

#include <array>

#include "engine/anim/animation_player.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "game/level/Guanqia_1.h"
#include "game/level/main_ui.h"
#include "game/menus/dialogue/dialogue_look.h"

namespace game {

namespace look = dialogue_look;
using engine::Rect2;
using engine::Vec2;

namespace {

// The position in the table is the notice number, so a row inserted in the middle renumbers all
// that follow. A row has either a text or a panel name, and the name must match a panel built in
// the constructor. Notice 0 is a short text; notice 5 shows Row_tishi with the long fade.
const std::array<UI_tishi::Entry, 24> kEntries = {{
    {"钥匙数量不足", nullptr, false},
    {"灵力不足，无法使用技能", nullptr, false},
    {"当前场景无法使用区域地图功能", nullptr, false},
    {"隐藏宝图对应区域的解谜已开启", nullptr, true},
    {"受蛇灵祭坛影响，所有蛇的朝向顺时针改变", nullptr, true},
    {nullptr, "Row_tishi", true},
    {"猎人手册的升级为一太带来了能力的提升", nullptr, true},
    {nullptr, "Small_map", true},
    {nullptr, "Archive_tishi", true},
    {"异世界不能使用养成功能", nullptr, false},
    {"请在树灵祭坛进行装备", nullptr, false},
    {"树灵功能尚未解锁", nullptr, false},
    {"未装备树灵", nullptr, false},
    {"使用次数已耗尽", nullptr, false},
    {"果实能力已恢复，可以找花织开启时光回溯", nullptr, false},
    {"时光回溯模式下，存档石不能使用", nullptr, false},
    {"本场景所有弓手石像机关全部失效", nullptr, true},
    {nullptr, "Quest_tishi", true},
    {"灵气不足无法升级", nullptr, false},
    {"卡牌等级已达上限", nullptr, false},
    {"该物品已售罄", nullptr, false},
    {"叶子不足购买失败", nullptr, false},
    {"DEMO版本暂无法使用此功能", nullptr, false},
    {"此树灵凹槽尚未解锁", nullptr, false},
}};

// Both rectangles are centred on (640, 162), so a picture panel takes the place of the text panel:
// 290 + 700 / 2 and 490 + 300 / 2 are both 640.
constexpr Rect2 kPanel{290, 120, 700, 84};
constexpr Rect2 kPicture{490, 96, 300, 132};

// A picture panel: glyphs in a row over a caption.
engine::Control* picture_panel(engine::Node& parent, const std::string& name,
                               std::initializer_list<const char*> glyphs,
                               const std::string& caption) {
    auto* p = look::panel(parent, name, kPicture);
    const double w = 56, gap = 16;
    // Centres the row. Three glyphs take 3 * 56 + 2 * 16 = 200 of the 300 px, so they start at x
    // 50, 122 and 194; a single glyph starts at 122. The list must hold at least one glyph,
    // because size() - 1 is unsigned.
    double x = (kPicture.size.x - glyphs.size() * w - (glyphs.size() - 1) * gap) / 2;
    for (const char* g : glyphs) {
        look::placed(p->add_new_child<HudIcon>(std::string("icon_") + g, g), {x, 18, w, w});
        x += w + gap;
    }
    if (!caption.empty())
        look::label(*p, "caption", caption, {0, 82, kPicture.size.x, 36}, 24,
                    engine::HAlign::Center);
    p->set_visible(false);
    return p;
}

void add_fade(engine::AnimationPlayer& player, const char* name, double length) {
    // The notice slides down 16 px while it fades in, both within 0.25 s, then rests and fades out
    // over the last 0.3 s. "play" is thus fully opaque from 0.25 to 1.7 s, "play_long" from 0.25
    // to 3.2 s.
    look::add_fade_move(player, name, "tishi_root", length, {0, -16}, {0, 0}, 0.25, 0.3, 0.25);
}

}  // namespace

const UI_tishi::Entry* UI_tishi::entry(int n) {
    // Tested before the cast, which would turn a negative number into a huge index.
    if (n < 0 || n >= static_cast<int>(kEntries.size())) return nullptr;
    return &kEntries[static_cast<std::size_t>(n)];
}

UI_tishi::UI_tishi() : CanvasLayer(kind_name) {
    layer = 110;  // above the HUD, the dialogue and its menus
    tishi_root = look::placed(add_new_child<engine::Control>("tishi_root"), {0, 0, 1280, 720});
    tishi_root->mouse_filter = engine::MouseFilter::Ignore;
    // Keeps everything invisible until an animation raises the alpha; a notice with a bad number
    // never gets that far.
    tishi_root->modulate.a = 0.0f;
    text_panel = look::panel(*tishi_root, "text_panel", kPanel);
    Text = look::label(*text_panel, "Text", "", {20, 0, kPanel.size.x - 40, kPanel.size.y}, 28,
                       engine::HAlign::Center);
    Row_tishi = picture_panel(*tishi_root, "Row_tishi", {"key_white", "key_red", "key_yellow"}, "");
    Small_map = picture_panel(*tishi_root, "Small_map", {"map_on"}, "小地图");
    Archive_tishi = picture_panel(*tishi_root, "Archive_tishi", {"star"}, "成就");
    Quest_tishi = picture_panel(*tishi_root, "Quest_tishi", {"menu"}, "任务");

    animation = add_new_child<engine::AnimationPlayer>("animation");
    add_fade(*animation, "play", play_s);
    add_fade(*animation, "play_long", play_long_s);
    animation->animation_finished.connect(
        life(), [this](const std::string& name) { _on_animation_animation_finished(name); });
}

void UI_tishi::bind_properties(engine::PropertyList& list) {
    CanvasLayer::bind_properties(list);
    list.add("tishi_type", &tishi_type);
}

void UI_tishi::ready() {
    const Entry* e = entry(tishi_type);
    if (!e) {
        // The number is part of the key, so different bad numbers are logged separately.
        engine::log_once(engine::LogLevel::Warning, "tishi:" + std::to_string(tishi_type),
                         "notice: tishi_type " + std::to_string(tishi_type) +
                             " is not a notice number (0 to 23); nothing is shown");
        end();
        return;
    }
    if (e->text) {
        Text->text = e->text;
    } else {
        // The text panel would otherwise lie empty across the picture panel, which covers the same
        // spot.
        text_panel->set_visible(false);
        if (auto* p = tishi_root->find_child(e->panel, false)) p->set_visible(true);
    }
    animation->play(e->long_play ? "play_long" : "play");
}

void UI_tishi::_on_animation_animation_finished(const std::string& name) {
    if (name == "play" || name == "play_long") end();
}

void UI_tishi::end() {
    if (tree()) {
        // Both ways out pass here, the finished animation and the bad number, so the flag is
        // cleared in either case. Without a running level there is no flag to clear.
        if (Guanqia_1* level = Guanqia_1::running(*tree())) level->ui_tishi_on = false;
    }
    queue_free();
}

}  // namespace game
