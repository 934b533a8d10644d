/*
 * Finds where focus goes when it moves towards one side of the screen. focus_candidates() gathers
 * the controls that can take focus together with their screen rects, and nearest_focus_neighbour()
 * scores those by distance between centres.
 */
#include "engine/ui/focus.h"

#include <cmath>
#include <limits>

namespace engine {

namespace {

void collect(Node* n, const std::function<Rect2(const Control&)>& screen_rect,
             std::vector<FocusCandidate>& out) {
    // A hidden node cuts off its whole subtree, while a disabled control is only left out itself
    // and its children are still visited.
    if (!n->visible()) return;
    if (auto* c = dynamic_cast<Control*>(n); c && c->accepts_focus(false))
        out.push_back({c, screen_rect(*c)});
    for (std::size_t i = 0; i < n->child_count(); ++i) collect(n->child(i), screen_rect, out);
}

Vec2 direction(Side side) {
    switch (side) {
        case Side::Left:
            return {-1, 0};
        case Side::Right:
            return {1, 0};
        case Side::Top:
            // Screen y grows downwards, so up is negative.
            return {0, -1};
        case Side::Bottom:
            return {0, 1};
    }
    return {};
}

}  // namespace

std::vector<FocusCandidate> focus_candidates(
    Node* root, const std::function<Rect2(const Control&)>& screen_rect) {
    std::vector<FocusCandidate> out;
    if (root) collect(root, screen_rect, out);
    return out;
}

Control* nearest_focus_neighbour(Rect2 from, Side side,
                                 const std::vector<FocusCandidate>& candidates,
                                 const Control* exclude) {
    const Vec2 d = direction(side);
    const Vec2 origin = from.center();
    Control* best = nullptr;
    double best_score = std::numeric_limits<double>::infinity();
    for (const FocusCandidate& c : candidates) {
        if (c.control == exclude) continue;
        Vec2 v = c.screen_rect.center() - origin;
        double along = v.dot(d);
        if (along <= 0.5) continue;  // level with us or behind: not on that side
        double across = std::abs(v.cross(d));
        // Sideways distance counts double. Moving right from (0, 0), a centre at (100, 0) scores
        // 100 and beats one at (60, 30), which scores 120.
        double score = along + 2.0 * across;
        // On a tie the earlier candidate stays, which is the first in tree order for a list from
        // focus_candidates(). With nothing on that side the result is null.
        if (score < best_score) {
            best_score = score;
            best = c.control;
        }
    }
    return best;
}

}  // namespace engine
