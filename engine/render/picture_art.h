// Picture art: drawings that stand in for picture files the game names but does
// not ship. A canvas asked for a missing picture draws its art when the book
// has some, and the placeholder only for a path nobody gave art to.
//
// What a caller must know:
// - Paths are matched after dropping "res://". An exact path wins; else the
//   resolvers are asked in the order they were added (one resolver can serve a
//   whole family such as a frame sequence, and say no to a path it does not
//   know, which then draws the placeholder). Answers are kept per path.
// - A real file always wins: the art is used only when the picture is missing.
// - The drawer paints inside dst and is given the path, so one drawer can serve
//   a whole frame sequence.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Canvas;

struct PictureArt {
    Vec2 size{64, 64};  // what image_size answers for the missing file
    std::function<void(Canvas&, Rect2 dst, const std::string& path)> draw;
};

class PictureArtBook {
public:
    static PictureArtBook& shared();

    void add(const std::string& path, PictureArt art);
    using Resolver = std::function<std::optional<PictureArt>(const std::string& path)>;
    void add_resolver(Resolver resolver);
    const PictureArt* find(const std::string& path);
    void clear();

private:
    std::map<std::string, PictureArt> exact_;
    std::vector<Resolver> resolvers_;
    std::map<std::string, std::optional<PictureArt>> resolved_;
};

// Draws the art for path into dst; false when the book has none.
bool draw_picture_art(Canvas& canvas, const std::string& path, Rect2 dst);

}  // namespace engine
