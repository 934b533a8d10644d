// SpriteFrames and AnimatedSprite: frame-by-frame animations (walk cycles, attack
// swings, effects), each frame a picture or a region of one picture.
//
// What a caller must know:
// - Every frame shows for 1 / fps seconds of scaled game time times `speed_scale`.
// - play(name) of the animation already playing continues it (calling it every
//   frame does not restart it); a different name, or one that has finished,
//   starts from frame 0.
// - A non-looping animation stops on its last frame once that frame has shown for
//   its time and then emits `animation_finished` with its name; a looping one
//   emits `animation_looped` each time it wraps and never finishes.
// - An unknown name (or no frames set) is logged once and reported finished at the
//   next frame, so a task that plays and waits is never stuck.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/signal.h"

namespace engine {

class SpriteFrames {
public:
    struct Frame {
        std::string path;  // picture under the data root
        Rect2 region;      // size 0: the whole picture
    };
    class Anim {
    public:
        std::vector<Frame> frames;
        double fps = 5.0;
        bool loop = true;
        Anim& add_frame(std::string path, Rect2 region = {});
    };

    // Adds (or replaces) an empty animation and returns it for building.
    Anim& add_animation(const std::string& name, double fps = 5.0, bool loop = true);
    // An animation cut from one sheet: `count` cells of frame_size_px, row by row,
    // `columns` to a row.
    Anim& add_sheet(const std::string& name, const std::string& path, Vec2 frame_size_px, int count,
                    int columns, double fps = 5.0, bool loop = true);
    void remove_animation(const std::string& name);
    bool has_animation(std::string_view name) const { return find(name) != nullptr; }
    const Anim* find(std::string_view name) const;
    std::vector<std::string> animation_names() const;

private:
    std::map<std::string, Anim, std::less<>> anims_;
};

class AnimatedSprite : public Node2D {
public:
    explicit AnimatedSprite(std::string name = "AnimatedSprite");
    std::string kind() const override { return "AnimatedSprite"; }

    std::shared_ptr<const SpriteFrames> frames;
    double speed_scale = 1.0;
    bool flip_h = false;
    bool flip_v = false;
    bool centered = true;  // the frame's centre sits on the node's origin
    Vec2 offset;           // flipping mirrors it with the picture

    // An empty name plays the current animation.
    void play(const std::string& name = {});
    // Stops on the current frame.
    void stop() { playing_ = false; }
    bool is_playing() const { return playing_; }
    // Switches without playing; a new name goes to frame 0.
    void set_animation(const std::string& name);
    const std::string& animation() const { return animation_; }
    void set_frame(int frame);  // clamped to the animation's frames
    int frame() const { return frame_; }
    int frame_count() const;

    Signal<> frame_changed;
    Signal<std::string> animation_finished;
    Signal<std::string> animation_looped;

    void process(double delta_s) override;
    void draw(Canvas& canvas) const override;
    void bind_properties(PropertyList& list) override;

private:
    const SpriteFrames::Anim* current() const;
    std::string label() const;

    std::string animation_ = "default";
    int frame_ = 0;
    double frame_time_s_ = 0.0;  // time the current frame has shown
    bool playing_ = false;
    bool ended_ = false;  // a non-looping animation has finished on its last frame
    std::vector<std::string> unknown_finished_;
};

}  // namespace engine
