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

uint32_t cell_hash(int64_t cx, int64_t cy) {
    uint64_t h = static_cast<uint64_t>(cx) * 0x9E3779B97F4A7C15ULL ^
                 static_cast<uint64_t>(cy) * 0xC2B2AE3D27D4EB4FULL;
    h ^= h >> 29;
    return static_cast<uint32_t>(h);
}

bool detectable(const CollisionObject2D& o) {
    if (o.collision_layer == 0) return false;
    return !o.is_area() || static_cast<const Area2D&>(o).is_monitorable();
}

}  // namespace

PhysicsWorld::CellRange PhysicsWorld::cells_of(const Rect2& r, double cell) {
    return {static_cast<int64_t>(std::floor(r.position.x / cell)),
            static_cast<int64_t>(std::floor(r.position.y / cell)),
            static_cast<int64_t>(std::floor(r.end().x / cell)),
            static_cast<int64_t>(std::floor(r.end().y / cell))};
}

PhysicsWorld::PhysicsWorld(SceneTree& tree) : tree_(tree) {}

PhysicsWorld::~PhysicsWorld() {
    // Objects outliving us (a replaced world) keep no pointers into it.
    for (CollisionObject2D* o : objects_) {
        if (o->is_area()) static_cast<Area2D*>(o)->overlaps_.clear();
        o->watched_by_.clear();
        o->world_ = nullptr;
    }
    for (RayCast2D* r : rays_) r->world_ = nullptr;
}

// ---- registration ----------------------------------------------------------

void PhysicsWorld::add_object(CollisionObject2D* o) {
    assert(o->world_ == nullptr);
    o->world_ = this;
    o->world_index_ = objects_.size();
    objects_.push_back(o);
    // The ancestors cannot change while the object stays in the tree.
    o->chain_.clear();
    for (const Node* n = o; n; n = n->parent())
        if (auto* n2 = dynamic_cast<const Node2D*>(n)) o->chain_.push_back(n2);
    std::reverse(o->chain_.begin(), o->chain_.end());
}

void PhysicsWorld::remove_object(CollisionObject2D* o, bool announce) {
    if (o->world_ != this) return;
    if (o->is_area()) {
        auto& area = static_cast<Area2D&>(*o);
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
        if (announce && it->announced) to_tell.push_back({w, w->life()});
        w->overlaps_.erase(it);
    }
    o->watched_by_.clear();

    std::size_t i = o->world_index_;
    objects_[i] = objects_.back();
    objects_[i]->world_index_ = i;
    objects_.pop_back();
    o->world_ = nullptr;
    o->chain_.clear();
    o->cache_.clear();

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
    memo_.clear();
    for (CollisionObject2D* o : objects_) refresh_shapes(*o, memo_.of(o->chain_));
    update_overlaps();
    // Rays see the same positions as this step's overlaps, before any handler runs.
    for (RayCast2D* r : rays_)
        if (r->enabled) r->update(false);
    emit_events();
}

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

void PhysicsWorld::refresh_shapes(CollisionObject2D& o, const Transform2D& xf) {
    o.cache_.clear();
    for (CollisionShape2D* s : o.shapes_)
        if (!s->is_disabled()) o.cache_.add(s->shape(), xf * s->local_transform(), s);
}

void PhysicsWorld::update_overlaps() {
    build_hash();
    events_.clear();
    changed_areas_.clear();
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        if (!objects_[i]->is_area()) continue;
        auto& area = static_cast<Area2D&>(*objects_[i]);
        found_.clear();
        if (area.monitoring_ && area.collision_mask != 0 && !area.cache_.empty())
            query_hash(area, found_);
        diff_area(area, found_);
    }
    if (events_.empty()) return;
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

void PhysicsWorld::build_hash() {
    detectable_.clear();
    large_.clear();
    for (CollisionObject2D* o : objects_)
        if (!o->cache_.empty() && detectable(*o)) detectable_.push_back(o);
    bucket_start_.clear();
    bucket_items_.clear();
    if (detectable_.empty()) return;

    // Cells about the size of a typical object keep both lists and queries short.
    double sum = 0;
    for (const CollisionObject2D* o : detectable_)
        sum += std::max(o->cache_.bounds.size.x, o->cache_.bounds.size.y);
    cell_size_ = std::clamp(sum / static_cast<double>(detectable_.size()), 4.0, 1e6);

    std::size_t entries = 0;
    std::vector<CellRange>& ranges = ranges_;
    ranges.clear();
    for (const CollisionObject2D* o : detectable_) {
        CellRange r = cells_of(o->cache_.bounds, cell_size_);
        ranges.push_back(r);
        if (r.count() <= kMaxCellsPerObject) entries += static_cast<std::size_t>(r.count());
    }
    uint32_t buckets = 16;
    while (buckets < entries) buckets <<= 1;
    bucket_mask_ = buckets - 1;
    bucket_start_.assign(buckets + 1, 0);
    // Counting sort of (cell, object) entries into buckets.
    for (std::size_t i = 0; i < detectable_.size(); ++i) {
        const CellRange& r = ranges[i];
        if (r.count() > kMaxCellsPerObject) continue;
        for (int64_t y = r.y0; y <= r.y1; ++y)
            for (int64_t x = r.x0; x <= r.x1; ++x)
                ++bucket_start_[(cell_hash(x, y) & bucket_mask_) + 1];
    }
    for (uint32_t b = 0; b < buckets; ++b) bucket_start_[b + 1] += bucket_start_[b];
    bucket_items_.resize(entries);
    cursor_.assign(bucket_start_.begin(), bucket_start_.end() - 1);
    for (std::size_t i = 0; i < detectable_.size(); ++i) {
        const CellRange& r = ranges[i];
        if (r.count() > kMaxCellsPerObject) {
            large_.push_back(detectable_[i]);
            continue;
        }
        for (int64_t y = r.y0; y <= r.y1; ++y)
            for (int64_t x = r.x0; x <= r.x1; ++x)
                bucket_items_[cursor_[cell_hash(x, y) & bucket_mask_]++] = static_cast<uint32_t>(i);
    }
}

void PhysicsWorld::query_hash(const CollisionObject2D& area,
                              std::vector<CollisionObject2D*>& found) {
    if (detectable_.empty()) return;
    uint64_t stamp = ++mark_counter_;
    auto test = [&](CollisionObject2D* o) {
        if (o->mark_ == stamp) return;
        o->mark_ = stamp;
        if (o == &area || (area.collision_mask & o->collision_layer) == 0) return;
        if (sets_overlap(area.cache_, o->cache_)) found.push_back(o);
    };
    CellRange r = cells_of(area.cache_.bounds, cell_size_);
    if (r.count() > kMaxCellsPerQuery) {
        for (CollisionObject2D* o : detectable_) test(o);
        return;
    }
    for (int64_t y = r.y0; y <= r.y1; ++y) {
        for (int64_t x = r.x0; x <= r.x1; ++x) {
            uint32_t b = cell_hash(x, y) & bucket_mask_;
            for (uint32_t k = bucket_start_[b]; k < bucket_start_[b + 1]; ++k)
                test(detectable_[bucket_items_[k]]);
        }
    }
    for (CollisionObject2D* o : large_) test(o);
}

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
        if (ov.announced) events_.push_back({&area, ov.other, false});
        std::erase(ov.other->watched_by_, &area);
        area.overlaps_.erase(area.overlaps_.begin() + static_cast<std::ptrdiff_t>(i));
        changed = true;
    }
    for (CollisionObject2D* o : found) {
        if (o->mark_ != found_mark) continue;
        o->mark_ = kept_mark;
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
        for (std::size_t i = n->child_count(); i-- > 0;) stack.push_back(n->child(i));
    }
}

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
            auto it = std::find_if(
                area.overlaps_.begin(), area.overlaps_.end(),
                [&](const Area2D::Overlap& ov) { return ov.other == other && !ov.announced; });
            if (it == area.overlaps_.end()) continue;  // ended before it was told
            it->announced = true;
            if (other->is_area())
                area.area_entered.emit(static_cast<Area2D*>(other));
            else
                area.body_entered.emit(other);
        } else {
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

bool PhysicsWorld::may_touch_segment(const CollisionObject2D& o, const Transform2D& xf, Vec2 from,
                                     Vec2 to) {
    double r = -1;
    for (const CollisionShape2D* s : o.shapes_) {
        if (s->is_disabled()) continue;
        double scale = std::max(std::abs(s->scale.x), std::abs(s->scale.y));
        const Vec2 p = s->position;
        r = std::max(r, std::sqrt(p.x * p.x + p.y * p.y) + s->bounding_radius() * scale);
    }
    if (r < 0) return false;
    // |a| + |b| bounds the length of a basis column without a square root.
    double scale = std::max(std::abs(xf.a) + std::abs(xf.b), std::abs(xf.c) + std::abs(xf.d));
    return distance_to_segment({xf.tx, xf.ty}, from, to) <= r * scale + 1.0;
}

std::optional<PhysicsWorld::RayHit> PhysicsWorld::raycast(const RayQuery& q, bool fresh) {
    std::optional<RayHit> best;
    if (fresh) memo_.clear();
    for (CollisionObject2D* o : objects_) {
        if (o->is_area() ? !q.collide_with_areas : !q.collide_with_bodies) continue;
        if ((o->collision_layer & q.mask) == 0) continue;
        if (std::find(q.exclude.begin(), q.exclude.end(), o) != q.exclude.end()) continue;
        if (fresh) {
            Transform2D xf = memo_.of(o->chain_);
            if (!may_touch_segment(*o, xf, q.from, q.to)) continue;
            refresh_shapes(*o, xf);
        }
        auto hit = intersect_segment(o->cache_, q.from, q.to, q.hit_from_inside);
        if (!hit) continue;
        if (best) {
            double d = hit->fraction - best->fraction;
            if (d > 1e-9) continue;
            if (d >= -1e-9 && !SceneTree::tree_order_less(o, best->collider)) continue;
        }
        best = RayHit{o, o->cache_.sources[hit->shape_index], lerp(q.from, q.to, hit->fraction),
                      hit->normal, hit->fraction};
    }
    return best;
}

// ---- kinds -----------------------------------------------------------------

void register_physics_kinds(SceneRegistry& registry) {
    registry.register_kind("Area2D", [] { return std::make_unique<Area2D>(); });
    registry.register_kind("KinematicBody2D", [] { return std::make_unique<KinematicBody2D>(); });
    registry.register_kind("CollisionShape2D", [] { return std::make_unique<CollisionShape2D>(); });
    registry.register_kind("RayCast2D", [] { return std::make_unique<RayCast2D>(); });
}

}  // namespace engine
