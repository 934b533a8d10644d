// Particles2D: simple CPU particles (sparks, dust, splashes). Randomness comes
// from the tree's looks stream, so effects never change a replay.
//
// What a caller must know:
// - Continuous emitters keep `amount` particles alive, a new one every
//   lifetime / amount seconds while `emitting`.
// - one_shot emits `amount` particles once (all at once with explosiveness 1),
//   then turns `emitting` off and fires `finished` when the last one dies.
// - restart() starts over; particles move in the emitter's local space.
#pragma once

#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/random.h"
#include "engine/core/signal.h"

namespace engine {

class Particles2D : public Node2D {
public:
    using Node2D::Node2D;
    std::string kind() const override { return "Particles2D"; }

    int amount = 8;
    double lifetime_s = 1.0;
    bool one_shot = false;
    bool emitting = true;
    double explosiveness = 0.0;  // 0 spread over the lifetime, 1 all at once
    Vec2 direction{0, -1};
    double spread_deg = 45.0;
    double initial_velocity = 100.0;
    double velocity_random = 0.0;  // 0..1, share of the speed that varies
    Vec2 gravity{0, 98};
    double damping = 0.0;  // speed lost per second
    double emission_radius = 0.0;
    double scale_px = 4.0;   // radius at birth
    double scale_end = 1.0;  // radius at death, as a share of scale_px
    Color color;
    std::vector<Color> color_ramp;  // evenly spaced over a particle's life
    std::string texture;            // drawn centred, or a soft dot when empty

    Signal<> finished;

    void restart();
    std::size_t alive_count() const { return particles_.size(); }

    void ready() override;
    void process(double delta_s) override;
    void draw(Canvas& canvas) const override;
    void bind_properties(PropertyList& list) override;

    struct Particle {
        Vec2 position, velocity;
        double age_s = 0.0, life_s = 1.0;
    };
    const std::vector<Particle>& particles() const { return particles_; }

private:
    void emit_one();
    Random& rng();
    Color color_at(double t) const;

    std::vector<Particle> particles_;
    double emit_clock_s_ = 0.0;
    int emitted_ = 0;  // one-shot: how many so far
    bool was_emitting_ = false;
    bool finish_pending_ = false;
    Random own_rng_;
};

}  // namespace engine
