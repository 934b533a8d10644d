/*
 * Gives a scene registry one factory per drawing node kind, each under the name its nodes are
 * stored by, so that asking for a kind by name yields a new default-made node held by a
 * unique_ptr.
 */
#include "engine/render/render_kinds.h"

#include <memory>

#include "engine/core/scene_registry.h"
#include "engine/render/canvas_layer.h"
#include "engine/render/figure_sprite.h"
#include "engine/render/particles.h"
#include "engine/render/screen_environment.h"
#include "engine/render/sprite.h"
#include "engine/render/ysort.h"

namespace engine {
namespace {

template <class T>
void add(SceneRegistry& r, const char* kind) {
    // The lambda captures nothing, so the stored factory depends on no object's lifetime.
    r.register_kind(kind, [] { return std::make_unique<T>(); });
}

}  // namespace

void register_render_kinds(SceneRegistry& r) {
    add<Sprite>(r, "Sprite");
    add<Polygon2D>(r, "Polygon2D");
    add<Line2D>(r, "Line2D");
    add<YSort>(r, "YSort");
    add<CanvasLayer>(r, "CanvasLayer");
    add<Particles2D>(r, "Particles2D");
    add<ScreenEnvironment>(r, "ScreenEnvironment");
    add<FigureSprite>(r, "FigureSprite");
    add<TileSprite>(r, "TileSprite");
}

}  // namespace engine
