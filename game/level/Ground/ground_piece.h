// ground_piece: what every built floor piece shares. The level driver (or a plate,
// a skill target, the restore) sets `chushi`, `end_position` and the kind's values
// before the piece enters the scene; at start-up the piece rises into place.
// Started by: the floor kinds (Normal_ground, Ground_Redblue, Ground_duchi,
// Ground_move, Ground_oneway, Ground_ice). Writes: nothing of its own.
//
// What a caller must know:
// - chushi 1: the piece starts at end_position + weiyi and a property tween moves it
//   to end_position (linear, easing in) over a time drawn from the kind's range
//   with the game-rules random stream, so replays rise alike. chushi 0 (restored
//   pieces): it stands at end_position at once.
// - Area pieces do not watch for overlaps while they rise; placed at once they
//   watch at once.
// - A piece put in a level map by hand (never given end_position) stands on the
//   top corner of the cell that holds it.
// - Pieces draw their picture when the file is there, else the art-kit tile of
//   their kind, so a level without pictures is still readable.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/anim/tween.h"
#include "engine/core/math.h"
#include "engine/core/node.h"
#include "engine/physics/area.h"
#include "engine/render/art_kit.h"

namespace engine {
class Canvas;
class CollisionShape2D;
class SceneTree;
}  // namespace engine

namespace game {

class Guanqia_1;
class Player;
class PlayerShuju;

// The rise time of one kind, drawn evenly from [min_s, max_s].
struct RiseRange {
    double min_s;
    double max_s;
};

// Cell geometry of a piece: its origin is the cell's top corner, the cell's centre
// (where the player stands) is this far below it.
inline constexpr double kPieceCentreY = 42.5;

// What a builder sets on a floor piece before it enters the scene, reached
// without the property names: a step onto new ground builds several pieces, and
// a piece nobody asks for by name never needs its property list.
class BuiltPiece {
public:
    virtual ~BuiltPiece() = default;
    // As setting "chushi" and "end_position".
    virtual void place(int chushi, engine::Vec2 end_position) = 0;
    // The "pianyi_position".
    virtual engine::Vec2 offset() const = 0;
};

// The members every built piece has, with their property names.
template <class Base>
class GroundPiece : public Base, public BuiltPiece {
public:
    using Base::Base;

    engine::Vec2 pianyi_position;   // offset from the cell's map position (exported)
    engine::Vec2 end_position;      // where the piece stands
    int chushi = 0;                 // 1 rises into place, 0 placed at once
    engine::Vec2 weiyi{0.0, 80.0};  // start of a rise, relative to end_position

    void bind_properties(engine::PropertyList& list) override {
        Base::bind_properties(list);
        list.add("pianyi_position", &pianyi_position);
        list.add(
            "end_position", [this] { return engine::Value(end_position); },
            [this](const engine::Value& v) {
                if (!v.is_vec2()) return false;
                end_position = v.as_vec2();
                end_given_ = true;
                return true;
            });
        list.add("chushi", &chushi);
        list.add("weiyi", &weiyi);
    }

    void place(int chushi_now, engine::Vec2 end) override {
        chushi = chushi_now;
        end_position = end;
        end_given_ = true;
    }
    engine::Vec2 offset() const override { return pianyi_position; }

    // The running rise, or null when there is none.
    const std::shared_ptr<engine::Tween>& rise_tween() const { return rise_; }

protected:
    // Puts the piece in place (see above); `in_place` runs once it stands there.
    void rise(RiseRange range, std::function<void()> in_place = {});

    bool end_given_ = false;
    std::shared_ptr<engine::Tween> rise_;
};

// The rise of any piece; `area` is the piece itself for area pieces, else null.
std::shared_ptr<engine::Tween> start_rise(engine::Node2D& piece, int chushi,
                                          engine::Vec2& end_position, bool end_given,
                                          engine::Vec2 weiyi, RiseRange range, engine::Area2D* area,
                                          std::function<void()> in_place);

template <class Base>
void GroundPiece<Base>::rise(RiseRange range, std::function<void()> in_place) {
    engine::Area2D* area = nullptr;
    if constexpr (std::is_base_of_v<engine::Area2D, Base>) area = this;
    rise_ = start_rise(*this, chushi, end_position, end_given_, weiyi, range, area,
                       std::move(in_place));
}

// ---- shared bits of the floor kinds ---------------------------------------------

// Moves a piece placed by hand onto the top corner of the cell that holds it (in
// the running level); returns its position. Outside a level it stays put.
engine::Vec2 snap_to_cell_corner(engine::Node2D& piece);

// The area shape of a walk-on or bumped floor: a diamond a little inside the cell,
// centred on the cell's centre (below the piece's origin).
engine::CollisionShape2D* add_cell_shape(engine::Area2D& area);

// Draws `texture` with its top at the piece's origin when the picture is there,
// else the art-kit tile `fallback` on the cell.
void draw_piece_picture(engine::Canvas& canvas, const std::string& texture,
                        engine::art::Tile fallback, double time_s = 0.0);
// The picture of an art set (`meishu` of the level): 1 forest, 2 tree world; any
// other set is logged once and gets the forest's.
std::string picture_of_art_set(int meishu, const std::string& forest,
                               const std::string& tree_world);
// Whether a picture under the data root is there (asked once per path).
bool picture_exists(const std::string& path);

// The running level, its player and PlayerShuju; null when absent.
// Currents and ice take the player over the same way: the body's entry sets the
// stop flag and makes the next step a slide, then the floor waits, processing at
// the fixed rate, for the step onto it to end.
// Returns false (and does nothing) when `body` is not the player.
bool take_over_player(engine::Node& floor, engine::Node2D* body);
// The player once its step onto the floor has ended (stop flag set, not moving);
// null while it still moves. Stops the floor's processing when no player runs.
Player* player_after_step(engine::Node& floor);

Guanqia_1* running_level(const engine::Node& from);
Player* running_player(const engine::Node& from);
PlayerShuju* player_shuju(const engine::Node& from);

}  // namespace game
