/*
 * Works out which part of a picture goes to which part of the control's rect. Tile draws its own
 * copies and returns; the other modes at most change src or dst and share the single draw at the
 * end.
 */
#include "engine/ui/texture_rect.h"

#include <algorithm>
#include <cmath>

namespace engine {

TextureRect::TextureRect(std::string name, std::string texture_)
    : Control(std::move(name)), texture(std::move(texture_)) {
    mouse_filter = MouseFilter::Pass;
}

Vec2 TextureRect::content_minimum_size() const {
    if (expand || texture.empty()) return {};
    return image_size_for_layout(texture);
}

void TextureRect::draw_control(Canvas& canvas) const {
    if (texture.empty() || size.x <= 0 || size.y <= 0) return;
    const Vec2 pic = canvas.image_size(texture);
    // A zero size would leave the Tile loops stepping by nothing and the aspect modes dividing by
    // zero.
    if (pic.x <= 0 || pic.y <= 0) return;
    Rect2 src;  // whole picture
    Rect2 dst = rect();
    switch (stretch) {
        case Stretch::Scale:
            break;
        case Stretch::Tile: {
            for (double y = 0; y < size.y; y += pic.y) {
                for (double x = 0; x < size.x; x += pic.x) {
                    // The last column and row are cut: a 100 wide picture in a 250 wide rect is
                    // drawn at 0, 100 and 200, the last one 50 wide.
                    Vec2 part{std::min(pic.x, size.x - x), std::min(pic.y, size.y - y)};
                    canvas.draw_image(texture, {{0, 0}, part}, {{x, y}, part}, {}, flip_h, flip_v);
                }
            }
            return;
        }
        case Stretch::Keep:
            dst = {{0, 0}, pic};
            break;
        case Stretch::KeepCentered:
            dst = {(size - pic) * 0.5, pic};
            break;
        case Stretch::KeepAspect:
        case Stretch::KeepAspectCentered: {
            // A 100x100 picture in a 200x100 rect has k = 1; the centred mode puts it at x 50.
            double k = std::min(size.x / pic.x, size.y / pic.y);
            Vec2 s = pic * k;
            dst = {stretch == Stretch::KeepAspect ? Vec2{} : (size - s) * 0.5, s};
            break;
        }
        case Stretch::KeepAspectCovered: {
            double k = std::max(size.x / pic.x, size.y / pic.y);
            // With those same sizes k = 2, so 100x50 of the picture is shown, starting at y 25.
            Vec2 shown = size * (1.0 / k);  // the part of the picture that fits
            src = {(pic - shown) * 0.5, shown};
            break;
        }
    }
    canvas.draw_image(texture, src, dst, {}, flip_h, flip_v);
}

void TextureRect::bind_properties(PropertyList& list) {
    Control::bind_properties(list);
    list.add("texture", &texture);
    list.add("expand", &expand);
    list.add("flip_h", &flip_h);
    list.add("flip_v", &flip_v);
}

}  // namespace engine
