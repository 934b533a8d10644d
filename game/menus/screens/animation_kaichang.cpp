/*
 * Plays the opening as one animation built in code, then moves on to level 1. build() lays the
 * story lines over each other and gives each its own stretch of time. Both the end of the
 * animation and ui_cancel lead to hand_over(), where caozuo lets a single request through and is
 * raised again if UiLoading refuses.
 */
#include "game/menus/screens/animation_kaichang.h"

#include "engine/core/scene_tree.h"
#include "engine/render/canvas_layer.h"
#include "game/state/JsonShuju.h"
#include "game/state/UiLoading.h"
#include "game/ui/screen_kit.h"

namespace game {

using engine::Color;
using namespace screens;

namespace {
const char* const kLines[] = {
    "很久以前，森林深处住着一位年轻的猎人。",
    "一场大雾过后，他在林间醒来，什么也想不起来。",
    "只有一只白色的小狼，远远地望着他。",
    "去吧，沿着林间的小路，把失去的记忆找回来。",
};
// Taken from the array, so adding a line also extends the labels, the tracks and the total length.
constexpr int kLineCount = sizeof(kLines) / sizeof(kLines[0]);
}  // namespace

animation_kaichang::animation_kaichang() : Node2D(kind_name) {
    build();
}

double animation_kaichang::length_s() const {
    // Four lines of 3.5 s and a last half second make 14.5 s.
    return kLineCount * line_s + 0.5;
}

void animation_kaichang::build() {
    auto* layer = add_new_child<engine::CanvasLayer>("ui");
    layer->layer = 1;
    auto* root = backdrop(*layer, "night", Color{0.04f, 0.05f, 0.08f, 1});
    for (int i = 0; i < kLineCount; ++i) {
        auto* l =
            text(*root, "line_" + std::to_string(i + 1), kLines[i], {{140, 300}, {1000, 120}}, 34);
        // The lines share one place on the screen, so they start transparent and their alpha alone
        // decides which is seen.
        l->modulate.a = 0.0f;
    }
    auto* hint =
        text(*root, "hint", "按 Esc 跳过", {{1040, 668}, {220, 36}}, 18, engine::HAlign::Right);
    hint->style.color = Color{0.98f, 0.95f, 0.86f, 0.5f};

    animation = add_new_child<engine::AnimationPlayer>("animation");
    // Track paths are resolved from the ui layer, which is why they begin with "night".
    animation->root_node = "../ui";
    auto& a = animation->add_animation("kaichang", length_s());
    for (int i = 0; i < kLineCount; ++i) {
        // The second line starts at 3.5 s, is full from 4.3 to 6.2 s and is gone at 7.0 s, just as
        // the third begins.
        const double t0 = i * line_s;
        a.add_value_track("night/line_" + std::to_string(i + 1) + ":modulate:a")
            .add_key(t0, 0.0)
            .add_key(t0 + 0.8, 1.0)
            .add_key(t0 + line_s - 0.8, 1.0)
            .add_key(t0 + line_s, 0.0);
    }
    animation->animation_finished.connect(life(), [this](const std::string& name) {
        if (name == "kaichang") hand_over();
    });
    music = add_new_child<engine::MusicPlayer>("music");
    music->stream = music_stream;
}

void animation_kaichang::bind_properties(engine::PropertyList& list) {
    Node2D::bind_properties(list);
    list.add("id", &id);
    list.add("caozuo", &caozuo);
}

void animation_kaichang::ready() {
    set_process(true);
    music->play();
    animation->play("kaichang");
}

void animation_kaichang::process(double) {
    if (caozuo && tree() && just_pressed(*tree(), "ui_cancel")) hand_over();
}

void animation_kaichang::hand_over() {
    if (!caozuo || !tree()) return;
    // Lowered before the request, so a cancel and the animation's end cannot both start the level.
    caozuo = false;
    engine::SceneTree& t = *tree();
    if (auto* js = t.singleton_as<JsonShuju>("JsonShuju")) js->_load_from_json();
    auto* loading = t.singleton_as<UiLoading>("UiLoading");
    if (!loading || !loading->_chuxian(JsonShuju::level_path(1), {})) {
        // After the animation has ended, ui_cancel is the one way left to ask again.
        caozuo = true;  // refused (logged there): skipping may ask again
        return;
    }
    // Reached only when the change was accepted; a refusal leaves the music playing.
    music->stop();
}

}  // namespace game
