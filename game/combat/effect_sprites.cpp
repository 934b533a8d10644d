/*
 * Plays three small effects and registers them so that scenes and maps can create them. The two
 * sprites free themselves when their animation finishes, so a creator need not remove them; the
 * ripple stays and is replayed by a timer task. Frame lists are built from a folder, a name and a
 * count.
 */
#include "game/combat/effect_sprites.h"

#include "engine/core/log.h"
#include "engine/core/scene_registry.h"
#include "engine/core/scene_tree.h"
#include "engine/render/canvas.h"

namespace game {

namespace {

// Files are numbered from 0: count 10 with the name "nengliup" gives nengliup_0.png to
// nengliup_9.png.
std::shared_ptr<engine::SpriteFrames> effect_frames(const std::string& dir, const char* name,
                                                    int count) {
    auto f = std::make_shared<engine::SpriteFrames>();
    auto& a = f->add_animation(name, 20, false);
    for (int i = 0; i < count; ++i)
        a.add_frame(dir + "/" + name + "_" + std::to_string(i) + ".png");
    return f;
}

}  // namespace

buff_nengliup::buff_nengliup() : AnimatedSprite("buff_nengliup") {
    // The frames go in before set_animation, which picks one of their animations by name. play()
    // is not called here: the creator starts this one.
    frames = effect_frames("sprite/effect/buff", "nengliup", 10);
    set_animation("nengliup");
    animation_finished.connect(life(), [this](const std::string&) { queue_free(); });
}

// Up is negative y. With 10 frames, frame 5 gives a lift of 30 * 5 / 10 = 15, so the tip is at y
// -85. The test on frame_count keeps an empty animation from dividing by zero.
void buff_nengliup::draw(engine::Canvas& canvas) const {
    // a rising arrow stands for the frames
    const double lift = frame_count() > 0 ? 30.0 * frame() / frame_count() : 0.0;
    canvas.draw_polygon({{0, -70 - lift}, {12, -50 - lift}, {-12, -50 - lift}},
                        engine::Color{1.0f, 0.55f, 0.2f, 0.85f});
}

eff_hp_huifu::eff_hp_huifu() : Node2D("eff_hp_huifu") {
    sprite = add_new_child<engine::AnimatedSprite>("sprite");
    sprite->frames = effect_frames("sprite/effect/huifu", "huifu", 12);
    sprite->set_animation("huifu");
    sprite->animation_finished.connect(life(), [this](const std::string&) { queue_free(); });
}

void eff_hp_huifu::ready() {
    sprite->play();
}

void eff_hp_huifu::draw(engine::Canvas& canvas) const {
    // a green glow stands for the frames
    canvas.draw_circle({0, -60}, 30, engine::Color{0.4f, 1.0f, 0.5f, 0.35f});
}

shuibowen::shuibowen() : AnimationPlayer("shuibowen") {
    add_animation("shuiwen", 1.0);
}

// The task starts here and not in the constructor because timer_s and one_shot can be set as
// properties only once the node exists.
void shuibowen::ready() {
    tasks.start(ripple(), "shuibowen.timer");
}

engine::Task<void> shuibowen::ripple() {
    if (timer_s <= 0.0) {
        engine::log_once(
            engine::LogLevel::Warning, "shuibowen:timer:" + name(),
            "level: ripple \"" + name() + "\": timer_s must be above 0; it stays still");
        co_return;
    }
    // The wait comes first, so the first ripple shows timer_s seconds after ready. one_shot is
    // read after each play, so setting it during a wait still lets that ripple play and then ends
    // the loop.
    do {
        co_await engine::wait_seconds(timer_s);
        play("shuiwen");
    } while (!one_shot);
}

void shuibowen::bind_properties(engine::PropertyList& list) {
    AnimationPlayer::bind_properties(list);
    list.add("timer_s", &timer_s);
    list.add("one_shot", &one_shot);
}

void register_effect_sprites(engine::SceneRegistry& registry) {
    registry.register_scene(buff_nengliup::scene_path,
                            [] { return std::make_unique<buff_nengliup>(); });
    registry.register_scene(eff_hp_huifu::scene_path,
                            [] { return std::make_unique<eff_hp_huifu>(); });
    registry.register_scene(shuibowen::scene_path, [] { return std::make_unique<shuibowen>(); });
    registry.register_kind(shuibowen::kind_name, [] { return std::make_unique<shuibowen>(); });
}

}  // namespace game
