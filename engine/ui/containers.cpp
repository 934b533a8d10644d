/*
 * Lays out child controls in rows, columns, grids or margins. Each frame process() grows the
 * container to its combined minimum, then calls the subclass's sort_children(), which works out a
 * slot per child and passes it to fit_child_in_rect(). Minimum sizes flow upwards:
 * content_minimum_size() asks the children for theirs, and a nested container asks its own
 * children in turn. The measuring and placing code of a subclass must agree on child order and
 * separation, or the children will not fit the size that was reserved.
 */
#include "engine/ui/containers.h"

#include <algorithm>

namespace engine {

Container::Container(std::string name) : Control(std::move(name)) {
    mouse_filter = MouseFilter::Pass;
    // Layout runs from process(), so without this the children would be placed only on a direct
    // call of sort_children().
    set_process(true);
}

void Container::process(double /*delta_s*/) {
    Vec2 m = combined_minimum_size();
    // Grows but never shrinks: a container of width 200 whose minimum falls to 120 stays at 200.
    // This comes before sorting, so that the slots are cut from the enlarged size.
    size = {std::max(size.x, m.x), std::max(size.y, m.y)};
    sort_children();
}

// The list is in child order, which is also the layout order. It is built anew on each call, so a
// child shown or hidden since then changes the next result.
std::vector<Control*> Container::layout_children() const {
    std::vector<Control*> out;
    for (std::size_t i = 0; i < child_count(); ++i)
        if (auto* c = dynamic_cast<Control*>(child(i)); c && c->visible()) out.push_back(c);
    return out;
}

void Container::fit_child_in_rect(Control& child, Rect2 slot) {
    Vec2 m = child.combined_minimum_size();
    Vec2 pos = slot.position;
    Vec2 sz = slot.size;
    auto axis = [](int flags, double slot_pos, double slot_len, double min_len, double* p,
                   double* len) {
        // Fill returns early, so the shrink flags count only without it. A minimum longer than the
        // slot wins, and the child then runs past the slot's end.
        if (flags & SizeFlags::Fill) {
            *p = slot_pos;
            *len = std::max(slot_len, min_len);
            return;
        }
        *len = min_len;
        *p = slot_pos;
        // For a slot at 20 of length 100 and a minimum of 40, the child starts at 50 centred, at
        // 80 with ShrinkEnd and at 20 with neither. If both flags are set, ShrinkEnd wins because
        // it is applied last.
        if (flags & SizeFlags::ShrinkCenter) *p = slot_pos + (slot_len - min_len) * 0.5;
        if (flags & SizeFlags::ShrinkEnd) *p = slot_pos + slot_len - min_len;
    };
    axis(child.size_flags_horizontal, slot.position.x, slot.size.x, m.x, &pos.x, &sz.x);
    axis(child.size_flags_vertical, slot.position.y, slot.size.y, m.y, &pos.y, &sz.y);
    // The size must be set before the position: set_rect_position() works out the pivot shift from
    // the child's current size.
    child.size = sz;
    child.set_rect_position(pos);
}

// ---- boxes -----------------------------------------------------------------

BoxContainer::BoxContainer(std::string name, bool vertical)
    : Container(std::move(name)), vertical_(vertical) {}

Vec2 BoxContainer::content_minimum_size() const {
    double along = 0, across = 0;
    auto kids = layout_children();
    for (Control* c : kids) {
        Vec2 m = c->combined_minimum_size();
        along += vertical_ ? m.y : m.x;
        across = std::max(across, vertical_ ? m.x : m.y);
    }
    // The test also guards the unsigned subtraction, which would wrap round for an empty list.
    if (kids.size() > 1) along += separation * static_cast<double>(kids.size() - 1);
    return vertical_ ? Vec2{across, along} : Vec2{along, across};
}

void BoxContainer::sort_children() {
    auto kids = layout_children();
    if (kids.empty()) return;
    const double avail = vertical_ ? size.y : size.x;
    const double cross = vertical_ ? size.x : size.y;
    double min_total = separation * static_cast<double>(kids.size() - 1);
    int expanders = 0;
    for (Control* c : kids) {
        Vec2 m = c->combined_minimum_size();
        min_total += vertical_ ? m.y : m.x;
        int flags = vertical_ ? c->size_flags_vertical : c->size_flags_horizontal;
        if (flags & SizeFlags::Expand) ++expanders;
    }
    // When the children need more than there is, spare is 0: they keep their minimum lengths and
    // run past the end.
    double spare = std::max(0.0, avail - min_total);
    double offset = 0;
    // Alignment matters only when no child expands, since expanders use up the spare length.
    if (expanders == 0 && alignment == Alignment::Center) offset = spare * 0.5;
    if (expanders == 0 && alignment == Alignment::End) offset = spare;
    // With a width of 200, separation 4 and minimums 50 and 30, spare is 116. If both expand they
    // get 58 each, so the lengths are 108 and 88 and the second starts at 112.
    double share = expanders > 0 ? spare / expanders : 0.0;
    for (Control* c : kids) {
        Vec2 m = c->combined_minimum_size();
        int flags = vertical_ ? c->size_flags_vertical : c->size_flags_horizontal;
        // Expand widens the slot only. A child without Fill keeps its minimum length and sits in
        // the wider slot as its shrink flags say.
        double len = (vertical_ ? m.y : m.x) + ((flags & SizeFlags::Expand) ? share : 0.0);
        Rect2 slot = vertical_ ? Rect2{0, offset, cross, len} : Rect2{offset, 0, len, cross};
        fit_child_in_rect(*c, slot);
        offset += len + separation;
    }
}

void BoxContainer::bind_properties(PropertyList& list) {
    Container::bind_properties(list);
    list.add("separation", &separation);
}

// ---- grid ------------------------------------------------------------------

GridContainer::GridContainer(std::string name) : Container(std::move(name)) {}

GridContainer::Tracks GridContainer::measure() const {
    Tracks t;
    // A column count of zero or less is treated as 1, which keeps the divisions below valid.
    // sort_children() must clamp in the same way.
    const int cols = std::max(1, columns);
    auto kids = layout_children();
    // Rounds up: 5 children in 2 columns give 3 rows. With no children there are no rows, though
    // the columns still exist with width 0.
    const std::size_t rows = (kids.size() + cols - 1) / cols;
    t.widths.assign(static_cast<std::size_t>(cols), 0.0);
    t.expand_w.assign(static_cast<std::size_t>(cols), false);
    t.heights.assign(rows, 0.0);
    t.expand_h.assign(rows, false);
    for (std::size_t i = 0; i < kids.size(); ++i) {
        std::size_t col = i % cols, row = i / cols;
        Vec2 m = kids[i]->combined_minimum_size();
        t.widths[col] = std::max(t.widths[col], m.x);
        t.heights[row] = std::max(t.heights[row], m.y);
        if (kids[i]->size_flags_horizontal & SizeFlags::Expand) t.expand_w[col] = true;
        if (kids[i]->size_flags_vertical & SizeFlags::Expand) t.expand_h[row] = true;
    }
    return t;
}

Vec2 GridContainer::content_minimum_size() const {
    Tracks t = measure();
    double w = 0, h = 0;
    for (double x : t.widths) w += x;
    for (double y : t.heights) h += y;
    if (t.widths.size() > 1) w += h_separation * static_cast<double>(t.widths.size() - 1);
    if (t.heights.size() > 1) h += v_separation * static_cast<double>(t.heights.size() - 1);
    return {w, h};
}

namespace {
// Hands spare length to the tracks marked to expand.
void spread(std::vector<double>& lens, const std::vector<bool>& expand, double avail, double sep) {
    // Both vectors must have the same length. For widths 50 and 30, separation 4 and 200
    // available, used is 84; if only the second expands, it grows by 116 to 146.
    double used = 0;
    int n = 0;
    for (std::size_t i = 0; i < lens.size(); ++i) {
        used += lens[i];
        if (expand[i]) ++n;
    }
    if (lens.size() > 1) used += sep * static_cast<double>(lens.size() - 1);
    // Also avoids dividing by zero when no track expands. Tracks are never cut below their
    // measured length.
    if (n == 0 || avail <= used) return;
    double share = (avail - used) / n;
    for (std::size_t i = 0; i < lens.size(); ++i)
        if (expand[i]) lens[i] += share;
}
}  // namespace

void GridContainer::sort_children() {
    Tracks t = measure();
    spread(t.widths, t.expand_w, size.x, h_separation);
    spread(t.heights, t.expand_h, size.y, v_separation);
    const int cols = std::max(1, columns);
    // The indices below fit the tracks only because this list has the same order and filter as the
    // one measure() used.
    auto kids = layout_children();
    double y = 0;
    for (std::size_t row = 0; row < t.heights.size(); ++row) {
        double x = 0;
        for (int col = 0; col < cols; ++col) {
            std::size_t i = row * cols + static_cast<std::size_t>(col);
            // The last row may be short: with 5 children in 2 columns, row 2 stops at index 5.
            if (i >= kids.size()) break;
            fit_child_in_rect(*kids[i],
                              {x, y, t.widths[static_cast<std::size_t>(col)], t.heights[row]});
            x += t.widths[static_cast<std::size_t>(col)] + h_separation;
        }
        y += t.heights[row] + v_separation;
    }
}

void GridContainer::bind_properties(PropertyList& list) {
    Container::bind_properties(list);
    list.add("columns", &columns);
    list.add("h_separation", &h_separation);
    list.add("v_separation", &v_separation);
}

// ---- margins ---------------------------------------------------------------

MarginContainer::MarginContainer(std::string name) : Container(std::move(name)) {}

Vec2 MarginContainer::content_minimum_size() const {
    // Children share one area, so the largest in each direction counts, not the sum. An 80x20
    // child with margins of 10 all round needs 100x40.
    Vec2 m;
    for (Control* c : layout_children()) {
        Vec2 cm = c->combined_minimum_size();
        m = {std::max(m.x, cm.x), std::max(m.y, cm.y)};
    }
    return m + Vec2{margin_left + margin_right, margin_top + margin_bottom};
}

void MarginContainer::sort_children() {
    // Margins wider than the container leave an inner size of 0, not a negative one; children then
    // still get their minimum size.
    Rect2 inner{margin_left, margin_top, std::max(0.0, size.x - margin_left - margin_right),
                std::max(0.0, size.y - margin_top - margin_bottom)};
    for (Control* c : layout_children()) fit_child_in_rect(*c, inner);
}

void MarginContainer::bind_properties(PropertyList& list) {
    Container::bind_properties(list);
    list.add("margin_left", &margin_left);
    list.add("margin_top", &margin_top);
    list.add("margin_right", &margin_right);
    list.add("margin_bottom", &margin_bottom);
}

}  // namespace engine
