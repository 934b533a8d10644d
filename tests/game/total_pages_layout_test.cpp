// Every tab of the total menu, with its real page, opened on a running level
// through the HUD's button and the tab buttons: what the page shows lies inside
// the menu's page area and the screen, no text runs out of its box, and no two
// texts overlap.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/ui/label.h"
#include "engine/ui/scroll_container.h"
#include "game/menus/archive/register_archive.h"
#include "game/menus/gear/register_gear.h"
#include "game/menus/handbook/UI_kapai_detailed.h"
#include "game/menus/handbook/UI_tianfu.h"
#include "game/menus/handbook/UI_tianfu_kapai.h"
#include "game/menus/handbook/register_handbook.h"
#include "game/menus/total/UI_tab_one.h"
#include "total_fixture.h"

namespace {

using engine::Control;
using engine::Vec2;
using game::UI_Total;
using total_test::TotalTest;

// Turns the open page into axis-aligned screen rectangles and compares them. The tests unlock the
// tabs, open the menu, go to a tab and let its animations run, then hand the menu to check_page.
// That walks the page's nodes, holds the sized controls against the page area or the scroll view
// around them, and gathers the drawn texts. The texts are compared in pairs only after the walk,
// since two that collide can sit in different branches.
struct Box {
    double x0, y0, x1, y1;
    // The slack widens the outer box, so rounding does not fail a fit: against a right edge of
    // 1280, 1280.4 passes and 1280.6 does not.
    bool inside(const Box& o, double slack = 0.5) const {
        return x0 >= o.x0 - slack && y0 >= o.y0 - slack && x1 <= o.x1 + slack && y1 <= o.y1 + slack;
    }
    // Here the slack shrinks the shared area, so boxes that only touch do not count: 0 to 100 and
    // 99.6 to 200 are apart, because 99.6 is not below 99.5.
    bool overlaps(const Box& o, double slack = 0.5) const {
        return x0 < o.x1 - slack && o.x0 < x1 - slack && y0 < o.y1 - slack && o.y0 < y1 - slack;
    }
};

std::ostream& operator<<(std::ostream& os, const Box& b) {
    return os << "(" << b.x0 << "," << b.y0 << ")-(" << b.x1 << "," << b.y1 << ")";
}

// A shown text and where it is drawn on screen.
struct Text {
    std::string who;
    Box box;
};

class TotalPagesLayoutTest : public TotalTest {
protected:
    void start_all() {
        start({});  // every page is the real one
        // Must come before the menu is opened: a tab whose scene is not registered shows an empty
        // page instead.
        game::register_handbook_scenes(tree().registry());
        game::register_gear_scenes(tree().registry());
        game::register_archive_scenes(tree().registry());
        // The tests go by the tab buttons, and a locked tab's button is disabled.
        ps().jiesuo_book = true;
        ps().set_jiesuo_tree(true);
        ps().set_jiesuo_archive(true);
        ps().jiesuo_suit = ps().jiesuo_screen = ps().jiesuo_jiyi = true;
    }

    Box screen_box(const Control& c) const {
        auto& gui = engine::Gui::of(const_cast<TotalPagesLayoutTest*>(this)->tree());
        const auto xf = gui.screen_transform(c);
        const Vec2 a = xf.apply({0, 0}), b = xf.apply(c.size);
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    }
    // Where a label's lines are drawn, from its alignment and the font's measure.
    Box text_box(const engine::Label& l) const {
        const auto lines = l.lines();
        double w = 0;
        for (const auto& line : lines)
            w = std::max(w, engine::measure_with(nullptr, line, l.style).x);
        const double h =
            engine::line_height_of(nullptr, l.style) * static_cast<double>(lines.size());
        // Zero stands for left and top. A 120 wide line in a 200 wide label starts at 40 when
        // centred and at 80 when right-aligned; a 240 wide one centred starts at -20, so the box
        // shows the spill on both sides.
        double x = 0, y = 0;
        if (l.align == engine::HAlign::Center) x = (l.size.x - w) / 2;
        if (l.align == engine::HAlign::Right) x = l.size.x - w;
        if (l.valign == engine::VAlign::Center) y = (l.size.y - h) / 2;
        if (l.valign == engine::VAlign::Bottom) y = l.size.y - h;
        const Box r = screen_box(l);
        return {r.x0 + x, r.y0 + y, r.x0 + x + w, r.y0 + y + h};
    }
    static std::string path_of(const engine::Node& n, const engine::Node& root) {
        std::string p = n.name();
        for (const engine::Node* a = n.parent(); a && a != &root; a = a->parent())
            p = a->name() + "/" + p;
        return p;
    }

    // Checks the shown page of the menu; `what` names the case in messages.
    void check_page(UI_Total& m, const std::string& what) {
        SCOPED_TRACE(what);
        // Needs `this->`, because the local variable already hides the method in its own
        // initialiser.
        engine::Node* page = this->page(m);
        ASSERT_NE(page, nullptr);
        const Box area = screen_box(*m.obj_ctl_gongneng);
        const Box screen{0, 0, 1280, 720};
        std::vector<Text> texts;
        // A std::function, so that the lambda can call itself. `clip` is the view of the nearest
        // scroll container above the node, or null outside of one.
        std::function<void(engine::Node&, const Box*)> walk = [&](engine::Node& n,
                                                                  const Box* clip) {
            auto* c = dynamic_cast<Control*>(&n);
            // Returning here drops the whole branch, so the children of a hidden or almost
            // transparent control are not checked either.
            if (c && (!c->is_visible_in_tree() || c->effective_modulate().a < 0.05f)) return;
            const Box* inner = clip;
            Box scroll_box{};
            // A control without area is not checked itself, but its children still are.
            if (c && c->size.x > 0 && c->size.y > 0) {
                const Box b = screen_box(*c);
                const std::string who = path_of(n, *page);
                // a scrolled list may run past its view, but never sideways
                const bool hidden_by_scroll = clip && (b.y1 <= clip->y0 || b.y0 >= clip->y1);
                if (clip) {
                    EXPECT_TRUE(b.x0 >= clip->x0 - 0.5 && b.x1 <= clip->x1 + 0.5)
                        << who << " " << b << " runs out of its scroll view " << *clip;
                } else {
                    EXPECT_TRUE(b.inside(area))
                        << who << " " << b << " outside the page area " << area;
                    EXPECT_TRUE(b.inside(screen)) << who << " " << b << " off the screen";
                }
                std::string text;
                Box tb{};
                if (auto* l = dynamic_cast<engine::Label*>(c); l && !l->text.empty()) {
                    text = l->text;
                    tb = text_box(*l);
                } else if (auto* btn = dynamic_cast<engine::Button*>(c);
                           btn && !btn->text.empty()) {
                    text = btn->text;
                    const Vec2 s = engine::measure_with(nullptr, btn->text, btn->font);
                    // A button's text is taken as centred: in a box from 100 to 200, a 40 wide
                    // text runs from 130 to 170.
                    tb = {(b.x0 + b.x1 - s.x) / 2, (b.y0 + b.y1 - s.y) / 2, (b.x0 + b.x1 + s.x) / 2,
                          (b.y0 + b.y1 + s.y) / 2};
                }
                // A row wholly above or below its scroll view is not drawn, so its text cannot
                // collide with anything; one that is partly in view still counts.
                if (!text.empty() && !hidden_by_scroll) {
                    EXPECT_TRUE(tb.inside(b, 1.0))
                        << who << " \"" << text << "\" " << tb << " spills out of its box " << b;
                    texts.push_back({who + " \"" + text + "\"", tb});
                }
                if (dynamic_cast<engine::ScrollContainer*>(c)) {
                    scroll_box = b;
                    inner = &scroll_box;
                }
            }
            for (engine::Node* child : n.children())
                if (!child->is_queued_for_deletion()) walk(*child, inner);
        };
        walk(*page, nullptr);
        // Without this, a page with no texts would pass the overlap check unseen.
        EXPECT_FALSE(texts.empty());
        for (std::size_t i = 0; i < texts.size(); ++i)
            for (std::size_t j = i + 1; j < texts.size(); ++j)
                EXPECT_FALSE(texts[i].box.overlaps(texts[j].box))
                    << texts[i].who << " " << texts[i].box << " overlaps " << texts[j].who << " "
                    << texts[j].box;
    }
};

TEST_F(TotalPagesLayoutTest, EveryTabsPageFitsThePageAreaWithNoTextOverlapping) {
    start_all();
    UI_Total* m = open();
    ASSERT_NE(m, nullptr);
    for (int t = 1; t <= UI_Total::tab_count; ++t) {
        if (t > 1) click(*m->tab(t)->btn);
        tree().advance_seconds(1.5);  // the page's own opening animations
        // Stops the test if the click did not take, as the previous tab's page would be measured
        // under this tab's name.
        ASSERT_EQ(m->tab(t)->choose(), true) << "tab " << t;
        check_page(*m, "tab " + std::to_string(t));
    }
}

TEST_F(TotalPagesLayoutTest, PanelsOverTheirPagesFitToo) {
    struct Case {
        std::string what;
        int tab;
        std::function<void(engine::Node& page)> act;
    };
    const Case cases[] = {
        {"handbook card detail", 2,
         [&](engine::Node& page) {
             // The reference cast throws if tab 2 holds some other page, so the click cannot go to
             // a wrong object.
             auto& book = dynamic_cast<game::UI_tianfu&>(page);
             click(*book.kapai.front());
         }},
        {"second suit", 5, [&](engine::Node&) { tap("ui_tag_down"); }},
    };
    for (const auto& c : cases) {
        start_all();
        UI_Total* m = open();
        ASSERT_NE(m, nullptr);
        click(*m->tab(c.tab)->btn);
        tree().advance_seconds(1.5);
        c.act(*page(*m));
        tree().advance_seconds(1.0);
        check_page(*m, c.what);
    }
}

}  // namespace
