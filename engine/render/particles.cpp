/*
 * Simulates particles on the CPU: process() ages and moves the living ones, drops the expired,
 * then emits new ones, and draw() paints what is left. Because emission comes last, a new particle
 * is first drawn at age 0 and at its birth position. emit_clock_s_ and emitted_ pace the emission,
 * while was_emitting_ lets process() notice that `emitting` was switched on from outside.
 */
#include "engine/render/particles.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/scene_tree.h"
#include "engine/render/canvas.h"

namespace engine {

void Particles2D::ready() {
    set_process(true);
    was_emitting_ = emitting;
}

void Particles2D::restart() {
    particles_.clear();
    emit_clock_s_ = 0.0;
    emitted_ = 0;
    emitting = true;
    // Already marked as emitting, so the next process() does not take this for a switch from
    // outside and reset a second time.
    was_emitting_ = true;
    finish_pending_ = false;
}

Random& Particles2D::rng() {
    // An emitter outside a tree has no looks stream and falls back on its own generator.
    return tree() ? tree()->looks_rng() : own_rng_;
}

void Particles2D::emit_one() {
    double spread = spread_deg * std::numbers::pi / 180.0;
    // y points down, so the default direction (0, -1) is -90 degrees; a spread of 45 then gives
    // angles from -135 to -45.
    double angle = std::atan2(direction.y, direction.x) + rng().range_real(-spread, spread);
    double speed = initial_velocity * (1.0 - velocity_random * rng().next_real());
    Particle p;
    if (emission_radius > 0.0) {
        double a = rng().range_real(0.0, 2.0 * std::numbers::pi);
        // The square root spreads births evenly over the disc; a plain random radius would crowd
        // the centre. A draw of 0.25 gives half the radius, which encloses a quarter of the area.
        double r = emission_radius * std::sqrt(rng().next_real());
        p.position = {std::cos(a) * r, std::sin(a) * r};
    }
    p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    // The floor keeps life_s above zero, since draw() divides by it.
    p.life_s = std::max(0.01, lifetime_s);
    particles_.push_back(p);
}

void Particles2D::process(double delta_s) {
    if (emitting && !was_emitting_) {  // switched on from outside: start a fresh burst
        emit_clock_s_ = 0.0;
        emitted_ = 0;
    }
    for (auto& p : particles_) {
        p.age_s += delta_s;
        p.velocity += gravity * delta_s;
        if (damping > 0.0) {
            double speed = p.velocity.length();
            // Damping stops a particle but never reverses it. At speed 100, damping 30 and a 0.1 s
            // step, the speed becomes 97 and the velocity is scaled by 0.97.
            double slower = std::max(0.0, speed - damping * delta_s);
            if (speed > 0.0) p.velocity = p.velocity * (slower / speed);
        }
        p.position += p.velocity * delta_s;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age_s >= p.life_s; });

    int count = std::max(0, amount);
    if (emitting && count > 0) {
        // With lifetime 1, amount 8 and explosiveness 0.5, births share a 0.5 s window, one every
        // 0.0625 s. Explosiveness 1 makes the interval 0, which the branches below treat as all at
        // once.
        double window = std::max(0.0, lifetime_s * (1.0 - std::clamp(explosiveness, 0.0, 1.0)));
        double interval = window / count;
        emit_clock_s_ += delta_s;
        if (one_shot) {
            // The 1 makes the first particle due immediately; at interval 0.0625 and clock 0.2, 1
            // + 3 = 4 are due.
            int due = interval <= 0.0 ? count : std::min(count, 1 + int(emit_clock_s_ / interval));
            for (; emitted_ < due; ++emitted_) emit_one();
            if (emitted_ >= count) {
                emitting = false;
                finish_pending_ = true;
            }
        } else if (interval <= 0.0) {
            while (int(particles_.size()) < count) emit_one();
        } else {
            while (emit_clock_s_ >= interval && int(particles_.size()) < count) {
                emit_one();
                emit_clock_s_ -= interval;
            }
            if (int(particles_.size()) == 0 && emitted_ == 0) {  // first frame: one at once
                emit_one();
                emitted_ = 1;
            }
            // Time spent at the full count must not pile up, or a burst would follow as soon as
            // places came free.
            emit_clock_s_ = std::min(emit_clock_s_, interval);
        }
    }
    was_emitting_ = emitting;
    if (finish_pending_ && particles_.empty()) {
        finish_pending_ = false;
        finished.emit();
    }
}

Color Particles2D::color_at(double t) const {
    if (color_ramp.empty()) return color;
    if (color_ramp.size() == 1) return color * color_ramp.front();
    double x = std::clamp(t, 0.0, 1.0) * double(color_ramp.size() - 1);
    // Capping i keeps i + 1 in range at t = 1. With three colours, t = 0.75 gives x = 1.5: halfway
    // between the second and third.
    std::size_t i = std::min(std::size_t(x), color_ramp.size() - 2);
    return color * lerp(color_ramp[i], color_ramp[i + 1], x - double(i));
}

void Particles2D::draw(Canvas& canvas) const {
    for (const auto& p : particles_) {
        double t = p.age_s / p.life_s;
        double r = scale_px * lerp(1.0, scale_end, t);
        if (r <= 0.0) continue;
        Color c = color_at(t);
        if (!texture.empty()) {
            canvas.draw_image(texture, {}, {p.position - Vec2{r, r}, {2 * r, 2 * r}}, c);
            continue;
        }
        Color halo = c;
        halo.a *= 0.35f;
        canvas.draw_circle(p.position, r * 1.6, halo);
        canvas.draw_circle(p.position, r, c);
    }
}

void Particles2D::bind_properties(PropertyList& list) {
    Node2D::bind_properties(list);
    list.add("amount", &amount);
    list.add("lifetime", &lifetime_s);
    list.add("one_shot", &one_shot);
    list.add("emitting", &emitting);
    list.add("explosiveness", &explosiveness);
    list.add("direction", &direction);
    list.add("spread", &spread_deg);
    list.add("initial_velocity", &initial_velocity);
    list.add("velocity_random", &velocity_random);
    list.add("gravity", &gravity);
    list.add("damping", &damping);
    list.add("emission_radius", &emission_radius);
    list.add("scale_amount", &scale_px);
    list.add("scale_end", &scale_end);
    list.add("color", &color);
    list.add("texture", &texture);
}

}  // namespace engine
