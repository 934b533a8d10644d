// Isometric tile map: cell storage, map/world conversion and the default drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/render/canvas.h"
#include "engine/tilemap/tile_map.h"

using namespace engine;

namespace engine {
void PrintTo(const Cell& c, std::ostream* os) {
    *os << "(" << c.x << ", " << c.y << ")";
}
}  // namespace engine

namespace {

// Records what a tile map draws.
class RecordingCanvas : public Canvas {
public:
    struct Image {
        std::string path;
        Rect2 dst;
        Color tint;
    };
    std::vector<std::vector<Vec2>> polygons;
    std::vector<Color> polygon_colours;
    std::vector<Image> images;
    Transform2D t;

    void set_transform(const Transform2D& tr) override { t = tr; }
    const Transform2D& transform() const override { return t; }
    void set_modulate(Color) override {}
    Color modulate() const override { return {}; }
    void draw_image(const std::string& path, Rect2, Rect2 dst, Color tint, bool, bool) override {
        images.push_back({path, dst, tint});
    }
    Vec2 image_size(const std::string&) override { return {170, 200}; }
    void draw_polygon(const std::vector<Vec2>& points, Color color) override {
        polygons.push_back(points);
        polygon_colours.push_back(color);
    }
    void draw_polyline(const std::vector<Vec2>&, Color, double, bool) override {}
    void draw_rect(Rect2, Color, bool, double) override {}
    void draw_circle(Vec2, double, Color) override {}
    void draw_text(Vec2, const std::string&, const TextStyle&) override {}
    Vec2 measure_text(const std::string&, const TextStyle&) override { return {}; }
};

// The diamond of cell c contains p (borders included).
bool diamond_contains(const TileMap& map, Cell c, Vec2 p) {
    const Vec2 centre = map.cell_centre(c);
    const double hw = map.cell_size().x / 2, hh = map.cell_size().y / 2;
    return std::abs(p.x - centre.x) / hw + std::abs(p.y - centre.y) / hh <= 1.0 + 1e-12;
}

}  // namespace

TEST(TileMap, MapPositionsAreTheTopCornersOfTheDiamonds) {
    TileMap map;
    struct Case {
        Cell cell;
        Vec2 top;
    };
    const Case cases[] = {
        {{0, 0}, {0, 0}},
        {{1, 0}, {85, 42.5}},
        {{0, 1}, {-85, 42.5}},
        {{1, 1}, {0, 85}},
        {{3, -2}, {425, 42.5}},
        {{-4, -4}, {0, -340}},
        {{INT_MAX, INT_MIN}, {85.0 * (double(INT_MAX) - INT_MIN), -42.5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cell.x << ", " << c.cell.y);
        EXPECT_EQ(map.map_to_world(c.cell), c.top);
        EXPECT_EQ(map.cell_centre(c.cell), c.top + Vec2(0, 42.5));
    }
}

TEST(TileMap, WorldToMapInvertsMapToWorldOverALargeRange) {
    TileMap map;
    auto check = [&](Cell c) {
        ASSERT_EQ(map.world_to_map(map.cell_centre(c)), c) << c.x << ", " << c.y;
        ASSERT_EQ(map.world_to_map(map.map_to_world(c)), c) << c.x << ", " << c.y;
    };
    for (int x = -300; x <= 300; ++x)
        for (int y = -300; y <= 300; ++y) check({x, y});
    for (int a : {INT_MIN, INT_MIN + 1, -1000000, 1000000, INT_MAX - 1, INT_MAX})
        for (int b : {INT_MIN, -7, 0, 7, INT_MAX}) {
            check({a, b});
            check({b, a});
        }
}

TEST(TileMap, EveryPointBelongsToExactlyTheDiamondItIsIn) {
    TileMap map;
    // Corners and edge midpoints of cell (0, 0): the top corner and the upper
    // edges are its own, the rest its neighbours'.
    struct Case {
        Vec2 point;
        Cell cell;
    };
    const Case cases[] = {
        {{0, 0}, {0, 0}},        {{85, 42.5}, {1, 0}},     {{-85, 42.5}, {0, 1}},
        {{0, 85}, {1, 1}},       {{42.5, 21.25}, {0, 0}},  {{-42.5, 21.25}, {0, 0}},
        {{42.5, 63.75}, {1, 0}}, {{-42.5, 63.75}, {0, 1}}, {{0, 84.5}, {0, 0}},
        {{84.5, 42.5}, {0, 0}},  {{-84.5, 42.5}, {0, 0}},  {{0, -0.5}, {-1, -1}},
        {{0, 42.5}, {0, 0}},     {{127.5, 340}, {4, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << ", " << c.point.y);
        EXPECT_EQ(map.world_to_map(c.point), c.cell);
    }

    // Every half-pixel point on a diamond border line goes to the cell whose upper
    // edge the line is: on 2y + x = 170 n the map x is n, on 2y - x = 170 n the map y.
    for (int half_x = -4000; half_x <= 4000; ++half_x) {
        const double x = half_x * 0.5;
        for (int n = -30; n <= 30; ++n) {
            ASSERT_EQ(map.world_to_map({x, (170.0 * n - x) / 2}).x, n) << x << ", n " << n;
            ASSERT_EQ(map.world_to_map({x, (170.0 * n + x) / 2}).y, n) << x << ", n " << n;
        }
    }

    // Anywhere else: the cell found holds the point, on a plain and on a half-pixel grid.
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> coord(-20000, 20000);
    std::uniform_int_distribution<int> half(-40000, 40000);
    for (int i = 0; i < 20000; ++i) {
        const Vec2 p =
            i % 2 ? Vec2{coord(rng), coord(rng)} : Vec2{half(rng) * 0.5, half(rng) * 0.5};
        ASSERT_TRUE(diamond_contains(map, map.world_to_map(p), p)) << p.x << ", " << p.y;
    }
    // Out-of-range and broken positions give a cell, never undefined behaviour.
    (void)map.world_to_map({NAN, 1e300});
    (void)map.world_to_map({-INFINITY, INFINITY});
}

TEST(TileMap, OtherCellSizesConvertTheSameWay) {
    TileMap map;
    map.set_cell_size({64, 32});
    EXPECT_EQ(map.map_to_world({2, 1}), Vec2(32, 48));
    for (int x = -50; x <= 50; ++x)
        for (int y = -50; y <= 50; ++y)
            ASSERT_EQ(map.world_to_map(map.cell_centre({x, y})), Cell(x, y));
}

TEST(TileMap, UsedCellsAreListedByRowThenColumn) {
    TileMap map;
    EXPECT_EQ(map.get_cell(0, 0), TileMap::empty);
    const std::vector<std::pair<Cell, int>> placed = {{{3, 1}, 11},  {{-2, 1}, 3},
                                                      {{0, -5}, 11}, {{1, 1}, 7},
                                                      {{-1, -5}, 3}, {{INT_MIN, INT_MAX}, 2}};
    for (const auto& [c, id] : placed) map.set_cell(c, id);
    EXPECT_EQ(map.get_used_cells(),
              (std::vector<Cell>{{-1, -5}, {0, -5}, {-2, 1}, {1, 1}, {3, 1}, {INT_MIN, INT_MAX}}));
    EXPECT_EQ(map.get_used_cells_by_id(11), (std::vector<Cell>{{0, -5}, {3, 1}}));
    EXPECT_EQ(map.get_cell(INT_MIN, INT_MAX), 2);
    EXPECT_EQ(map.get_cell(INT_MAX, INT_MIN), TileMap::empty);  // not confused by the packing

    map.set_cell(1, 1, 11);               // overwrite keeps the cell
    map.set_cell(-2, 1, TileMap::empty);  // erase
    map.set_cell(9, 9, TileMap::empty);   // erasing an unused cell changes nothing
    EXPECT_EQ(map.get_cell(1, 1), 11);
    EXPECT_EQ(map.get_cell(-2, 1), TileMap::empty);
    EXPECT_EQ(map.get_used_cells_by_id(11), (std::vector<Cell>{{0, -5}, {1, 1}, {3, 1}}));
    EXPECT_EQ(map.get_used_cells_by_id(3), (std::vector<Cell>{{-1, -5}}));
    EXPECT_EQ(map.used_cell_count(), 5u);

    map.clear();
    EXPECT_TRUE(map.get_used_cells().empty());
    EXPECT_EQ(map.get_cell(0, -5), TileMap::empty);
    map.set_cell(0, 0, 1);
    EXPECT_EQ(map.get_used_cells(), (std::vector<Cell>{{0, 0}}));
}

// A layer read between changes (a step reveals a few cells, the minimap draws)
// keeps its lists up to date as it goes; they must always equal those of a layer
// given the same cells at once, in both orders, through adds, big batches,
// overwrites, erases and a clear.
TEST(TileMap, ListsKeptBetweenChangesEqualThoseOfALayerBuiltAtOnce) {
    struct Round {
        int adds;
        bool erase_one;
        bool overwrite_one;
        bool clear_first;
    };
    const Round rounds[] = {
        {1, false, false, false}, {5, false, false, false},  {3, false, true, false},
        {0, true, false, false},  {4, false, false, false},  {80, false, false, false},
        {2, true, true, false},   {6, false, false, false},  {3, false, false, true},
        {1, false, false, false}, {40, false, false, false}, {2, false, false, false}};
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> coord(-9, 9);
    TileMap kept;
    std::vector<std::pair<Cell, int>> cells;  // the layer's cells, as set
    auto find = [&](Cell c) {
        return std::find_if(cells.begin(), cells.end(),
                            [&](const auto& e) { return e.first == c; });
    };
    auto draw_of = [](const TileMap& map) {
        RecordingCanvas canvas;
        canvas.set_transform(Transform2D::make({640, 360}, 0, {0.05, 0.05}));  // all on screen
        map.draw(canvas);
        return canvas.polygons;
    };
    int round_no = 0;
    for (const auto& r : rounds) {
        SCOPED_TRACE(round_no++);
        if (r.clear_first) {
            kept.clear();
            cells.clear();
        }
        for (int i = 0; i < r.adds; ++i) {
            const Cell c{coord(rng), coord(rng)};
            const int id = static_cast<int>(rng() % 5);
            kept.set_cell(c, id);
            if (auto it = find(c); it != cells.end())
                it->second = id;
            else
                cells.push_back({c, id});
        }
        if (r.overwrite_one && !cells.empty()) {
            cells.front().second = 4;
            kept.set_cell(cells.front().first, 4);
        }
        if (r.erase_one && !cells.empty()) {
            kept.set_cell(cells.back().first, TileMap::empty);
            cells.pop_back();
        }
        TileMap fresh;
        for (auto it = cells.rbegin(); it != cells.rend(); ++it)
            fresh.set_cell(it->first, it->second);
        ASSERT_EQ(kept.get_used_cells(), fresh.get_used_cells());
        ASSERT_EQ(kept.used_cells(), fresh.get_used_cells());
        ASSERT_EQ(kept.get_used_cells_by_id(4), fresh.get_used_cells_by_id(4));
        ASSERT_EQ(draw_of(kept), draw_of(fresh));
    }
}

// The layer's cell table against a plain map through many sets, re-sets and
// erases, crowded into a few rows and at the far ends of the coordinates, so
// its growing and the closing of holes behind erased cells are both walked.
TEST(TileMap, CellsSetAndErasedInAnyOrderReadAsAPlainMapWould) {
    std::mt19937 rng(7);
    for (int spread : {3, 40, 2000}) {
        SCOPED_TRACE(spread);
        TileMap map;
        std::map<std::pair<int, int>, int> want;
        std::uniform_int_distribution<int> coord(-spread, spread), op(0, 9), id(0, 50);
        auto check = [&] {
            ASSERT_EQ(map.used_cell_count(), want.size());
            for (const auto& [c, v] : want) ASSERT_EQ(map.get_cell({c.first, c.second}), v);
            std::vector<Cell> listed;
            for (const auto& [c, v] : want) listed.push_back({c.first, c.second});
            std::sort(listed.begin(), listed.end(),
                      [](Cell a, Cell b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
            ASSERT_EQ(map.get_used_cells(), listed);
        };
        for (int i = 0; i < 20000; ++i) {
            const Cell c{coord(rng), coord(rng)};
            if (op(rng) < 3) {
                map.set_cell(c, -1);
                want.erase({c.x, c.y});
            } else {
                const int v = id(rng);
                map.set_cell(c, v);
                want[{c.x, c.y}] = v;
            }
            if (i % 2500 == 0) check();
        }
        for (Cell far :
             {Cell{INT_MIN, INT_MIN}, Cell{INT_MAX, INT_MIN}, Cell{-1, -1}, Cell{0, 0}}) {
            map.set_cell(far, 9);
            want[{far.x, far.y}] = 9;
        }
        check();
        for (auto it = want.begin(); it != want.end();) {
            map.set_cell({it->first.first, it->first.second}, -1);
            it = want.erase(it);
            if (want.size() % 97 == 0) check();
        }
        check();
        EXPECT_EQ(map.get_cell({0, 0}), -1);
    }
}

TEST(TileMap, DrawsBackToFrontAndSkipsCellsOffScreen) {
    TileMap map;
    map.layer_modulate = Color(1, 1, 1, 0.5f);
    map.set_tile_picture(4, "pictures/ground/tile_4.png");
    map.set_cell(1, 0, 3);
    map.set_cell(0, 0, 3);
    map.set_cell(0, 1, 4);
    map.set_cell(200, 200, 3);  // far below the screen

    RecordingCanvas canvas;
    canvas.set_transform(Transform2D::make({640, 200}, 0, {1, 1}));
    map.draw(canvas);

    ASSERT_EQ(canvas.polygons.size(), 2u);
    EXPECT_EQ(canvas.polygons[0],
              (std::vector<Vec2>{{0, 0}, {85, 42.5}, {0, 85}, {-85, 42.5}}));  // (0, 0) is behind
    EXPECT_EQ(canvas.polygons[1][0], Vec2(85, 42.5));
    EXPECT_EQ(canvas.polygon_colours[0].a, 0.5f);
    EXPECT_EQ(canvas.polygon_colours[0], canvas.polygon_colours[1]);  // same id, same colour

    ASSERT_EQ(canvas.images.size(), 1u);
    EXPECT_EQ(canvas.images[0].path, "pictures/ground/tile_4.png");
    // Cell (0, 1): bottom corner at (-85, 127.5); a 170 x 200 picture stands on it.
    EXPECT_EQ(canvas.images[0].dst, Rect2(-170, -72.5, 170, 200));
    EXPECT_EQ(canvas.images[0].tint, map.layer_modulate);
}
