// Registers the drawing node kinds by name (Sprite, Polygon2D, Line2D, YSort,
// CanvasLayer, Particles2D, ScreenEnvironment, FigureSprite, TileSprite) so that
// level maps and scene files can create them.
#pragma once

namespace engine {

class SceneRegistry;

void register_render_kinds(SceneRegistry& registry);

}  // namespace engine
