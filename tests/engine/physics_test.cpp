// Areas, bodies, shapes and ray casts.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "engine/core/scene_tree.h"
#include "engine/physics/area.h"
#include "engine/physics/kinematic_body.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/ray_cast.h"

using namespace engine;

namespace {

// A level with a helper to place areas and bodies, and a log of every signal.
class Space : public ::testing::Test {
protected:
    void SetUp() override { level = tree.set_current_scene(std::make_unique<Node2D>("level")); }

    template <class T>
    T* place(const std::string& name, Vec2 pos, Shape shape = RectangleShape{{20, 20}},
             Node* parent = nullptr) {
        auto obj = std::make_unique<T>(name);
        obj->position = pos;
        obj->template add_new_child<CollisionShape2D>("shape", std::move(shape));
        T* raw = static_cast<T*>((parent ? parent : level)->add_child(std::move(obj)));
        if constexpr (std::is_same_v<T, Area2D>) watch(raw);
        return raw;
    }
    Area2D* area(const std::string& name, Vec2 pos, Shape shape = RectangleShape{{20, 20}}) {
        return place<Area2D>(name, pos, std::move(shape));
    }
    KinematicBody2D* body(const std::string& name, Vec2 pos,
                          Shape shape = RectangleShape{{20, 20}}) {
        return place<KinematicBody2D>(name, pos, std::move(shape));
    }
    static CollisionShape2D* shape_of(Node* n) { return n->get_node_as<CollisionShape2D>("shape"); }

    void watch(Area2D* a) {
        std::string n = a->name();
        a->area_entered.connect([this, n](Area2D* o) { log.push_back(n + " +" + o->name()); });
        a->area_exited.connect([this, n](Area2D* o) { log.push_back(n + " -" + o->name()); });
        a->body_entered.connect([this, n](Node2D* o) { log.push_back(n + " +" + o->name()); });
        a->body_exited.connect([this, n](Node2D* o) { log.push_back(n + " -" + o->name()); });
    }
    std::vector<std::string> step() {
        log.clear();
        tree.advance_frames(1);
        return log;
    }

    SceneTree tree;
    Node* level = nullptr;
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

}  // namespace

namespace {

// An area kind with an answer of its own to an entering area, which may free it.
class Answering : public Area2D {
public:
    using Area2D::Area2D;
    std::vector<std::string>* log = nullptr;
    bool free_self = false;

protected:
    void on_area_entered(Area2D* other) override {
        log->push_back(name() + " own +" + other->name());
        if (free_self) parent()->remove_child(this);  // destroyed here
    }
};

}  // namespace

TEST_F(Space, AnAreasOwnAnswerRunsBeforeItsReceiversAndMayFreeIt) {
    for (bool free_self : {false, true}) {
        SCOPED_TRACE(free_self ? "freed by its answer" : "kept");
        auto* a = place<Answering>("a", {0, 0});
        a->log = &log;
        a->free_self = free_self;
        watch(a);
        Area2D* b = area("b", {500, 0});
        step();
        b->position = {5, 0};
        const std::vector<std::string> kept = {"a own +b", "a +b", "b +a"};
        const std::vector<std::string> freed = {"a own +b"};  // b never sees a freed area
        EXPECT_EQ(step(), free_self ? freed : kept);
        if (!free_self) level->remove_child(a);
        level->remove_child(b);
    }
}

TEST_F(Space, DetectionNeedsMonitoringMonitorableAndAMatchingMask) {
    struct Case {
        const char* what;
        bool target_is_body;
        bool monitoring;
        bool monitorable;
        uint32_t mask;
        uint32_t layer;
        bool seen;
    };
    const Case cases[] = {
        {"plain", false, true, true, 1, 1, true},
        {"not monitoring", false, false, true, 1, 1, false},
        {"not monitorable", false, true, false, 1, 1, false},
        {"mask misses layer", false, true, true, 2, 1, false},
        {"one shared bit", false, true, true, 0b110, 0b101, true},
        {"last layer", false, true, true, 1u << 31, 1u << 31, true},
        {"no layer", false, true, true, 1, 0, false},
        {"body", true, true, true, 1, 1, true},
        {"body, wrong layer", true, true, true, 1, 2, false},
        {"body, not monitoring", true, false, true, 1, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Area2D* watcher = area("w", {0, 0});
        watcher->set_monitoring(c.monitoring);
        watcher->collision_mask = c.mask;
        CollisionObject2D* target;
        if (c.target_is_body) {
            target = body("t", {10, 0});
        } else {
            Area2D* a = area("t", {10, 0});
            a->set_monitorable(c.monitorable);
            a->collision_mask = 0;  // only the watcher's view is under test
            target = a;
        }
        target->collision_layer = c.layer;
        EXPECT_EQ(step(), c.seen ? Log{"w +t"} : Log{});
        EXPECT_EQ(c.target_is_body ? watcher->overlaps_body(target)
                                   : watcher->overlaps_area(static_cast<Area2D*>(target)),
                  c.seen);
        level->remove_child(watcher);
        level->remove_child(target);
    }
}

TEST_F(Space, EnterAndExitFireOnceAtTheStepAfterTheMove) {
    Area2D* plate = area("plate", {0, 0});
    KinematicBody2D* player = body("player", {100, 0});
    EXPECT_EQ(step(), Log{});
    player->position = {40, 0};  // touching edges only
    EXPECT_EQ(step(), Log{});
    player->position = {39, 0};
    EXPECT_TRUE(plate->get_overlapping_bodies().empty());  // not before the step
    EXPECT_EQ(step(), Log{"plate +player"});
    EXPECT_EQ(plate->get_overlapping_bodies(), std::vector<Node2D*>{player});
    player->position = {0, 5};
    EXPECT_EQ(step(), Log{});
    player->position = {0, 40};
    EXPECT_EQ(step(), Log{"plate -player"});
    EXPECT_TRUE(plate->get_overlapping_bodies().empty());
}

TEST_F(Space, AStepReportsExitsFirstThenEntersInTreeOrder) {
    // Created in one order, arranged in another: tree order must win.
    Area2D* w2 = area("w2", {0, 0});
    Area2D* w1 = area("w1", {0, 0});
    level->move_child(w1, 0);
    KinematicBody2D* b2 = body("b2", {500, 0});
    KinematicBody2D* b1 = body("b1", {500, 0});
    level->move_child(b1, 2);
    Area2D* far = area("far", {500, 0});
    far->set_monitorable(false);
    EXPECT_EQ(step(), (Log{"w1 +w2", "w2 +w1", "far +b1", "far +b2"}));

    b1->position = b2->position = {0, 0};
    EXPECT_EQ(step(), (Log{"far -b1", "far -b2", "w1 +b1", "w1 +b2", "w2 +b1", "w2 +b2"}));
    EXPECT_EQ(w1->get_overlapping_bodies(), (std::vector<Node2D*>{b1, b2}));
    EXPECT_EQ(w2->get_overlapping_areas(), std::vector<Area2D*>{w1});
}

TEST_F(Space, FreeingABodyInsideAnAreaReportsItsExitWhileItIsAlive) {
    Area2D* zone = area("zone", {0, 0});
    KinematicBody2D* player = body("player", {0, 0});
    step();
    NodeRef<Node> ref(player);
    bool alive_at_exit = false;
    zone->body_exited.connect([&](Node2D* b) { alive_at_exit = ref && b == ref.get(); });
    player->queue_free();
    EXPECT_EQ(step(), Log{"zone -player"});
    EXPECT_TRUE(alive_at_exit);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(zone->get_overlapping_bodies().empty());
    EXPECT_EQ(step(), Log{});

    // Removed without freeing: the exit comes at once, the entry again at a step.
    KinematicBody2D* stone = body("stone", {0, 0});
    step();
    log.clear();
    auto held = level->remove_child(stone);
    EXPECT_EQ(log, (Log{"zone -stone"}));
    level->add_child(std::move(held));
    EXPECT_EQ(step(), Log{"zone +stone"});
}

TEST_F(Space, FreeingTheAreaOrItsOwnerLeavesNothingBehind) {
    Area2D* zone = area("zone", {0, 0});
    Area2D* reveal = area("reveal", {0, 0});
    KinematicBody2D* player = body("player", {0, 0});
    step();
    // An area leaving drops its own overlaps silently; the area that saw it is told.
    zone->queue_free();
    EXPECT_EQ(step(), Log{"reveal -zone"});
    level->remove_child(reveal);  // leaves and dies while it still sees the player
    player->position = {300, 0};
    EXPECT_EQ(step(), Log{});
    player->position = {0, 0};
    EXPECT_EQ(step(), Log{});
    EXPECT_EQ(tree.physics()->object_count(), 1u);
}

TEST_F(Space, HandlersMayRemoveObjectsThatAreStillToBeReported) {
    Area2D* first = area("first", {0, 0});
    Area2D* second = area("second", {0, 0});
    first->collision_mask = second->collision_mask = 2;
    first->collision_layer = second->collision_layer = 0;
    KinematicBody2D* arrow = body("arrow", {0, 0});
    arrow->collision_layer = 2;
    // The first area destroys the arrow on contact: the second one, whose entry was
    // still pending, hears nothing, and the first hears the exit at once.
    first->body_entered.connect([&](Node2D* b) { auto gone = level->remove_child(b); });
    EXPECT_EQ(step(), (Log{"first +arrow", "first -arrow"}));
    EXPECT_TRUE(second->get_overlapping_bodies().empty());
    EXPECT_EQ(step(), Log{});
}

TEST_F(Space, SwitchesAndShapesTakeEffectAtTheNextStepAndAToggleReadsAsReentry) {
    struct Case {
        const char* what;
        std::function<void(Area2D* watcher, Area2D* target, bool on)> set;
    };
    const Case cases[] = {
        {"watcher shape", [](Area2D* w, Area2D*, bool on) { shape_of(w)->set_disabled(!on); }},
        {"target shape", [](Area2D*, Area2D* t, bool on) { shape_of(t)->set_disabled(!on); }},
        {"monitoring", [](Area2D* w, Area2D*, bool on) { w->set_monitoring(on); }},
        {"monitorable", [](Area2D*, Area2D* t, bool on) { t->set_monitorable(on); }},
        {"target layer", [](Area2D*, Area2D* t, bool on) { t->collision_layer = on ? 1 : 0; }},
        {"watcher mask", [](Area2D* w, Area2D*, bool on) { w->collision_mask = on ? 1 : 0; }},
        {"set by name",
         [](Area2D* w, Area2D*, bool on) { EXPECT_TRUE(w->set_property("monitoring", on)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Area2D* w = area("w", {0, 0});
        Area2D* t = area("t", {0, 0});
        t->collision_mask = 0;
        EXPECT_EQ(step(), Log{"w +t"});
        log.clear();
        c.set(w, t, false);
        EXPECT_EQ(log, Log{});  // nothing at once
        EXPECT_EQ(step(), Log{"w -t"});
        c.set(w, t, true);
        EXPECT_EQ(step(), Log{"w +t"});
        // Off and on again before a step: the pair ends and begins again, except for
        // layers and masks, which are read only at the step.
        c.set(w, t, false);
        c.set(w, t, true);
        bool mask_only =
            std::string(c.what) == "target layer" || std::string(c.what) == "watcher mask";
        EXPECT_EQ(step(), mask_only ? Log{} : (Log{"w -t", "w +t"}));
        level->remove_child(w);
        level->remove_child(t);
    }
}

TEST_F(Space, ShapesOverlapByTheirRealOutlinesAndTransforms) {
    const double s = std::sqrt(2.0);
    struct Case {
        const char* what;
        Shape a;
        Vec2 b_pos;
        Shape b;
        bool overlap;
        double b_rotation = 0;
        Vec2 parent_scale{1, 1};
    };
    // Isometric cells: the diamond of a cell and of its neighbour share one edge.
    ConvexPolygonShape diamond{{{0, -42.5}, {85, 0}, {0, 42.5}, {-85, 0}}};
    const Case cases[] = {
        {"boxes overlap", RectangleShape{{20, 20}}, {39, 0}, RectangleShape{{20, 20}}, true},
        {"boxes touch", RectangleShape{{20, 20}}, {40, 0}, RectangleShape{{20, 20}}, false},
        {"circles overlap", CircleShape{10}, {19, 0}, CircleShape{10}, true},
        {"circles touch", CircleShape{10}, {20, 0}, CircleShape{10}, false},
        // Within the box's AABB corner but outside the circle itself.
        {"circle off a corner", RectangleShape{{20, 20}}, {28, 28}, CircleShape{10}, false},
        {"circle on an edge", RectangleShape{{20, 20}}, {29, 0}, CircleShape{10}, true},
        {"neighbour diamonds", diamond, {85, 42.5}, diamond, false},
        {"diamond and the next cell's box", diamond, {85, 42.5}, RectangleShape{{20, 10}}, false},
        {"diamond holds a dot", diamond, {40, 10}, CircleShape{1}, true},
        {"segment across a box",
         RectangleShape{{20, 20}},
         {0, -50},
         SegmentShape{{0, 0}, {0, 100}},
         true},
        {"segment along an edge",
         RectangleShape{{20, 20}},
         {20, -50},
         SegmentShape{{0, 0}, {0, 100}},
         false},
        {"crossing segments",
         SegmentShape{{-10, 0}, {10, 0}},
         {0, -10},
         SegmentShape{{0, 0}, {0, 20}},
         true},
        {"rotated square reaches",
         RectangleShape{{20, 20}},
         {20 + 10 * s - 1, 0},
         RectangleShape{{10, 10}},
         true,
         std::numbers::pi / 4},
        {"square unrotated stays clear",
         RectangleShape{{20, 20}},
         {20 + 10 * s - 1, 0},
         RectangleShape{{10, 10}},
         false},
        {"scaled parent reaches",
         RectangleShape{{20, 20}},
         {35, 0},
         RectangleShape{{10, 10}},
         true,
         0,
         {2, 2}},
        // A concave outline counts as its hull: the notch of this "U" is covered.
        {"concave outline",
         ConvexPolygonShape{{{-20, -20},
                             {20, -20},
                             {20, 20},
                             {10, 20},
                             {10, -10},
                             {-10, -10},
                             {-10, 20},
                             {-20, 20}}},
         {0, 10},
         CircleShape{3},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Area2D* w = area("w", {0, 0}, c.a);
        auto holder = std::make_unique<Node2D>("holder");
        holder->scale = c.parent_scale;
        Node2D* h = static_cast<Node2D*>(level->add_child(std::move(holder)));
        auto* b = place<KinematicBody2D>("b", c.b_pos / c.parent_scale.x, c.b, h);
        shape_of(b)->rotation = c.b_rotation;
        step();
        EXPECT_EQ(w->overlaps_body(b), c.overlap);
        level->remove_child(w);
        level->remove_child(h);
    }
}

TEST_F(Space, ACrowdedLevelSeesExactlyTheNeighbours) {
    // A grid across the origin, 30 px apart with 40 px boxes: each box overlaps the
    // eight around it. A wide zone looks across many hash cells and a rock covers
    // many of them.
    const int n = 24;
    std::vector<std::vector<Area2D*>> grid(n, std::vector<Area2D*>(n));
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            grid[y][x] = place<Area2D>(std::to_string(x) + "_" + std::to_string(y),
                                       {(x - n / 2) * 30.0 - 7, (y - n / 2) * 30.0 - 7});
    Area2D* wide = area("wide", {0, 0}, RectangleShape{{2000, 10}});
    wide->set_monitorable(false);
    body("rock", {0, 0}, RectangleShape{{60, 60}});
    step();
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            int around = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if ((dx || dy) && x + dx >= 0 && x + dx < n && y + dy >= 0 && y + dy < n)
                        ++around;
            Area2D* a = grid[y][x];
            ASSERT_EQ(a->get_overlapping_areas().size(), static_cast<std::size_t>(around))
                << x << ", " << y;
            for (Area2D* o : a->get_overlapping_areas())
                EXPECT_TRUE(o->overlaps_area(a));  // seen both ways
            Vec2 p = a->position;
            EXPECT_EQ(a->get_overlapping_bodies().size(),
                      std::abs(p.x) < 80 && std::abs(p.y) < 80 ? 1u : 0u);
        }
    }
    // The wide zone's band: rows whose boxes reach y in (-10, 10).
    std::size_t in_band = 0;
    for (int y = 0; y < n; ++y)
        if (std::abs((y - n / 2) * 30.0 - 7) < 30) in_band += n;
    EXPECT_EQ(wide->get_overlapping_areas().size(), in_band);
}

TEST_F(Space, AnyChangeOfOneSideIsSeenWhileTheOtherStaysStill) {
    // An area that never moves and a body 100 px off in a layer of its own. Each
    // change brings the body onto the area; undoing it takes it off again.
    struct Case {
        const char* what;
        std::function<void(Node2D&layer, KinematicBody2D&b, CollisionShape2D&s)> on, off;
    };
    const std::vector<Case> cases = {
        {"the body moves", [](auto&, auto& b, auto&) { b.position.x = 10; },
         [](auto&, auto& b, auto&) { b.position.x = 100; }},
        {"its layer moves", [](auto& l, auto&, auto&) { l.position.x = -90; },
         [](auto& l, auto&, auto&) { l.position.x = 0; }},
        {"its layer scales",
         [](auto& l, auto&, auto&) {
             l.scale = {0.1, 0.1};
         },
         [](auto& l, auto&, auto&) {
             l.scale = {1, 1};
         }},
        {"its layer turns about the body",
         [](auto& l, auto&, auto&) {
             l.position = {100, 0};
             l.rotation = std::numbers::pi;  // the body, 100 px out, swings over the area
         },
         [](auto& l, auto&, auto&) {
             l.position = {0, 0};
             l.rotation = 0;
         }},
        {"its shape node moves", [](auto&, auto&, auto& s) { s.position.x = -95; },
         [](auto&, auto&, auto& s) { s.position.x = 0; }},
        {"its shape grows",
         [](auto&, auto&, auto& s) {
             s.set_shape(RectangleShape{{200, 10}});
         },
         [](auto&, auto&, auto& s) {
             s.set_shape(RectangleShape{{20, 20}});
         }},
        {"its layer bits", [](auto&, auto& b, auto&) { b.position.x = 10; },
         [](auto&, auto& b, auto&) { b.collision_layer = 0; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        area("a", {0, 0});
        auto* layer = static_cast<Node2D*>(level->add_child(std::make_unique<Node2D>("layer")));
        auto* b = place<KinematicBody2D>("b", {100, 0}, RectangleShape{{20, 20}}, layer);
        // Crowd the index so that the pair does not sit alone in it.
        for (int i = 0; i < 80; ++i) body("far" + std::to_string(i), {1000.0 + 30 * i, 500});
        EXPECT_EQ(step(), std::vector<std::string>{});
        c.on(*layer, *b, *shape_of(b));
        EXPECT_EQ(step(), std::vector<std::string>{"a +b"});
        EXPECT_EQ(step(), std::vector<std::string>{});  // nothing moved: nothing to say
        c.off(*layer, *b, *shape_of(b));
        EXPECT_EQ(step(), std::vector<std::string>{"a -b"});
        for (Node* n : level->children()) n->queue_free();
        step();
    }
}

TEST_F(Space, AnUnmovedAreaDropsAndRegainsWhatWasSwitchedAroundIt) {
    Area2D* a = area("a", {0, 0});
    Area2D* other = area("other", {5, 0});
    KinematicBody2D* b = body("b", {-5, 0});
    step();
    ASSERT_TRUE(a->overlaps_area(other) && a->overlaps_body(b));
    other->set_monitorable(false);
    b->collision_layer = 4;
    EXPECT_EQ(step(), (std::vector<std::string>{"a -other", "a -b", "other -b"}));
    other->set_monitorable(true);
    a->collision_mask = 5;
    EXPECT_EQ(step(), (std::vector<std::string>{"a +other", "a +b"}));
}

TEST_F(Space, AreasAddedAfterTheFirstStepsAreIndexedAsTheLevelGrows) {
    // The index picks its cells from the first objects; hundreds of larger ones
    // later must still find each other.
    area("first", {0, 0}, RectangleShape{{2, 2}});
    step();
    std::vector<Area2D*> row;
    for (int i = 0; i < 300; ++i)
        row.push_back(area("r" + std::to_string(i), {i * 25.0, 1000}, RectangleShape{{15, 15}}));
    step();
    for (int i = 0; i < 300; ++i)
        EXPECT_EQ(row[i]->get_overlapping_areas().size(), i == 0 || i == 299 ? 1u : 2u) << i;
}

// ---- ray casts ---------------------------------------------------------------

namespace {

class Rays : public Space {
protected:
    void SetUp() override {
        Space::SetUp();
        player = body("player", {0, 0}, RectangleShape{{10, 10}});
        ray = player->add_new_child<RayCast2D>("ray");
        ray->target_position = {300, 0};
    }
    std::string hit_name() {
        ray->force_raycast_update();
        return ray->is_colliding() ? ray->get_collider()->name() : "";
    }
    KinematicBody2D* player = nullptr;
    RayCast2D* ray = nullptr;
};

}  // namespace

TEST_F(Rays, TheNearestObjectThatTheMaskAndKindsAllowIsHit) {
    area("sign", {100, 0}, RectangleShape{{10, 10}})->collision_layer = 2;
    body("door", {150, 0}, RectangleShape{{10, 10}});
    area("chest", {200, 0}, RectangleShape{{10, 10}});
    area("off_line", {50, 40}, RectangleShape{{10, 10}})->collision_layer = 3;
    struct Case {
        uint32_t mask;
        bool areas;
        bool bodies;
        std::string hit;
        double x;
    };
    const Case cases[] = {
        {1, false, true, "door", 140},  {1, true, true, "door", 140}, {3, true, true, "sign", 90},
        {1, true, false, "chest", 190}, {2, false, true, "", 0},      {0, true, true, "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hit + " mask " + std::to_string(c.mask));
        ray->collision_mask = c.mask;
        ray->collide_with_areas = c.areas;
        ray->collide_with_bodies = c.bodies;
        EXPECT_EQ(hit_name(), c.hit);
        if (ray->is_colliding()) {
            EXPECT_TRUE(ray->get_collision_point().is_equal_approx({c.x, 0}));
            EXPECT_TRUE(ray->get_collision_normal().is_equal_approx({-1, 0}));
            EXPECT_EQ(ray->get_collider_shape(), shape_of(ray->get_collider()));
        }
    }
}

TEST_F(Rays, ParentAndShapesAroundTheStartAreSkippedAndTiesGoToTreeOrder) {
    ray->collide_with_areas = true;
    // The player's own shape reaches along the ray, in front of its centre.
    shape_of(player)->position = {40, 0};
    EXPECT_EQ(hit_name(), "");
    ray->exclude_parent = false;
    EXPECT_EQ(hit_name(), "player");
    ray->exclude_parent = true;

    // A plate under the player's feet contains the start of the ray.
    area("plate", {0, 0});
    EXPECT_EQ(hit_name(), "");
    ray->hit_from_inside = true;
    EXPECT_EQ(hit_name(), "plate");
    EXPECT_TRUE(ray->get_collision_point().is_equal_approx({0, 0}));
    ray->hit_from_inside = false;

    Area2D* later = area("later", {100, 0});
    Area2D* earlier = area("earlier", {100, 0});
    level->move_child(earlier, 0);
    EXPECT_EQ(hit_name(), "earlier");
    ray->add_exception(earlier);
    EXPECT_EQ(hit_name(), "later");
    ray->remove_exception(earlier);
    level->move_child(later, 0);
    EXPECT_EQ(hit_name(), "later");
}

TEST_F(Rays, AForcedUpdateSeesMovesAndShapeSwitchesAtOnce) {
    KinematicBody2D* door = body("door", {100, 0});
    body("wall", {200, 0});
    EXPECT_EQ(hit_name(), "door");
    // The door opens: its shape goes off and the ray is updated at once.
    shape_of(door)->set_disabled(true);
    EXPECT_EQ(hit_name(), "wall");
    shape_of(door)->set_disabled(false);

    player->position = {0, 100};  // the ray moves with its parent
    EXPECT_EQ(hit_name(), "");
    door->position = {150, 100};
    EXPECT_EQ(hit_name(), "door");
    player->rotation = std::numbers::pi / 2;  // now pointing down
    EXPECT_EQ(hit_name(), "");
    player->rotation = 0;

    // Each step updates an enabled ray by itself; a disabled one keeps its result.
    player->position = {0, 0};
    door->position = {100, 0};
    tree.advance_frames(1);
    EXPECT_TRUE(ray->is_colliding());
    ray->enabled = false;
    door->position = {100, 100};
    tree.advance_frames(1);
    EXPECT_EQ(ray->get_collider(), door);
    ray->enabled = true;
    tree.advance_frames(1);
    EXPECT_EQ(ray->get_collider()->name(), "wall");
}

TEST_F(Rays, LongAndCellEdgeRaysFindWhatTheyCross) {
    // Many small objects set the index's cells; the ray runs along their edges,
    // across hundreds of cells, and into a long wall that spans too many of them.
    for (int i = 0; i < 200; ++i)
        area("pebble" + std::to_string(i), {i * 40.0, 600}, RectangleShape{{10, 10}});
    tree.advance_frames(1);
    struct Case {
        Vec2 from, to;
        const char* hit;
    };
    body("wall", {0, -400}, RectangleShape{{20000, 10}});
    body("post", {3000, 300}, RectangleShape{{10, 10}});
    const std::vector<Case> cases = {
        {{3000, 0}, {3000, 5000}, "post"},    // straight down a cell edge
        {{-2000, 300}, {9000, 300}, "post"},  // along a row, 11,000 px
        {{0, 0}, {0, -5000}, "wall"},         // the wide wall
        {{2990, 310}, {3010, 290}, "post"},   // diagonal through its corners
        {{100, 100}, {200, 200}, ""},         // nothing on the way
    };
    for (const auto& c : cases) {
        player->position = c.from;
        ray->target_position = c.to - c.from;
        EXPECT_EQ(hit_name(), c.hit) << c.from.x << "," << c.from.y;
    }
    // After the world's own step the index holds the moved post too.
    level->get_node_as<Node2D>("post")->position = {3000, 1000};
    tree.advance_frames(1);
    player->position = {3000, 0};
    ray->target_position = {0, 5000};
    EXPECT_EQ(hit_name(), "post");
    ray->target_position = {0, 900};
    EXPECT_EQ(hit_name(), "");
}

TEST_F(Rays, AFreedColliderIsNeverHandedOut) {
    KinematicBody2D* door = body("door", {100, 0});
    EXPECT_EQ(hit_name(), "door");
    door->queue_free();
    ray->enabled = false;
    tree.advance_frames(1);
    EXPECT_FALSE(ray->is_colliding());
    EXPECT_EQ(ray->get_collider(), nullptr);
    EXPECT_EQ(ray->get_collider_shape(), nullptr);
}

TEST_F(Rays, ShapesOfEveryKindAreHitWhereTheRayEntersThem) {
    struct Case {
        const char* what;
        Vec2 pos;
        Shape shape;
        double rotation;
        Vec2 point;
    };
    const double s = std::sqrt(2.0);
    const Case cases[] = {
        {"circle", {100, 0}, CircleShape{20}, 0, {80, 0}},
        {"circle grazed", {100, 20}, CircleShape{20}, 0, {-1, -1}},
        {"diamond",
         {100, 0},
         ConvexPolygonShape{{{0, -10}, {30, 0}, {0, 10}, {-30, 0}}},
         0,
         {70, 0}},
        {"segment", {100, -10}, SegmentShape{{0, 0}, {0, 20}}, 0, {100, 0}},
        {"segment parallel", {100, 0}, SegmentShape{{0, 0}, {50, 0}}, 0, {-1, -1}},
        {"turned box", {100, 0}, RectangleShape{{10, 10}}, std::numbers::pi / 4, {100 - 10 * s, 0}},
        {"beyond the end", {320, 0}, RectangleShape{{10, 10}}, 0, {-1, -1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto* b = body("target", c.pos, c.shape);
        shape_of(b)->rotation = c.rotation;
        bool expect_hit = c.point != Vec2{-1, -1};
        EXPECT_EQ(hit_name(), expect_hit ? "target" : "");
        if (expect_hit) {
            EXPECT_TRUE(ray->get_collision_point().is_equal_approx(c.point, 1e-6));
        }
        level->remove_child(b);
    }
}

namespace {

// A kind with its own tree hooks that never call the base's.
class SelfishArea : public Area2D {
public:
    using Area2D::Area2D;
    void enter_tree() override { ++entered; }
    void exit_tree() override { ++left; }
    int entered = 0, left = 0;
};

}  // namespace

// Objects, shapes and rays join the world before anyone hears the node enter and
// leave it before anyone hears it go, whatever a kind's own hooks do; a node
// moved out and back joins again.
TEST_F(Space, ObjectsShapesAndRaysJoinBeforeTheEnterSignalAndLeaveBeforeTheExitSignal) {
    auto made = std::make_unique<SelfishArea>("selfish");
    made->add_new_child<CollisionShape2D>("shape", RectangleShape{{20, 20}});
    auto* ray = made->add_new_child<RayCast2D>("ray");
    SelfishArea* a = made.get();
    Log seen;
    a->tree_entered.connect([&] {
        seen.push_back(std::string("enter ") + (a->world() == tree.physics() ? "in" : "out") +
                       " shapes " + std::to_string(a->shapes().size()));
    });
    a->tree_exiting.connect([&] {
        seen.push_back(std::string("exit ") + (a->world() ? "in" : "out") + " shapes " +
                       std::to_string(a->shapes().size()));
    });
    ray->tree_entered.connect([&] { seen.push_back("ray enter"); });
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        seen.clear();
        std::unique_ptr<Node> owned = round == 0 ? std::move(made) : level->remove_child(a);
        if (round == 1) {
            // Children leave first (the shape is gone), and the area had left the
            // world before its receivers heard it.
            EXPECT_EQ(seen, (Log{"exit out shapes 0"}));
            EXPECT_EQ(tree.physics()->object_count(), 0u);
            seen.clear();
        }
        level->add_child(std::move(owned));
        // The area's own shape attaches as its child enters, after the area's signal.
        EXPECT_EQ(seen, (Log{"enter in shapes 0", "ray enter"}));
        EXPECT_EQ(a->shapes().size(), 1u);
        EXPECT_EQ(tree.physics()->object_count(), 1u);
        ray->target_position = {0, 100};
        ray->collide_with_areas = true;
        auto* other = area("other" + std::to_string(round), {0, 50});
        ray->force_raycast_update();
        EXPECT_TRUE(ray->is_colliding());
        other->queue_free();
        step();
    }
    EXPECT_EQ(a->entered, 2);
    EXPECT_EQ(a->left, 1);
}
