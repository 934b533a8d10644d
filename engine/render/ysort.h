// YSort: draws its direct children (each with its subtree) in order of their y
// position, ties in tree order, so that figures further down the screen cover
// those behind them. The level's object layers are YSorts.
//
// A direct child that also implements YSortPieces is split into pieces that are
// sorted one by one among its siblings (a tile map's cells among the objects).
//
// A direct child that implements YSortOffset sorts by its y plus that offset.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/node.h"

namespace engine {

class Canvas;

class YSort : public Node2D {
public:
    using Node2D::Node2D;
    std::string kind() const override { return "YSort"; }

    bool sort_enabled = true;

    void bind_properties(PropertyList& list) override {
        Node2D::bind_properties(list);
        list.add("sort_enabled", &sort_enabled);
    }
};

// A direct child that implements YSortOffset sorts as if it stood that many
// pixels lower (negative: higher), without moving: a doorway that a figure
// standing on the same spot must cover, say.
class YSortOffset {
public:
    virtual ~YSortOffset() = default;
    virtual double y_sort_offset() const = 0;
};

// One separately sorted piece; y and drawing are in the owning node's local space.
struct YSortPiece {
    double y = 0.0;
    std::function<void(Canvas&)> draw;
};

class YSortPieces {
public:
    virtual ~YSortPieces() = default;
    virtual void y_sort_pieces(std::vector<YSortPiece>& out) const = 0;
};

}  // namespace engine
