// NullCanvas: draws nothing. Headless frames that take no screenshot go through
// it; text and pictures measure as they would in the window, so layouts match.
#pragma once

#include "engine/render/canvas.h"
#include "engine/render/text.h"
#include "engine/render/texture_cache.h"

namespace engine {

class NullCanvas : public Canvas {
public:
    void set_transform(const Transform2D& t) override { transform_ = t; }
    const Transform2D& transform() const override { return transform_; }
    void set_modulate(Color c) override { modulate_ = c; }
    Color modulate() const override { return modulate_; }
    void draw_image(const std::string&, Rect2, Rect2, Color, bool, bool) override {}
    Vec2 image_size(const std::string& path) override { return ImageStore::shared().size(path); }
    void draw_polygon(const std::vector<Vec2>&, Color) override {}
    void draw_polyline(const std::vector<Vec2>&, Color, double, bool) override {}
    void draw_rect(Rect2, Color, bool, double) override {}
    void draw_circle(Vec2, double, Color) override {}
    void draw_text(Vec2, const std::string&, const TextStyle&) override {}
    Vec2 measure_text(const std::string& utf8, const TextStyle& style) override {
        return FontLibrary::shared().measure(utf8, style);
    }

private:
    Transform2D transform_;
    Color modulate_;
};

}  // namespace engine
