// Art-kit icons for things a player picks up, equips, earns or sees flash by:
// an emblem (what it is) in colours (which one it is), optionally inside a
// frame (a card, a medal, a scroll, a portal) that holds a second emblem.
//
// What a caller must know:
// - Icons are drawn to fill dst (its shorter side is the icon's size) and keep
//   a soft shadow, so they read on light and dark panels alike.
// - `phase` (0..1) runs an effect through its frames; icons ignore it.
#pragma once

#include "engine/core/math.h"

namespace engine {
class Canvas;
}

namespace engine::art {

enum class Emblem {
    Key,
    Letter,
    Berry,
    Fruit,
    Nut,
    Pouch,
    Seed,
    Crystal,
    Dew,
    Note,
    Wisp,
    Arrowhead,
    FloatStone,
    Notebook,
    Shard,
    Feather,
    Knife,
    Snowflake,
    Campfire,
    Dress,
    Headband,
    Hood,
    Shirt,
    Cloak,
    Bracer,
    Glove,
    Belt,
    Trousers,
    Leggings,
    Boots,
    Sword,
    Shield,
    HeartPlus,
    Bow,
    Lock,
    Star,
    Ring,
    Chest,
    Book,
    Skull,
    Footprints,
    Leaf,
    Eye,
    Map,
    // frames: they draw `inner` inside
    Card,
    Medal,
    Scroll,
    Portal,
    // effects: they play through `phase`
    HealBurst,
    RisingArrow,
    StunStars,
    LevelUp,
    Slash,
    Arrow,
    Count
};

struct IconLook {
    Emblem emblem = Emblem::Star;
    Color main{0.9f, 0.8f, 0.5f, 1};
    Color accent{0.4f, 0.3f, 0.2f, 1};
    Emblem inner = Emblem::Count;  // a frame's content; Count: none
    Color inner_color{0.95f, 0.92f, 0.85f, 1};
    int tier = 0;              // medals: 1 bronze, 2 silver, 3 gold; cards: 1 rare
    int number = 0;            // maps: which route is drawn; cards: pips along the foot
    bool glow = false;         // the other world's violet shimmer
    bool facing_back = false;  // arrows flying away from the viewer
    double phase = 0.0;
};

void draw_icon_look(Canvas& canvas, const IconLook& look, Rect2 dst);

}  // namespace engine::art
