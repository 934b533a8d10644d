/*
 * Keeps the collision objects of one scene tree, finds which areas overlap what, and answers ray
 * casts. A step runs in a fixed order: sync() rebuilds world shapes and index entries for objects
 * whose pose or shapes changed and puts changed objects on the dirty list, update_overlaps()
 * compares those with the stored overlaps, rays are cast, and only then are signals sent. Ray
 * queries between steps may also run sync(), so dirty objects stay listed until the next overlap
 * update. Overlaps are linked both ways, an area's overlaps_ against the other object's
 * watched_by_, and the two must change together. Objects carry stamps from one rising counter,
 * which lets a search skip repeats without clearing anything first.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/scene_registry.h"
#include "engine/core/scene_tree.h"
#include "engine/physics/area.h"
#include "engine/physics/collision_object.h"
#include "engine/physics/kinematic_body.h"
#include "engine/physics/ray_cast.h"

namespace engine {

namespace {

// An object spanning more cells than this is tested against every query instead.
constexpr int64_t kMaxCellsPerObject = 16;
// A query spanning more cells than this scans every detectable object.
constexpr int64_t kMaxCellsPerQuery = 64;

// A segment crossing more cells than this scans every object instead.
constexpr int64_t kMaxCellsPerRay = 4096;

// Decides whether areas may see this object. Bodies have no switch of their own, so only a zero
// layer hides them here; having no enabled shape is handled apart, through an empty cache. Ray
// casts do not ask this: they filter by layer, type and exclude list.
bool detectable(const CollisionObject2D& o) {
    if (o.collision_layer == 0) return false;
    return !o.is_area() || static_cast<const Area2D&>(o).is_monitorable();
}

}  // namespace

// Floor, not a plain cast, keeps negative positions in their own cells: with 32-unit cells x = -5
// gives cell -1, where a cast would give 0. The end cell is included, so a box from 0 to 32 also
// lies in cell 1 and meets a neighbour that starts at 32.
PhysicsWorld::CellRange PhysicsWorld::cells_of(const Rect2& r, double cell) {
    return {static_cast<int64_t>(std::floor(r.position.x / cell)),
            static_cast<int64_t>(std::floor(r.position.y / cell)),
            static_cast<int64_t>(std::floor(r.end().x / cell)),
            static_cast<int64_t>(std::floor(r.end().y / cell))};
}

// Packs the low 32 bits of both indices, x in the upper half. Going through uint32_t stops a
// negative y from spreading its sign bits into x: (-1, 2) gives 0xFFFFFFFF00000002. Cells 2^32
// apart share a key, which merely adds candidates, since the exact shape tests decide.
uint64_t PhysicsWorld::cell_key(int64_t x, int64_t y) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32) | static_cast<uint32_t>(y);
}

PhysicsWorld::PhysicsWorld(SceneTree& tree) : tree_(tree) {}

PhysicsWorld::~PhysicsWorld() {
    // Objects outliving us (a replaced world) keep no pointers into it.
    for (CollisionObject2D* o : objects_) {
        // Overlaps are dropped on both sides without any exit signal.
        if (o->is_area()) static_cast<Area2D*>(o)->overlaps_.clear();
        o->watched_by_.clear();
        o->world_ = nullptr;
        o->indexed_ = false;
        o->dirty_ = false;
    }
    for (RayCast2D* r : rays_) r->world_ = nullptr;
}

// ---- registration ----------------------------------------------------------

void PhysicsWorld::add_object(CollisionObject2D* o) {
    assert(o->world_ == nullptr);
    o->world_ = this;
    o->world_index_ = objects_.size();
    objects_.push_back(o);
    // Any value other than shape_gen_ makes own_pose_unchanged() fail, so the next sync() builds
    // the cache, indexes the object and marks it dirty. The subtraction wraps when shape_gen_ is
    // 0, which still differs.
    o->cached_gen_ = o->shape_gen_ - 1;  // shapes built at the next sync
    // The ancestors cannot change while the object stays in the tree.
    o->chain_.clear();
    for (const Node* n = o; n; n = n->parent())
        if (auto* n2 = dynamic_cast<const Node2D*>(n)) o->chain_.push_back(n2);
    std::reverse(o->chain_.begin(), o->chain_.end());
    // The chain ends with the object itself, so its nearest Node2D ancestor is the last but one.
    // Ancestors that are not Node2D are skipped and add no transform.
    o->parent2d_ = o->chain_.size() >= 2 ? o->chain_[o->chain_.size() - 2] : nullptr;
}

// Unlinks the object completely before any signal goes out, so a handler that looks at the world
// or at its area's overlaps no longer finds it. Does nothing for an object registered elsewhere or
// not at all.
void PhysicsWorld::remove_object(CollisionObject2D* o, bool announce) {
    if (o->world_ != this) return;
    if (o->is_area()) {
        auto& area = static_cast<Area2D&>(*o);
        // A leaving area drops its own overlaps without exit signals; only the areas that were
        // watching it are told.
        for (const auto& ov : area.overlaps_) std::erase(ov.other->watched_by_, &area);
        area.overlaps_.clear();
    }
    struct Watcher {
        Area2D* area;
        LifeToken life;
    };
    std::vector<Watcher> to_tell;
    for (Area2D* w : o->watched_by_) {
        auto it = std::find_if(w->overlaps_.begin(), w->overlaps_.end(),
                               [&](const Area2D::Overlap& ov) { return ov.other == o; });
        if (it == w->overlaps_.end()) continue;
        // An exit is owed only for an enter that was really sent. The life token is taken now
        // because an earlier handler may free this watcher before its turn.
        if (announce && it->announced) to_tell.push_back({w, w->life()});
        w->overlaps_.erase(it);
    }
    o->watched_by_.clear();
    index_remove(*o);
    if (o->dirty_) {
        std::erase(dirty_, o);
        o->dirty_ = false;
    }

    // Swap with the last entry and shorten the list: removing index 1 of 4 moves the object at 3
    // into slot 1 and updates its world_index_. This leaves objects_ in no useful order, so
    // anything reported in tree order must be sorted.
    std::size_t i = o->world_index_;
    objects_[i] = objects_.back();
    objects_[i]->world_index_ = i;
    objects_.pop_back();
    o->world_ = nullptr;
    o->chain_.clear();
    o->cache_.clear();

    // watched_by_ is in the order the overlaps began; sorting gives handlers a repeatable order,
    // that of the tree.
    std::stable_sort(to_tell.begin(), to_tell.end(), [](const Watcher& a, const Watcher& b) {
        return SceneTree::tree_order_less(a.area, b.area);
    });
    for (const auto& t : to_tell) {
        if (t.life.expired() || t.area->world_ != this) continue;
        if (o->is_area())
            t.area->area_exited.emit(static_cast<Area2D*>(o));
        else
            t.area->body_exited.emit(o);
    }
}

void PhysicsWorld::add_ray(RayCast2D* ray) {
    if (std::find(rays_.begin(), rays_.end(), ray) == rays_.end()) rays_.push_back(ray);
}

void PhysicsWorld::remove_ray(RayCast2D* ray) {
    std::erase(rays_, ray);
    ray->world_ = nullptr;
}

// ---- one step --------------------------------------------------------------

void PhysicsWorld::step() {
    sync();
    update_overlaps();
    // Rays see the same positions as this step's overlaps, before any handler runs.
    for (RayCast2D* r : rays_)
        if (r->enabled) r->update(false);
    emit_events();
}

// Global transform of the last node in the chain, reusing what the previous call worked out for
// shared ancestors. After {A, B, C}, a call with {A, B, D} keeps the first two results and
// computes only D. The results hold only while no node moves, so sync() clears the memo before
// each pass.
Transform2D PhysicsWorld::TransformMemo::of(const std::vector<const Node2D*>& chain) {
    std::size_t k = 0;
    while (k < nodes.size() && k < chain.size() && nodes[k] == chain[k]) ++k;
    nodes.resize(k);
    globals.resize(k);
    for (std::size_t i = k; i < chain.size(); ++i) {
        Transform2D local = chain[i]->local_transform();
        globals.push_back(i == 0 ? local : globals[i - 1] * local);
        nodes.push_back(chain[i]);
    }
    return globals.empty() ? Transform2D{} : globals.back();
}

// Disabled shapes never reach the cache. An object whose shapes are all disabled gets an empty
// cache and therefore stays out of the index, for areas and rays alike.
void PhysicsWorld::refresh_shapes(CollisionObject2D& o, const Transform2D& xf) {
    o.cache_.clear();
    for (CollisionShape2D* s : o.shapes_)
        if (!s->is_disabled()) o.cache_.add(s->shape(), xf * s->local_transform(), s);
}

namespace {

// Exact comparison without a tolerance, so even the smallest move counts as one. The pose type is
// a template parameter because CollisionObject2D::Pose is private and cannot be named here.
template <class Pose>
bool same_pose(const Pose& p, const Node2D& n) {
    return p.position == n.position && p.rotation == n.rotation && p.scale == n.scale;
}

}  // namespace

bool PhysicsWorld::own_pose_unchanged(const CollisionObject2D& o) {
    // A matching generation means the poses were kept from the present shapes
    // (every change of them bumps it); the sizes are checked where they are read.
    if (o.cached_gen_ != o.shape_gen_) return false;
    if (!same_pose(o.own_pose_, o)) return false;
    if (o.only_shape_) return same_pose(o.shape_pose_, *o.only_shape_);
    // Must come before the indexing below, which expects the layout keep_pose() writes: the poses
    // of the chain first, then one per shape.
    if (o.poses_.size() != o.chain_.size() + o.shapes_.size()) return false;
    for (std::size_t i = 0; i < o.shapes_.size(); ++i)
        if (!same_pose(o.poses_[o.chain_.size() + i], *o.shapes_[i])) return false;
    return true;
}

// Skips the object itself, the last entry of its chain, because own_pose_unchanged() has checked
// it. For {level, layer, object} it compares layer, then level. An object without Node2D ancestors
// passes.
bool PhysicsWorld::ancestors_unchanged(const CollisionObject2D& o) {
    if (o.poses_.size() < o.chain_.size()) return false;
    // From the parent up: a moved layer is more common than a moved level.
    for (std::size_t i = o.chain_.size() - 1; i-- > 0;)
        if (!same_pose(o.poses_[i], *o.chain_[i])) return false;
    return true;
}

// Records what refresh_shapes() has just built from, so it has to follow that call with no move in
// between. Setting cached_gen_ is what declares the cache valid.
void PhysicsWorld::keep_pose(CollisionObject2D& o) {
    o.poses_.clear();
    o.poses_.reserve(o.chain_.size() + o.shapes_.size());
    for (const Node2D* n : o.chain_) o.poses_.push_back({n->position, n->rotation, n->scale});
    for (const CollisionShape2D* s : o.shapes_)
        o.poses_.push_back({s->position, s->rotation, s->scale});
    o.own_pose_ = {o.position, o.rotation, o.scale};
    if (o.only_shape_)
        o.shape_pose_ = {o.only_shape_->position, o.only_shape_->rotation, o.only_shape_->scale};
    o.cached_gen_ = o.shape_gen_;
}

void PhysicsWorld::mark_dirty(CollisionObject2D& o) {
    if (o.dirty_) return;
    o.dirty_ = true;
    dirty_.push_back(&o);
}

// Brings caches and index up to date by polling poses, as nodes do not report their moves here. It
// may run several times between steps: it adds to the dirty list but never empties it, so a change
// seen by a ray query still reaches the next overlap update.
void PhysicsWorld::sync() {
    memo_.clear();
    const Node2D* last_parent = nullptr;
    bool last_parent_still = false;
    bool have_last = false;
    for (CollisionObject2D* o : objects_) {
        bool still = own_pose_unchanged(*o);
        if (still) {
            // Neighbours in the list with the same Node2D parent share all ancestors, so one check
            // serves the whole run. have_last is needed because a null parent is a valid value and
            // would otherwise match the initial last_parent.
            if (!have_last || o->parent2d_ != last_parent) {
                last_parent = o->parent2d_;
                last_parent_still = ancestors_unchanged(*o);
                have_last = true;
            }
            still = last_parent_still;
        }
        if (!still) {
            refresh_shapes(*o, memo_.of(o->chain_));
            keep_pose(*o);
            // Remove before insert: index_remove() finds the old entries through the cell range
            // stored in the object, which index_insert() overwrites.
            index_remove(*o);
            index_insert(*o);
            mark_dirty(*o);
            continue;
        }
        // Already due for testing, so comparing its switches would add nothing.
        if (o->dirty_) continue;
        CollisionObject2D::Switches now{o->collision_layer,
                                        o->collision_mask,
                                        o->detect_epoch_,
                                        o->monitor_epoch_,
                                        false,
                                        false};
        if (o->is_area()) {
            const auto& a = static_cast<const Area2D&>(*o);
            now.monitoring = a.monitoring_;
            now.monitorable = a.monitorable_;
        }
        if (!(now == o->seen_)) mark_dirty(*o);
    }
    // Rebuilds when the count has more than doubled or fallen below half since the last rebuild,
    // so the cost is spread over many changes. After a rebuild at 200 objects, the next comes at
    // 401 or at 99. With 64 or fewer the present cell size stays.
    if (indexed_count_ > 64 &&
        (indexed_count_ > 2 * indexed_at_rebuild_ || 2 * indexed_count_ < indexed_at_rebuild_))
        rebuild_index();
}

// ---- the spatial index -----------------------------------------------------

void PhysicsWorld::index_insert(CollisionObject2D& o) {
    if (o.cache_.empty()) return;
    if (cell_size_ == 0) {
        // The first object sets the cell size until there are enough to average.
        cell_size_ = std::clamp(std::max(o.cache_.bounds.size.x, o.cache_.bounds.size.y), 4.0, 1e6);
    }
    CellRange r = cells_of(o.cache_.bounds, cell_size_);
    o.indexed_ = true;
    ++indexed_count_;
    // Kept so that removal visits the same cells even after the object's bounds have changed.
    o.cells_[0] = r.x0;
    o.cells_[1] = r.y0;
    o.cells_[2] = r.x1;
    o.cells_[3] = r.y1;
    o.large_ = r.count() > kMaxCellsPerObject;
    if (o.large_) {
        large_.push_back(&o);
        return;
    }
    for (int64_t y = r.y0; y <= r.y1; ++y)
        for (int64_t x = r.x0; x <= r.x1; ++x) cells_[cell_key(x, y)].push_back(&o);
}

void PhysicsWorld::index_remove(CollisionObject2D& o) {
    if (!o.indexed_) return;
    o.indexed_ = false;
    --indexed_count_;
    if (o.large_) {
        std::erase(large_, &o);
        return;
    }
    for (int64_t y = o.cells_[1]; y <= o.cells_[3]; ++y) {
        for (int64_t x = o.cells_[0]; x <= o.cells_[2]; ++x) {
            // Order within a cell does not matter, so the entry is overwritten by the last one.
            // Empty cells are erased to keep the map from growing along the path of a moving
            // object.
            auto it = cells_.find(cell_key(x, y));
            if (it == cells_.end()) continue;
            auto& items = it->second;
            auto at = std::find(items.begin(), items.end(), &o);
            if (at != items.end()) {
                *at = items.back();
                items.pop_back();
            }
            if (items.empty()) cells_.erase(it);
        }
    }
}

void PhysicsWorld::rebuild_index() {
    // Cells about the size of a typical object keep both lists and queries short.
    double sum = 0;
    std::size_t n = 0;
    for (const CollisionObject2D* o : objects_) {
        if (o->cache_.empty()) continue;
        sum += std::max(o->cache_.bounds.size.x, o->cache_.bounds.size.y);
        ++n;
    }
    // The containers are emptied as a whole, so the flags are reset by hand instead of calling
    // index_remove() for every object. This must precede the new cell size, because the stored
    // ranges belong to the old one.
    for (CollisionObject2D* o : objects_) o->indexed_ = false;
    cells_.clear();
    large_.clear();
    indexed_count_ = 0;
    cell_size_ = n ? std::clamp(sum / static_cast<double>(n), 4.0, 1e6) : 0;
    for (CollisionObject2D* o : objects_) index_insert(*o);
    indexed_at_rebuild_ = indexed_count_;
}

// Calls fn for objects whose cells meet the bounds, not for proven overlaps. An object spanning
// several cells may come up several times, so callers stamp mark_ to skip repeats. fn must not
// alter the index, whose lists are being walked.
template <class Fn>
void PhysicsWorld::for_each_near(const Rect2& bounds, Fn&& fn) {
    // Also guards the division in cells_of(), as cell_size_ may still be 0 while nothing is
    // indexed.
    if (indexed_count_ == 0) return;
    CellRange r = cells_of(bounds, cell_size_);
    if (r.count() > kMaxCellsPerQuery) {
        for (CollisionObject2D* o : objects_)
            if (o->indexed_) fn(o);
        return;
    }
    for (int64_t y = r.y0; y <= r.y1; ++y) {
        for (int64_t x = r.x0; x <= r.x1; ++x) {
            auto it = cells_.find(cell_key(x, y));
            if (it == cells_.end()) continue;
            for (CollisionObject2D* o : it->second) fn(o);
        }
    }
    for (CollisionObject2D* o : large_) fn(o);
}

// The objects whose cells the segment passes through (some more than once), then
// the large ones. False when the segment is too long for the walk.
template <class Fn>
bool PhysicsWorld::for_each_on_segment(Vec2 from, Vec2 to, Fn&& fn) {
    if (indexed_count_ == 0) return true;
    const double cs = cell_size_;
    // Widens the walk slightly, so a segment running exactly along a cell border visits the cells
    // on both sides despite rounding.
    constexpr double eps = 1e-7;
    const double dy = to.y - from.y;
    const auto y0 = static_cast<int64_t>(std::floor((std::min(from.y, to.y) - eps) / cs));
    const auto y1 = static_cast<int64_t>(std::floor((std::max(from.y, to.y) + eps) / cs));
    const double span = std::abs(to.x - from.x) / cs + std::abs(dy) / cs;
    if (!std::isfinite(span) || span > static_cast<double>(kMaxCellsPerRay)) return false;
    for (int64_t y = y0; y <= y1; ++y) {
        // The part of the segment inside this row of cells.
        double t0 = 0, t1 = 1;
        // Example with 32-unit cells, from (10, 10) to (100, 40): row 0 ends at t = 22/30, where x
        // = 76, so it covers columns 0 to 2; row 1 takes the rest, columns 2 and 3. A level
        // segment has no crossing to compute and keeps t from 0 to 1.
        if (dy != 0) {
            double a = (static_cast<double>(y) * cs - from.y) / dy;
            double b = (static_cast<double>(y + 1) * cs - from.y) / dy;
            t0 = std::clamp(std::min(a, b), 0.0, 1.0);
            t1 = std::clamp(std::max(a, b), 0.0, 1.0);
        }
        double xa = from.x + (to.x - from.x) * t0, xb = from.x + (to.x - from.x) * t1;
        const auto x0 = static_cast<int64_t>(std::floor((std::min(xa, xb) - eps) / cs));
        const auto x1 = static_cast<int64_t>(std::floor((std::max(xa, xb) + eps) / cs));
        for (int64_t x = x0; x <= x1; ++x) {
            auto it = cells_.find(cell_key(x, y));
            if (it == cells_.end()) continue;
            for (CollisionObject2D* o : it->second) fn(o);
        }
    }
    for (CollisionObject2D* o : large_) fn(o);
    return true;
}

// ---- overlaps --------------------------------------------------------------

namespace {

bool looking(const Area2D& a) {
    return a.is_monitoring() && a.collision_mask != 0;
}

}  // namespace

// Turns the dirty list into enter and exit events and updates the stored overlaps. Nothing is
// emitted here. Relies on sync() having run, since it reads caches and the index.
void PhysicsWorld::update_overlaps() {
    events_.clear();
    changed_areas_.clear();
    if (dirty_.empty()) return;
    // Only areas that moved, that see something that moved, or that held an
    // overlap with it: a pair where neither side changed keeps its answer.
    const uint64_t visit = ++mark_counter_;
    to_diff_.clear();
    candidates_.clear();
    auto visit_area = [&](Area2D* a) {
        // Uses visit_ rather than mark_, because the searches below restamp mark_ while this pass
        // is still collecting areas.
        if (a->visit_ == visit) return;
        a->visit_ = visit;
        to_diff_.push_back(a);
    };
    for (CollisionObject2D* d : dirty_) {
        if (d->is_area()) visit_area(static_cast<Area2D*>(d));
        // Areas already holding this object must be looked at even if it has moved far away or
        // lost its shapes, when the search below would not find them.
        for (Area2D* w : d->watched_by_) visit_area(w);
        if (d->cache_.empty() || !detectable(*d)) continue;
        const uint64_t stamp = ++mark_counter_;
        for_each_near(d->cache_.bounds, [&](CollisionObject2D* o) {
            if (o->mark_ == stamp) return;
            o->mark_ = stamp;
            // Dirty areas are left out because they run a full query of their own further down;
            // this search serves areas that stayed still.
            if (o == d || o->dirty_ || !o->is_area()) return;
            auto* a = static_cast<Area2D*>(o);
            if (!looking(*a) || (a->collision_mask & d->collision_layer) == 0) return;
            if (!sets_overlap(a->cache_, d->cache_)) return;
            candidates_.push_back({a, d});
            visit_area(a);
        });
    }
    // Sorting by address only groups the pairs of one area, so that lower_bound below finds the
    // start of its run.
    std::sort(candidates_.begin(), candidates_.end(),
              [](const Candidate& x, const Candidate& y) { return x.area < y.area; });

    for (Area2D* area : to_diff_) {
        found_.clear();
        if (area->dirty_) {
            if (looking(*area) && !area->cache_.empty()) query_index(*area, found_);
        } else {
            // For a still area, overlaps with unchanged objects are kept untested, and those with
            // dirty ones count only if the search above found them again. Holding {A, B} with B
            // dirty and no candidate for B leaves {A}, so B exits.
            for (const auto& ov : area->overlaps_)
                if (!ov.other->dirty_) found_.push_back(ov.other);
            auto it =
                std::lower_bound(candidates_.begin(), candidates_.end(), area,
                                 [](const Candidate& c, const Area2D* a) { return c.area < a; });
            for (; it != candidates_.end() && it->area == area; ++it) found_.push_back(it->other);
        }
        diff_area(*area, found_);
    }
    // Flags are cleared only after every area was compared, since the loop above reads dirty_ on
    // both sides of a pair. seen_ now holds the switches this result was based on, for sync() to
    // compare with.
    for (CollisionObject2D* d : dirty_) {
        d->dirty_ = false;
        d->seen_ = {d->collision_layer,
                    d->collision_mask,
                    d->detect_epoch_,
                    d->monitor_epoch_,
                    false,
                    false};
        if (d->is_area()) {
            const auto& a = static_cast<const Area2D&>(*d);
            d->seen_.monitoring = a.monitoring_;
            d->seen_.monitorable = a.monitorable_;
        }
    }
    dirty_.clear();

    if (events_.empty()) return;
    // The order_ numbers are fresh only after this walk, and both sorts below depend on them.
    order_objects();
    for (Area2D* a : changed_areas_)
        std::sort(a->overlaps_.begin(), a->overlaps_.end(),
                  [](const Area2D::Overlap& x, const Area2D::Overlap& y) {
                      return x.other->order_ < y.other->order_;
                  });
    std::sort(events_.begin(), events_.end(), [](const Event& x, const Event& y) {
        if (x.enter != y.enter) return !x.enter;  // every exit before any enter
        if (x.area != y.area) return x.area->order_ < y.area->order_;
        return x.other->order_ < y.other->order_;
    });
}

// Full search for an area that is itself dirty. The caller has checked that it is looking and has
// shapes; the other side is checked here.
void PhysicsWorld::query_index(const CollisionObject2D& area,
                               std::vector<CollisionObject2D*>& found) {
    const uint64_t stamp = ++mark_counter_;
    for_each_near(area.cache_.bounds, [&](CollisionObject2D* o) {
        if (o->mark_ == stamp) return;
        o->mark_ = stamp;
        if (o == &area || !detectable(*o) || (area.collision_mask & o->collision_layer) == 0)
            return;
        if (sets_overlap(area.cache_, o->cache_)) found.push_back(o);
    });
}

// Compares the new result with the stored overlaps using two marks. With {A, B} stored and {B, C}
// found, A lacks the found mark and exits, B is raised to the kept mark, and C, still at the found
// mark, enters. Raising the mark also makes a duplicate in found harmless.
void PhysicsWorld::diff_area(Area2D& area, const std::vector<CollisionObject2D*>& found) {
    if (found.empty() && area.overlaps_.empty()) return;
    const uint64_t found_mark = ++mark_counter_;
    const uint64_t kept_mark = ++mark_counter_;
    for (CollisionObject2D* o : found) o->mark_ = found_mark;
    bool changed = false;
    for (std::size_t i = 0; i < area.overlaps_.size();) {
        Area2D::Overlap& ov = area.overlaps_[i];
        // A pair broken since the last step (shape or switch off and on) ends here
        // and, if the objects still overlap, begins again below.
        bool keep = ov.other->mark_ == found_mark && ov.self_epoch == area.monitor_epoch_ &&
                    ov.other_epoch == ov.other->detect_epoch_;
        if (keep) {
            ov.other->mark_ = kept_mark;
            ++i;
            continue;
        }
        // An overlap whose enter was never sent ends silently, so handlers see no exit without an
        // enter.
        if (ov.announced) events_.push_back({&area, ov.other, false});
        std::erase(ov.other->watched_by_, &area);
        area.overlaps_.erase(area.overlaps_.begin() + static_cast<std::ptrdiff_t>(i));
        changed = true;
    }
    for (CollisionObject2D* o : found) {
        if (o->mark_ != found_mark) continue;
        o->mark_ = kept_mark;
        // Stores the present epochs of both sides; a later bump of either breaks the pair even if
        // the shapes still overlap. It starts unannounced, and emit_events() sets the flag when
        // the enter is sent.
        area.overlaps_.push_back({o, area.monitor_epoch_, o->detect_epoch_, false});
        o->watched_by_.push_back(&area);
        events_.push_back({&area, o, true});
        changed = true;
    }
    if (changed) changed_areas_.push_back(&area);
}

void PhysicsWorld::order_objects() {
    // One pre-order walk; only steps that report something pay for it.
    uint64_t next = 0;
    std::vector<Node*> stack{tree_.root()};
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        if (auto* o = dynamic_cast<CollisionObject2D*>(n)) o->order_ = next++;
        // Children are pushed last to first, so the first child is popped next and its whole
        // subtree is numbered before its sibling.
        for (std::size_t i = n->child_count(); i-- > 0;) stack.push_back(n->child(i));
    }
}

// Sends the sorted events after all overlap lists are final. Each one is checked again just before
// sending, as earlier handlers may have undone it.
void PhysicsWorld::emit_events() {
    if (events_.empty()) return;
    struct Pending {
        Event ev;
        LifeToken area_life;
        LifeToken other_life;
    };
    // Handlers may free, remove or switch anything: work from a copy with liveness.
    std::vector<Pending> pending;
    pending.reserve(events_.size());
    for (const Event& e : events_) pending.push_back({e, e.area->life(), e.other->life()});
    events_.clear();
    for (const Pending& p : pending) {
        if (p.area_life.expired() || p.other_life.expired()) continue;
        Area2D& area = *p.ev.area;
        CollisionObject2D* other = p.ev.other;
        if (area.world_ != this) continue;  // left the tree meanwhile: no signals
        if (p.ev.enter) {
            // If the other object was removed by an earlier handler, remove_object() has erased
            // this overlap, and the enter is dropped.
            auto it = std::find_if(
                area.overlaps_.begin(), area.overlaps_.end(),
                [&](const Area2D::Overlap& ov) { return ov.other == other && !ov.announced; });
            if (it == area.overlaps_.end()) continue;  // ended before it was told
            // Set before the handlers run: if one of them removes the other object,
            // remove_object() finds the overlap announced and sends the matching exit.
            it->announced = true;
            if (other->is_area()) {
                area.on_area_entered(static_cast<Area2D*>(other));
                // its answer may have freed either
                if (p.area_life.expired() || p.other_life.expired()) continue;
                area.area_entered.emit(static_cast<Area2D*>(other));
            } else
                area.body_entered.emit(other);
        } else {
            // Exits need no lookup. diff_area() has already erased the overlap, so removing the
            // object in the meantime does not report the same exit twice.
            if (other->is_area())
                area.area_exited.emit(static_cast<Area2D*>(other));
            else
                area.body_exited.emit(other);
        }
    }
}

// ---- ray casts -------------------------------------------------------------

std::optional<PhysicsWorld::RayHit> PhysicsWorld::intersect_ray(const RayQuery& q) {
    return raycast(q, true);
}

// Finds the nearest hit along the segment. Pass fresh as false only when the caches are already
// current, because the test reads cache_ alone.
std::optional<PhysicsWorld::RayHit> PhysicsWorld::raycast(const RayQuery& q, bool fresh) {
    if (fresh) sync();
    std::optional<RayHit> best;
    const uint64_t stamp = ++mark_counter_;
    auto test = [&](CollisionObject2D* o) {
        if (o->mark_ == stamp) return;
        o->mark_ = stamp;
        if (o->is_area() ? !q.collide_with_areas : !q.collide_with_bodies) return;
        if ((o->collision_layer & q.mask) == 0) return;
        if (std::find(q.exclude.begin(), q.exclude.end(), o) != q.exclude.end()) return;
        auto hit = intersect_segment(o->cache_, q.from, q.to, q.hit_from_inside);
        if (!hit) return;
        if (best) {
            // Fractions within 1e-9 count as equal, and the object earlier in the tree wins.
            // Without this, two objects touched at the same point would be chosen by index order,
            // which changes as objects move.
            double d = hit->fraction - best->fraction;
            if (d > 1e-9) return;
            if (d >= -1e-9 && !SceneTree::tree_order_less(o, best->collider)) return;
        }
        // The shape is looked up in the cache, not in shapes_, where disabled shapes would shift
        // the positions.
        best = RayHit{o, o->cache_.sources[hit->shape_index], lerp(q.from, q.to, hit->fraction),
                      hit->normal, hit->fraction};
    };
    // A segment too long for the cell walk falls back to testing every indexed object, which gives
    // the same answer at a higher cost.
    if (!for_each_on_segment(q.from, q.to, test))
        for (CollisionObject2D* o : objects_)
            if (o->indexed_) test(o);
    return best;
}

// ---- kinds -----------------------------------------------------------------

void register_physics_kinds(SceneRegistry& registry) {
    // Each factory returns a new node on every call, built with default arguments and outside any
    // tree; it joins a PhysicsWorld only later, on entering one.
    registry.register_kind("Area2D", [] { return std::make_unique<Area2D>(); });
    registry.register_kind("KinematicBody2D", [] { return std::make_unique<KinematicBody2D>(); });
    registry.register_kind("CollisionShape2D", [] { return std::make_unique<CollisionShape2D>(); });
    registry.register_kind("RayCast2D", [] { return std::make_unique<RayCast2D>(); });
}

}  // namespace engine
