// plate_base: what the pressure plate and the timed plate share. Walked onto,
// never bumped (type 12, off the player's ray layer): the plate's area watches the
// mechanism detector (reveal) and the player's body (walk-on). It switches its own
// detection off while its appear animation plays and once pressed, so each
// trigger fires once per use; the walk-on sets the stop flag `movie` and the plate
// waits, frame by frame, for the player to lock itself at the end of its step.
// Started by: the level map (kinds jiguan_caita, jiguan_caita_time).
// Writes: `movie` of PlayerShuju; the kinds write what each says.
#pragma once

#include <string>
#include <vector>

#include "engine/anim/animation_player.h"
#include "engine/tilemap/tile_map.h"
#include "game/objects/object_model.h"

namespace game {

class Guanqia_1;
class Player;
class PlayerShuju;

class plate_base : public GridObject {
public:
    static constexpr double chuxian_s = 0.3;

    explicit plate_base(std::string name);

    int screen_id = 0;  // the plate's cells on the plate layer carry it (exported)
    engine::AnimationPlayer* animation = nullptr;  // "chuxian"
    bool shows_unpressed() const { return unpressed_shown_; }
    bool shows_pressed() const { return pressed_shown_; }
    bool watching() const { return watching_; }

    void ready() override;
    void process(double delta_s) override;
    void bind_properties(engine::PropertyList& list) override;
    void draw(engine::Canvas& canvas) const override;

protected:
    // The kind's walk-on and what it does once the player has locked itself.
    virtual void walk_on() = 0;
    virtual void player_locked(Player& player) = 0;

    // Detection of the reveal and walk-on triggers. Switching it back on with
    // the player already on the plate is no walk-on: the area would report the
    // body at once, and a player stepping off a timed plate as its floor goes
    // would press it again.
    void set_detection(bool on) { set_monitoring(on); }
    void arm();
    void show_pictures(bool unpressed, bool pressed);
    void start_watching();
    void play_tread_later(double delay_s);
    void set_icon(int index);
    // The cells of the plate layer that carry screen_id.
    std::vector<engine::Cell> plate_cells() const;
    Guanqia_1* level() const;
    PlayerShuju* shuju() const;
    std::string label() const;  // `level "Guanqia_3": plate "name"`, for messages

private:
    void _on_body_entered(engine::Node2D* body);
    bool player_on_cell() const;

    bool player_on_ = false;  // armed with the player on it, until it leaves
    bool unpressed_shown_ = false;
    bool pressed_shown_ = false;
    bool watching_ = false;
};

}  // namespace game
