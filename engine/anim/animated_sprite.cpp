/*
 * Plays named frame animations on a 2D node. A shared frame set maps each name to image paths,
 * regions and a speed, while the sprite keeps only the current name, frame index, elapsed time and
 * the playing and ended flags. play() and the setters change that state, process() turns elapsed
 * time into frame steps and signals, and draw() paints the frame the index points at. Signal
 * handlers may call back into the sprite, so state is settled before the finishing signal goes out
 * and checked again after each step.
 */
#include "engine/anim/animated_sprite.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/render/canvas.h"

namespace engine {

namespace {
constexpr double kEps = 1e-9;  // frame times are sums of 1/60 s steps
}  // namespace

// ---- SpriteFrames ----------------------------------------------------------

SpriteFrames::Anim& SpriteFrames::Anim::add_frame(std::string path, Rect2 region) {
    frames.push_back({std::move(path), region});
    return *this;
}

SpriteFrames::Anim& SpriteFrames::add_animation(const std::string& name, double fps, bool loop) {
    // Adding a name that already exists starts it afresh: its old frames are dropped.
    Anim& a = anims_[name];
    a = Anim{};
    a.fps = fps;
    a.loop = loop;
    return a;
}

SpriteFrames::Anim& SpriteFrames::add_sheet(const std::string& name, const std::string& path,
                                            Vec2 frame_size_px, int count, int columns, double fps,
                                            bool loop) {
    Anim& a = add_animation(name, fps, loop);
    // At least one column, since the loop divides by it. With 4 columns and 32x48 frames, i = 5 is
    // column 1, row 1, so its region starts at (32, 48).
    columns = std::max(1, columns);
    for (int i = 0; i < count; ++i) {
        Vec2 at{(i % columns) * frame_size_px.x, (i / columns) * frame_size_px.y};
        a.add_frame(path, Rect2(at, frame_size_px));
    }
    return a;
}

void SpriteFrames::remove_animation(const std::string& name) {
    anims_.erase(name);
}

// Null for an unknown name. The pointer refers into the map, so it lasts no longer than the entry.
const SpriteFrames::Anim* SpriteFrames::find(std::string_view name) const {
    auto it = anims_.find(name);
    return it == anims_.end() ? nullptr : &it->second;
}

std::vector<std::string> SpriteFrames::animation_names() const {
    std::vector<std::string> out;
    for (const auto& [name, a] : anims_) out.push_back(name);
    return out;
}

// ---- AnimatedSprite --------------------------------------------------------

AnimatedSprite::AnimatedSprite(std::string name) : Node2D(std::move(name)) {
    set_process(true);
}

std::string AnimatedSprite::label() const {
    return is_inside_tree() ? path() : name();
}

const SpriteFrames::Anim* AnimatedSprite::current() const {
    return frames ? frames->find(animation_) : nullptr;
}

int AnimatedSprite::frame_count() const {
    const auto* a = current();
    return a ? static_cast<int>(a->frames.size()) : 0;
}

void AnimatedSprite::play(const std::string& name) {
    const std::string want = name.empty() ? animation_ : name;
    const SpriteFrames::Anim* a = frames ? frames->find(want) : nullptr;
    if (!a || a->frames.empty()) {
        log_once(
            LogLevel::Warning, "sprite-anim:" + label() + ":" + want,
            "animated sprite \"" + label() + "\": " +
                (a ? "animation \"" + want + "\" has no frames" : "no animation \"" + want + "\"") +
                "; reported finished at once");
        set_animation(want);
        playing_ = false;
        // Queued for the next process() rather than emitted here, so a caller that connects to
        // animation_finished just after play() still hears it.
        unknown_finished_.push_back(want);
        return;
    }
    // Playing the current animation again resumes it where it stands; only one that ran to its end
    // restarts at frame 0.
    if (want != animation_) {
        set_animation(want);
    } else if (ended_) {
        frame_ = 0;
        frame_time_s_ = 0.0;
        frame_changed.emit();
    }
    ended_ = false;
    playing_ = true;
}

void AnimatedSprite::set_animation(const std::string& name) {
    // The name is not checked here, and playing_ is left alone, so a running sprite carries
    // straight on with the new animation.
    if (name == animation_) return;
    animation_ = name;
    frame_ = 0;
    frame_time_s_ = 0.0;
    ended_ = false;
    frame_changed.emit();
}

void AnimatedSprite::set_frame(int frame) {
    int n = frame_count();
    int f = n > 0 ? std::clamp(frame, 0, n - 1) : 0;
    // Even when the index stays the same, the frame gets its full duration again.
    frame_time_s_ = 0.0;
    ended_ = false;
    if (f == frame_) return;
    frame_ = f;
    frame_changed.emit();
}

void AnimatedSprite::process(double delta_s) {
    if (!unknown_finished_.empty()) {
        // Moved out first, so a handler that plays another missing animation queues it for the
        // next call instead of growing the list being walked.
        auto names = std::move(unknown_finished_);
        unknown_finished_.clear();
        for (const auto& n : names) animation_finished.emit(n);
    }
    if (!playing_) return;
    auto keep = frames;  // a handler may swap the frames; `a` stays valid meanwhile
    const SpriteFrames::Anim* a = current();
    if (!a || a->frames.empty()) {
        playing_ = false;
        return;
    }
    // A zero or negative speed holds the frame while playing_ stays true, and keeps the division
    // below valid.
    if (a->fps <= 0.0 || speed_scale <= 0.0) return;
    const double frame_s = 1.0 / a->fps;
    frame_time_s_ += delta_s * speed_scale;
    // One long step can pass several frames: at 10 fps, 0.25 s advances two and leaves 0.05 s
    // over. The tolerance can push the remainder just below zero, hence the clamp.
    while (frame_time_s_ + kEps >= frame_s) {
        frame_time_s_ = std::max(0.0, frame_time_s_ - frame_s);
        const int n = static_cast<int>(a->frames.size());
        if (frame_ + 1 < n) {
            ++frame_;
            frame_changed.emit();
        } else if (a->loop) {
            frame_ = 0;
            frame_changed.emit();
            // The frame_changed handler may have stopped or switched the animation, in which case
            // no loop is reported.
            if (playing_ && current() == a) {
                const std::string looped = animation_;
                animation_looped.emit(looped);
            }
        } else {
            frame_ = n - 1;
            frame_time_s_ = 0.0;
            playing_ = false;
            // Set before the signal, so a handler that plays the same name again restarts it from
            // frame 0.
            ended_ = true;
            const std::string ended_name = animation_;  // a receiver may play another
            animation_finished.emit(ended_name);
            return;
        }
        if (!playing_ || current() != a) return;  // a handler stopped or switched it
    }
}

void AnimatedSprite::draw(Canvas& canvas) const {
    const SpriteFrames::Anim* a = current();
    if (!a || a->frames.empty()) return;
    const SpriteFrames::Frame& f =
        a->frames[std::clamp<std::size_t>(frame_, 0, a->frames.size() - 1)];
    // A region without a positive size stands for the whole image.
    Vec2 size = (f.region.size.x > 0.0 && f.region.size.y > 0.0) ? f.region.size
                                                                 : canvas.image_size(f.path);
    // For a 40x60 frame, centred with offset (10, 0), x runs from -10 to 30; flipped horizontally
    // it runs from -30 to 10.
    Vec2 at = offset;
    if (centered) at -= size * 0.5;
    // Mirror about the origin so a flipped figure stays on its spot.
    if (flip_h) at.x = -(at.x + size.x);
    if (flip_v) at.y = -(at.y + size.y);
    canvas.draw_image(f.path, f.region, Rect2(at, size), Color{}, flip_h, flip_v);
}

void AnimatedSprite::bind_properties(PropertyList& list) {
    Node2D::bind_properties(list);
    list.add(
        "animation", [this] { return Value(animation_); },
        [this](const Value& v) {
            if (!v.is_string()) return false;
            // Setting the animation resets the frame to 0, so a frame value must be applied after
            // it to last.
            set_animation(v.as_string());
            return true;
        });
    list.add(
        "frame", [this] { return Value(frame_); },
        [this](const Value& v) {
            if (!v.is_number()) return false;
            set_frame(static_cast<int>(v.as_int()));
            return true;
        });
    list.add(
        "playing", [this] { return Value(playing_); },
        [this](const Value& v) {
            if (!v.is_bool()) return false;
            if (v.as_bool())
                play();
            else
                stop();
            return true;
        });
    list.add("speed_scale", &speed_scale);
    list.add("flip_h", &flip_h);
    list.add("flip_v", &flip_v);
    list.add("centered", &centered);
    list.add("offset", &offset);
}

}  // namespace engine
