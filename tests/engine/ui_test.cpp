// Interface controls: markup, wrapping, focus moves, pointer routing, containers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene_tree.h"
#include "engine/platform/input_map.h"
#include "engine/render/canvas_layer.h"
#include "engine/render/recording_canvas.h"
#include "engine/render/renderer.h"
#include "engine/ui/bbcode.h"
#include "engine/ui/button.h"
#include "engine/ui/containers.h"
#include "engine/ui/gui.h"
#include "engine/ui/label.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/rich_text_label.h"
#include "engine/ui/scroll_container.h"
#include "engine/ui/text_layout.h"

using namespace engine;

namespace {

// Every character is char_px wide and tall, so layouts can be worked out by hand.
class FixedCanvas : public RecordingCanvas {
public:
    // Expected positions below are worked out from this value: at 10, a 100 px line holds ten
    // characters.
    double char_px = 10;
    // Counts code points, not bytes, so a Chinese character that takes three bytes in UTF-8 is
    // still 10 px wide. The style is ignored, so font settings cannot shift a layout.
    Vec2 measure_text(const std::string& s, const TextStyle&) override {
        return {utf8_length(s) * char_px, char_px};
    }
    struct Drawn {
        std::string text;
        Vec2 screen;
        Color color;
    };
    // Keeps the order in which the ops were recorded, which lets tests address lines by index. The
    // first point is mapped through op.screen, so positions compare in screen pixels.
    std::vector<Drawn> drawn_texts() const {
        std::vector<Drawn> out;
        for (const CanvasOp& op : ops)
            if (op.kind == CanvasOp::Kind::Text)
                out.push_back({op.text, op.screen(op.points[0]), op.color});
        return out;
    }
};

// Flattens the runs into one comparable string: for each run its flags in the fixed order b, i, u,
// c and then colour, in angle brackets, followed by its text. An unstyled run gets empty brackets;
// any set colour but pure red becomes "col".
std::string describe(const RichText& t) {
    std::string s;
    for (const TextRun& r : t.runs) {
        s += "<";
        if (r.bold) s += "b";
        if (r.italic) s += "i";
        if (r.underline) s += "u";
        if (r.center) s += "c";
        if (r.color) s += r.color == Color::rgb8(255, 0, 0) ? "red" : "col";
        s += ">" + r.text;
    }
    return s;
}

// A tree with one screen layer; the measure canvas is the fixed one.
class UiTest : public ::testing::Test {
protected:
    // The measure canvas goes in first, so what the tests build afterwards measures its text with
    // the fixed widths. Moving the scene into the tree hands over ownership but leaves the nodes
    // at their addresses, so layer stays usable.
    void SetUp() override {
        set_measure_canvas(&canvas);
        auto scene = std::make_unique<Node2D>("scene");
        layer = static_cast<CanvasLayer*>(scene->add_child(std::make_unique<CanvasLayer>("hud")));
        tree.set_current_scene(std::move(scene));
    }
    // The pointer set in SetUp leads to a member of this fixture; left in place it would dangle
    // once the fixture is destroyed.
    void TearDown() override { set_measure_canvas(nullptr); }

    template <class T>
    T* add(Node* parent, std::string name, Rect2 r) {
        auto* c = parent->add_new_child<T>(std::move(name));
        c->position = r.position;
        c->size = r.size;
        return c;
    }

    // Takes two frames: one in which the action counts as just pressed, one after the release, so
    // that a second tap of the same action is a new press and not a continued hold.
    void tap(const std::string& action) {
        tree.input().action_press(action);
        tree.advance_frames(1);
        tree.input().action_release(action);
        tree.advance_frames(1);
    }

    // Queues one event and runs a frame, so its effects can be checked when the call returns. The
    // same number fills both button and finger, which serves mouse and touch events alike.
    void pointer(InputEvent::Type type, Vec2 at, bool pressed, int button_or_finger = 1) {
        InputEvent e;
        e.type = type;
        e.position = at;
        e.pressed = pressed;
        e.button = button_or_finger;
        e.finger = button_or_finger;
        tree.input().push_event(e);
        tree.advance_frames(1);
    }
    void mouse_down(Vec2 at, int button = 1) {
        pointer(InputEvent::Type::PointerButton, at, true, button);
    }
    void mouse_up(Vec2 at, int button = 1) {
        pointer(InputEvent::Type::PointerButton, at, false, button);
    }
    void mouse_move(Vec2 at) { pointer(InputEvent::Type::PointerMotion, at, false); }

    Control* focused() { return Gui::of(tree).focused(); }

    FixedCanvas canvas;
    SceneTree tree;
    CanvasLayer* layer = nullptr;
};

// Counts a button's signals.
struct Presses {
    int pressed = 0, down = 0, up = 0;
    // The lambdas capture this object's address, so it must stay in place while the button can
    // still emit; a copy would have counters that no signal reaches.
    explicit Presses(Button* b) {
        b->pressed.connect([this] { ++pressed; });
        b->button_down.connect([this] { ++down; });
        b->button_up.connect([this] { ++up; });
    }
};

// Records the raw input that reaches the game's nodes.
class InputProbe : public Node {
public:
    InputProbe() : Node("probe") { set_process_input(true); }
    void input(const InputEvent& e) override { events.push_back(e); }
    std::vector<InputEvent> events;
};

}  // namespace

TEST(BBCode, ParsesTagsAndCountsVisibleCharacters) {
    struct Case {
        std::string markup, runs;
        int total;
    };
    // An unknown tag kept as text counts in full: "[wave]" is 6, x is 1 and "[/wave]" is 7, giving
    // 14. With the bad colour the opening tag stays as text, 12 plus 1 for x, while its closing
    // tag matches nothing open and is dropped.
    const Case cases[] = {
        {"你好", "<>你好", 2},
        {"[color=#ff0000]红[/color]色", "<red>红<>色", 2},
        {"[b][i]粗斜[/i]粗[/b]平", "<bi>粗斜<b>粗<>平", 4},
        {"[u]下[/u][center]中[/center]", "<u>下<c>中", 2},
        {"[wave]x[/wave]", "<>[wave]x[/wave]", 14},        // unknown tags stay as text
        {"[color=oops]x[/color]", "<>[color=oops]x", 13},  // a bad colour is an unknown tag
        {"[b]unclosed", "<b>unclosed", 8},                 // open to the end
        {"stray[/b] close", "<>stray close", 11},          // closes nothing: dropped
        {"[b][i]x[/b]y[/i]", "<bi>x<i>y", 2},              // overlapping tags close by kind
        {"a [ b ] c", "<>a [ b ] c", 9},
        {"[[b]x", "<>[<b>x", 2},
        {"[lb]b[rb]", "<>[b]", 3},
        {"第一行\n第二", "<>第一行\n第二", 5},  // line breaks do not count
        {"", "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.markup);
        RichText t = parse_bbcode(c.markup);
        EXPECT_EQ(describe(t), c.runs);
        EXPECT_EQ(t.total_characters, c.total);
    }
}

TEST(TextLayout, WrapsChineseByCharacterAndLatinByWord) {
    struct Case {
        std::string text;
        double width;
        std::vector<std::string> lines;
    };
    // A line may be exactly as wide as the limit: "hello world" is 11 characters, 110 px, and fits
    // in 110. The space at a wrap is dropped. In the comma case 你好 would fit in 20 px, but the
    // comma would then start a line, so 好 moves down with it. A width of 0 turns wrapping off:
    // only line breaks split, and double spaces survive.
    const Case cases[] = {
        {"一二三四五六", 40, {"一二三四", "五六"}},
        {"hello world foo", 110, {"hello world", "foo"}},
        {"hello world", 50, {"hello", "world"}},
        {"abcdefghij", 40, {"abcd", "efgh", "ij"}},  // too long for a line: by letter
        {"你好，世界", 20, {"你", "好，", "世界"}},  // a comma never starts a line
        {"他说：「走」", 30, {"他说：", "「走」"}},  // nor does an opening bracket end one
        {"中文text混合", 40, {"中文", "text", "混合"}},
        {"第一行\n第二", 0, {"第一行", "第二"}},
        {"a  b", 0, {"a  b"}},
    };
    auto width_of = [](std::string_view s) { return utf8_length(s) * 10.0; };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(wrap_text(c.text, c.width, width_of), c.lines);
    }
}

TEST_F(UiTest, LabelWrapsAndAlignsItsLinesInItsRect) {
    auto* label = add<Label>(layer, "label", {100, 50, 100, 60});
    label->text = "一二三四五六七八九十一二";
    label->autowrap = true;
    struct Case {
        HAlign h;
        VAlign v;
        Vec2 second_line;
    };
    // Twelve characters in a 100 px rect make a line of ten and a line of two, 20 px wide.
    // Centred, the second starts at x = 100 + (100 - 20) / 2 = 140 and y = 50 + (60 - 20) / 2 + 10
    // = 80. Right and bottom, it starts at x = 200 - 20 = 180 and y = 110 - 10 = 100.
    const Case cases[] = {
        {HAlign::Left, VAlign::Top, {100, 60}},
        {HAlign::Center, VAlign::Center, {140, 80}},  // two lines of 10 px in 60: 20 down
        {HAlign::Right, VAlign::Bottom, {180, 100}},
    };
    for (const auto& c : cases) {
        label->align = c.h;
        label->valign = c.v;
        canvas.clear();
        Renderer().draw(tree, canvas);
        auto drawn = canvas.drawn_texts();
        ASSERT_EQ(drawn.size(), 2u);
        EXPECT_EQ(drawn[0].text, "一二三四五六七八九十");
        EXPECT_EQ(drawn[1].text, "一二");
        EXPECT_EQ(drawn[1].screen, c.second_line);
    }
    // The minimum height follows the wrapped text, two lines of 10 px, not the rect's 60.
    EXPECT_EQ(label->combined_minimum_size().y, 20);
}

TEST_F(UiTest, TypedOutRichTextRevealsCharactersWithoutMarkupAndNeverReflows) {
    auto* text = add<RichTextLabel>(layer, "line", {0, 0, 30, 100});
    text->set_bbcode("[color=#ff0000]你好[/color]世界");
    EXPECT_EQ(text->total_character_count(), 4);

    struct Case {
        int visible;
        std::vector<std::string> texts;
    };
    // At 30 px the first line holds 你好世, and 界 wraps to the second. With 3 visible, the red run
    // and 世 are drawn, 世 at x = 20 after two characters; the fourth appears at (0, 10). A count of
    // -1 shows everything.
    const Case cases[] = {
        {0, {}},
        {1, {"你"}},
        {3, {"你好", "世"}},
        {4, {"你好", "世", "界"}},
        {-1, {"你好", "世", "界"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.visible);
        text->visible_characters = c.visible;
        canvas.clear();
        Renderer().draw(tree, canvas);
        auto drawn = canvas.drawn_texts();
        std::vector<std::string> got;
        for (auto& d : drawn) got.push_back(d.text);
        EXPECT_EQ(got, c.texts);
        if (drawn.size() >= 2) {
            EXPECT_EQ(drawn[0].color, Color::rgb8(255, 0, 0));
            EXPECT_EQ(drawn[1].screen, Vec2(20, 0));  // where it stands in the whole line
        }
        if (drawn.size() == 3) {
            EXPECT_EQ(drawn[2].screen, Vec2(0, 10));
        }
    }
    // Half of 4 characters is 2. Full visibility is stored as -1, the show-all value, rather than
    // as the count 4.
    text->set_percent_visible(0.5);
    EXPECT_EQ(text->visible_characters, 2);
    text->set_percent_visible(1.0);
    EXPECT_EQ(text->visible_characters, -1);
}

TEST_F(UiTest, DirectionActionsMoveFocusAndConfirmPressesTheFocusedButton) {
    auto* box = add<VBoxContainer>(layer, "menu", {500, 300, 200, 0});
    std::vector<Button*> b;
    for (const char* n : {"new", "continue", "quit", "extra"}) {
        b.push_back(box->add_new_child<Button>(n, n));
        b.back()->minimum_size = {200, 50};
    }
    Presses p0(b[0]), p1(b[1]), p2(b[2]);
    b[3]->focus_mode = FocusMode::None;  // unfocusable: moves skip it
    // This frame lets the container place its children, since direction moves depend on where the
    // buttons are. The one after grab_focus matters too: a confirm in the same frame as a new
    // focus is ignored.
    tree.advance_frames(1);
    b[0]->grab_focus();
    tree.advance_frames(1);

    tap("ui_down");
    EXPECT_EQ(focused(), b[1]);
    tap("ui_queren");
    EXPECT_EQ(p1.pressed, 1);
    tap("ui_accept");
    EXPECT_EQ(p1.pressed, 2);
    tree.input().action_press("ui_queren", 1);  // Enter raises both: one press
    tree.input().action_press("ui_accept", 1);
    tree.advance_frames(1);
    tree.input().release_all();
    tree.advance_frames(1);
    EXPECT_EQ(p1.pressed, 3);
    EXPECT_EQ(p0.pressed + p2.pressed, 0);

    tap("ui_down");
    tap("ui_down");  // nothing focusable below: stays
    EXPECT_EQ(focused(), b[2]);
    tap("ui_right");
    EXPECT_EQ(focused(), b[2]);

    b[1]->disabled = true;  // disabled controls are passed over
    tap("ui_up");
    EXPECT_EQ(focused(), b[0]);
    // Enabled again, "continue" is once more the nearest button below "new", so the next move
    // shows that the path takes precedence over position.
    b[1]->disabled = false;

    b[0]->focus_neighbour_bottom = "../quit";  // an explicit neighbour wins
    tap("ui_down");
    EXPECT_EQ(focused(), b[2]);
    tap("ui_focus_next");
    EXPECT_EQ(focused(), b[0]);  // wraps round in tree order, skipping "extra"
    // Still the three confirms from before: moving the focus presses nothing.
    EXPECT_EQ(p0.pressed + p1.pressed + p2.pressed, 3);

    b[0]->set_visible(false);  // a hidden control loses the focus
    tree.advance_frames(1);
    EXPECT_EQ(focused(), nullptr);
}

TEST_F(UiTest, NearestNeighbourFollowsTheGrid) {
    auto* grid = add<GridContainer>(layer, "grid", {0, 0, 0, 0});
    grid->columns = 2;
    std::vector<Button*> cell;
    for (int i = 0; i < 4; ++i) {
        cell.push_back(grid->add_new_child<Button>("c" + std::to_string(i)));
        cell.back()->minimum_size = {100, 100};
    }
    tree.advance_frames(1);
    cell[0]->grab_focus();
    tree.advance_frames(1);
    // A clockwise walk over c0 c1 above c2 c3. Each move starts where the one before ended, so the
    // entries cannot be reordered.
    std::vector<std::pair<std::string, Button*>> moves = {
        {"ui_right", cell[1]}, {"ui_down", cell[3]}, {"ui_left", cell[2]}, {"ui_up", cell[0]}};
    for (auto& [action, want] : moves) {
        SCOPED_TRACE(action);
        tap(action);
        EXPECT_EQ(focused(), want);
    }
}

// The press that opens a menu must not also press the button the menu focuses.
class Opener : public Node {
public:
    Button* target = nullptr;
    Opener() : Node("opener") { set_process(true); }
    // Runs inside the frame, while the press is still new, so the focus changes in the very frame
    // that carries the confirm. The target must be set by then.
    void process(double) override {
        if (tree()->input().is_action_just_pressed("ui_queren")) target->grab_focus();
    }
};

TEST_F(UiTest, AFocusTakenDuringAFrameIgnoresThatFramesConfirm) {
    auto* b = add<Button>(layer, "first", {0, 0, 100, 40});
    Presses p(b);
    tree.current_scene()->add_new_child<Opener>()->target = b;
    tap("ui_queren");
    EXPECT_EQ(focused(), b);
    EXPECT_EQ(p.pressed, 0);
    // The opener grabs the focus again here, but the button already has it, so this confirm is not
    // ignored.
    tap("ui_queren");
    EXPECT_EQ(p.pressed, 1);
}

TEST_F(UiTest, PointerPressReachesTheTopmostControlAsDrawn) {
    // Tree order alone would put the world button on top; the layer draws above it.
    auto* world = add<Button>(tree.current_scene(), "world", {0, 0, 200, 200});
    auto* hud = add<Button>(layer, "hud", {50, 50, 100, 100});
    auto* low = add<Button>(layer, "low_z", {50, 50, 100, 100});
    low->z_index = -1;  // added later but drawn underneath
    Presses pw(world), ph(hud), pl(low);
    tree.advance_frames(1);

    mouse_down({100, 100});
    EXPECT_EQ(ph.down, 1);
    // Scaled about its centre, the 100 px face is drawn 95 px wide with its corner at 52.5, yet
    // the centre stays at (100, 100) and rect_position still reports the unscaled corner at 50.
    EXPECT_DOUBLE_EQ(hud->scale.x, 0.95);  // the held look, about the centre:
    EXPECT_TRUE(hud->to_global({50, 50}).is_equal_approx({100, 100}));
    EXPECT_TRUE(hud->rect_position().is_equal_approx({50, 50}));
    mouse_up({100, 100});
    EXPECT_EQ(ph.pressed, 1);
    EXPECT_EQ(hud->scale, Vec2(1, 1));
    EXPECT_EQ(hud->position, Vec2(50, 50));

    mouse_down({100, 100});
    mouse_up({400, 400});  // let go elsewhere: up, but no press
    // Includes the first click's release, so this one added an up but no press.
    EXPECT_EQ(ph.up, 2);
    EXPECT_EQ(ph.pressed, 1);
    EXPECT_EQ(hud->scale, Vec2(1, 1));

    mouse_down({20, 20});
    mouse_up({20, 20});
    EXPECT_EQ(pw.pressed, 1);
    EXPECT_EQ(pl.down + pl.pressed, 0);

    // Now low_z gets the click rather than world: z_index ranks it only within its layer, and the
    // layer still draws above the scene.
    hud->mouse_filter = MouseFilter::Ignore;  // see-through: the next one down gets it
    mouse_down({100, 100});
    mouse_up({100, 100});
    EXPECT_EQ(pl.pressed, 1);
}

TEST_F(UiTest, EventsNoControlStopsGoOnToTheGame) {
    auto* probe =
        static_cast<InputProbe*>(tree.current_scene()->add_child(std::make_unique<InputProbe>()));
    add<Button>(layer, "button", {0, 0, 100, 100});
    auto* pass = add<Control>(layer, "pass", {200, 0, 100, 100});
    pass->mouse_filter = MouseFilter::Pass;
    tree.advance_frames(1);

    mouse_down({50, 50});
    mouse_up({50, 50});
    EXPECT_TRUE(probe->events.empty());
    // The Pass control lies under the first press and no control under the second; both reach the
    // probe, in the order sent.
    mouse_down({250, 50});
    mouse_down({600, 600});
    ASSERT_EQ(probe->events.size(), 2u);
    EXPECT_EQ(probe->events[1].position, Vec2(600, 600));
}

TEST_F(UiTest, EachFingerHoldsItsOwnButton) {
    auto* a = add<Button>(layer, "a", {0, 0, 100, 100});
    auto* b = add<Button>(layer, "b", {200, 0, 100, 100});
    Presses pa(a), pb(b);
    tree.advance_frames(1);
    // A finger's release goes to the button that finger pressed, wherever it lands. Finger 2 ends
    // at (50, 50), outside b, so b gets an up without a press, and a stays held by finger 1.
    // Finger 1 drifts 10 px but is still inside a, so its release counts as a press.
    pointer(InputEvent::Type::Touch, {50, 50}, true, 1);
    pointer(InputEvent::Type::Touch, {250, 50}, true, 2);
    pointer(InputEvent::Type::Touch, {50, 50}, false, 2);  // finger 2 lets go over a: b's release
    EXPECT_EQ(pb.up, 1);
    EXPECT_EQ(pb.pressed, 0);
    EXPECT_TRUE(a->is_held());
    pointer(InputEvent::Type::Touch, {60, 60}, false, 1);
    EXPECT_EQ(pa.pressed, 1);
}

TEST_F(UiTest, HoverFollowsThePointer) {
    auto* b = add<Button>(layer, "b", {0, 0, 100, 100});
    int entered = 0, exited = 0;
    b->mouse_entered.connect([&] { ++entered; });
    b->mouse_exited.connect([&] { ++exited; });
    tree.advance_frames(1);
    mouse_move({50, 50});
    // A move within the same control does not enter it again, so entered stays at 1.
    mouse_move({60, 50});
    EXPECT_EQ(b->current_look(), Button::Look::Hover);
    mouse_move({500, 50});
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(exited, 1);
    EXPECT_EQ(b->current_look(), Button::Look::Normal);
}

class ScrollTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        scroll = add<ScrollContainer>(layer, "list", {0, 0, 100, 100});
        auto* box = scroll->add_new_child<VBoxContainer>("entries");
        // Without gaps, entry i lies at y = 40 * i and the ten entries are 400 px tall, which
        // leaves 300 to scroll in a 100 px view.
        box->separation = 0;
        for (int i = 0; i < 10; ++i) {
            entries.push_back(box->add_new_child<Button>("e" + std::to_string(i)));
            entries.back()->minimum_size = {100, 40};
        }
        tree.advance_frames(1);
    }
    ScrollContainer* scroll = nullptr;
    std::vector<Button*> entries;
};

TEST_F(ScrollTest, WheelAndFocusScrollTheList) {
    EXPECT_DOUBLE_EQ(scroll->max_scroll(), 300);
    mouse_down({50, 50}, 5);  // the wheel over a button scrolls its list
    mouse_up({50, 50}, 5);
    EXPECT_DOUBLE_EQ(scroll->scroll_vertical, 48);
    // Entry 9 spans 360 to 400, so it shows in full only with the view at 300 to 400. Entry 0 then
    // brings the offset back to 0, which the click at y = 130 below relies on.
    entries[9]->grab_focus();
    tree.advance_frames(2);
    EXPECT_DOUBLE_EQ(scroll->scroll_vertical, 300);
    entries[0]->grab_focus();
    tree.advance_frames(2);
    EXPECT_DOUBLE_EQ(scroll->scroll_vertical, 0);

    Presses p3(entries[3]);  // at y 120..160: below the list's rect, so not hit
    mouse_down({50, 130});
    mouse_up({50, 130});
    EXPECT_EQ(p3.down, 0);
}

TEST_F(ScrollTest, DraggingAButtonScrollsInsteadOfPressing) {
    Presses p1(entries[1]);
    mouse_down({50, 60});
    mouse_move({50, 55});  // under the threshold: still a press
    EXPECT_TRUE(entries[1]->is_held());
    mouse_move({50, 20});
    EXPECT_FALSE(entries[1]->is_held());
    // The offset counts from where the press began, 60 - 20 = 40, so the 5 px moved under the
    // threshold are not lost.
    EXPECT_DOUBLE_EQ(scroll->scroll_vertical, 40);
    mouse_up({50, 20});
    EXPECT_EQ(p1.down, 1);
    // The abandoned hold still ends with one up to match its down, and letting go of the mouse
    // adds no second one.
    EXPECT_EQ(p1.up, 1);
    EXPECT_EQ(p1.pressed, 0);
}

TEST_F(UiTest, ContainersPlaceChildrenWithMarginsSeparationAndExpand) {
    auto* margin = add<MarginContainer>(layer, "frame", {0, 0, 300, 200});
    margin->set_margins(10);
    auto* col = margin->add_new_child<VBoxContainer>("col");
    col->separation = 5;
    auto* top = col->add_new_child<Control>("top");
    top->minimum_size = {50, 30};
    auto* row = col->add_new_child<HBoxContainer>("row");
    row->separation = 4;
    auto* fixed = row->add_new_child<Control>("fixed");
    fixed->minimum_size = {60, 20};
    auto* grow = row->add_new_child<Control>("grow");
    grow->size_flags_horizontal = SizeFlags::Fill | SizeFlags::Expand;
    auto* small = col->add_new_child<Control>("small");
    small->minimum_size = {40, 10};
    small->size_flags_horizontal = SizeFlags::ShrinkCenter;
    tree.advance_frames(1);

    // Margins of 10 leave 280 x 180. The row starts after top and one gap, 30 + 5 = 35, and is as
    // tall as its tallest minimum, 20. grow begins after fixed and a gap, 60 + 4 = 64, and takes
    // the remaining 280 - 64 = 216. small comes at 35 + 20 + 5 = 60, centred at (280 - 40) / 2 =
    // 120. Positions are relative to the parent.
    EXPECT_EQ(col->position, Vec2(10, 10));
    EXPECT_EQ(col->size, Vec2(280, 180));
    EXPECT_EQ(top->size, Vec2(280, 30));
    EXPECT_EQ(row->position, Vec2(0, 35));
    EXPECT_EQ(grow->position, Vec2(64, 0));
    EXPECT_EQ(grow->size, Vec2(216, 20));
    EXPECT_EQ(small->position, Vec2(120, 60));
    EXPECT_EQ(small->size, Vec2(40, 10));
    // The widest minimum is the row's 60 + 4 = 64; the heights add up to 30 + 5 + 20 + 5 + 10 =
    // 70. The margins add 20 each way.
    EXPECT_EQ(margin->combined_minimum_size(), Vec2(84, 90));
}

TEST_F(UiTest, ProgressBarFillsItsShareInColourOrPicture) {
    auto* bar = add<ProgressBar>(layer, "hp", {0, 0, 200, 20});
    bar->max_value = 100;
    bar->value = 35;
    EXPECT_EQ(bar->fill_rect(), Rect2(0, 0, 70, 20));
    bar->value = 150;
    EXPECT_DOUBLE_EQ(bar->ratio(), 1.0);
    bar->max_value = 0;  // empty range: nothing filled, no division by zero
    EXPECT_DOUBLE_EQ(bar->ratio(), 0.0);

    bar->max_value = 100;
    bar->value = 25;
    bar->texture_progress = "sprite/ui/hp_fill.png";
    // The size the canvas reports for pictures. A quarter full, the bar covers 50 of its 200 px
    // and shows the matching 100 of the picture's 400, at full height.
    canvas.image_size_value = {400, 40};
    Renderer().draw(tree, canvas);
    // Will point into canvas.ops, so nothing may be drawn or cleared while it is in use.
    const CanvasOp* fill = nullptr;
    for (const auto& op : canvas.ops)
        if (op.kind == CanvasOp::Kind::Image && op.text == bar->texture_progress) fill = &op;
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(fill->rect, Rect2(0, 0, 50, 20));
    EXPECT_EQ(fill->source, Rect2(0, 0, 100, 40));  // cut, not squeezed
}

// ---- input mapping ---------------------------------------------------------

namespace {

SDL_Event key(Uint32 type, SDL_Scancode sc, SDL_Keycode sym, Uint16 mod = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = sc;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    return e;
}

SDL_Event pad_button(Uint32 type, SDL_JoystickID id, Uint8 button) {
    SDL_Event e{};
    e.type = type;
    e.cbutton.which = id;
    e.cbutton.button = button;
    return e;
}

// Takes a deflection from -1 to 1 and scales it to the signed 16-bit range SDL uses, dropping the
// fraction: -0.9 becomes -29490.
SDL_Event pad_axis(SDL_JoystickID id, Uint8 axis, double value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = id;
    e.caxis.axis = axis;
    e.caxis.value = static_cast<Sint16>(value * 32767);
    return e;
}

// The result follows the order of default_actions, not the order of pressing, and expected lists
// must do the same: "ui_queren" comes before "ui_accept". A held action outside that list would go
// unnoticed.
std::vector<std::string> held(const Input& in) {
    std::vector<std::string> out;
    for (const auto& a : Input::default_actions())
        if (in.is_action_pressed(a)) out.push_back(a);
    return out;
}

using Actions = std::vector<std::string>;

}  // namespace

TEST(InputMap, KeysHoldTheirActionsAndEventsCarryTheKey) {
    struct Case {
        SDL_Scancode sc;
        Uint16 mod;
        Actions actions;
    };
    // The keycode sent below is 'k' whatever the row, so the actions must come from the scancode,
    // while the events carry the keycode. Z is bound to no action, yet still yields its two key
    // events.
    const Case cases[] = {
        {SDL_SCANCODE_LEFT, 0, {"ui_left"}},
        {SDL_SCANCODE_D, 0, {"ui_right"}},
        {SDL_SCANCODE_W, 0, {"ui_up"}},
        {SDL_SCANCODE_DOWN, 0, {"ui_down"}},
        {SDL_SCANCODE_RETURN, 0, {"ui_queren", "ui_accept"}},
        {SDL_SCANCODE_SPACE, 0, {"ui_queren", "ui_accept"}},
        {SDL_SCANCODE_ESCAPE, 0, {"ui_cancel"}},
        {SDL_SCANCODE_Q, 0, {"ui_tag_up"}},
        {SDL_SCANCODE_E, 0, {"ui_tag_down"}},
        {SDL_SCANCODE_PAGEUP, 0, {"ui_total_tag_left"}},
        {SDL_SCANCODE_PAGEDOWN, 0, {"ui_total_tag_right"}},
        {SDL_SCANCODE_TAB, KMOD_LSHIFT, {"ui_focus_prev"}},
        {SDL_SCANCODE_F11, 0, {"ui_fullscreen"}},
        {SDL_SCANCODE_F12, 0, {"ui_screenshot"}},
        {SDL_SCANCODE_Z, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(SDL_GetScancodeName(c.sc));
        Input in;
        InputMapState state;
        EXPECT_TRUE(feed_sdl_event(in, key(SDL_KEYDOWN, c.sc, 'k', c.mod), state));
        EXPECT_EQ(held(in), c.actions);
        // Shift let go before the key: the key still releases what it pressed.
        feed_sdl_event(in, key(SDL_KEYUP, c.sc, 'k'), state);
        EXPECT_TRUE(held(in).empty());
        auto events = in.take_events();
        ASSERT_EQ(events.size(), 2u);
        EXPECT_EQ(events[0].type, InputEvent::Type::Key);
        EXPECT_TRUE(events[0].pressed);
        EXPECT_EQ(events[0].key, 'k');
    }
}

TEST(InputMap, SourcesHoldOneActionTogether) {
    Input in;
    InputMapState s;
    feed_sdl_event(in, key(SDL_KEYDOWN, SDL_SCANCODE_LEFT, SDLK_LEFT), s);
    feed_sdl_event(in, key(SDL_KEYDOWN, SDL_SCANCODE_A, SDLK_a), s);
    // A third source for the same action, after the arrow key and A. Each release below takes away
    // one source; the action ends when the last is gone.
    feed_sdl_event(in, pad_axis(3, SDL_CONTROLLER_AXIS_LEFTX, -0.9), s);
    feed_sdl_event(in, key(SDL_KEYUP, SDL_SCANCODE_A, SDLK_a), s);
    EXPECT_EQ(held(in), Actions{"ui_left"});
    feed_sdl_event(in, key(SDL_KEYUP, SDL_SCANCODE_LEFT, SDLK_LEFT), s);
    EXPECT_EQ(held(in), Actions{"ui_left"});  // the stick still holds it
    feed_sdl_event(in, pad_axis(3, SDL_CONTROLLER_AXIS_LEFTX, 0.0), s);
    EXPECT_TRUE(held(in).empty());
}

TEST(InputMap, ControllerButtonsAndStickDriveTheActions) {
    Input in;
    InputMapState s;
    struct Case {
        Uint8 button;
        Actions actions;
    };
    const Case buttons[] = {
        {SDL_CONTROLLER_BUTTON_A, {"ui_queren", "ui_accept"}},
        {SDL_CONTROLLER_BUTTON_B, {"ui_cancel"}},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, {"ui_up"}},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, {"ui_total_tag_left"}},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, {"ui_total_tag_right"}},
    };
    for (const auto& c : buttons) {
        SCOPED_TRACE(int(c.button));
        feed_sdl_event(in, pad_button(SDL_CONTROLLERBUTTONDOWN, 1, c.button), s);
        EXPECT_EQ(held(in), c.actions);
        feed_sdl_event(in, pad_button(SDL_CONTROLLERBUTTONUP, 1, c.button), s);
        EXPECT_TRUE(held(in).empty());
    }

    // The stick holds one direction, the stronger axis, with a dead zone and a
    // lower release zone.
    struct Step {
        Uint8 axis;
        double value;
        Actions actions;
    };
    // Each step starts from what the one before left. 0.3 is too weak to press from rest, 0.8 is
    // enough; then 0.9 on Y outweighs 0.8 on X and replaces it. Once a direction is held, 0.4
    // keeps it and 0.2 lets go. The trigger is independent of the stick and adds its action to the
    // held "ui_down".
    const Step steps[] = {
        {SDL_CONTROLLER_AXIS_LEFTX, 0.3, {}},
        {SDL_CONTROLLER_AXIS_LEFTX, 0.8, {"ui_right"}},
        {SDL_CONTROLLER_AXIS_LEFTY, -0.9, {"ui_up"}},  // never both at once
        {SDL_CONTROLLER_AXIS_LEFTX, 0.0, {"ui_up"}},
        {SDL_CONTROLLER_AXIS_LEFTY, -0.4, {"ui_up"}},  // inside the dead zone, above release
        {SDL_CONTROLLER_AXIS_LEFTY, 0.2, {}},
        {SDL_CONTROLLER_AXIS_LEFTY, 1.0, {"ui_down"}},
        {SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0.9, {"ui_down", "ui_tag_up"}},
    };
    for (const auto& st : steps) {
        SCOPED_TRACE(st.value);
        feed_sdl_event(in, pad_axis(1, st.axis, st.value), s);
        EXPECT_EQ(held(in), st.actions);
    }

    // Unplugging lets go of everything the controller held.
    feed_sdl_event(in, pad_button(SDL_CONTROLLERBUTTONDOWN, 1, SDL_CONTROLLER_BUTTON_B), s);
    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    removed.cdevice.which = 1;
    feed_sdl_event(in, removed, s);
    EXPECT_TRUE(held(in).empty());
}

TEST(InputMap, PointerAndTouchArriveInLogicalPixels) {
    Input in;
    InputMapState s;
    s.mapping.window_to_logical = [](Vec2 p) { return p * 0.5; };  // a 2560x1440 window

    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 640;
    down.button.y = 360;
    feed_sdl_event(in, down, s);
    SDL_Event made_up = down;  // SDL's copy of a touch: the touch itself counts
    made_up.button.which = SDL_TOUCH_MOUSEID;
    feed_sdl_event(in, made_up, s);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    // No pointer position is set here, so the expected (320, 180) comes from the click before. One
    // notch yields two events, a press and a release of button 5.
    wheel.wheel.y = -1;
    feed_sdl_event(in, wheel, s);
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 2;
    // Touches come as fractions: 0.5 and 0.25 of a 1280 x 720 logical screen are (640, 180). The
    // motion below reuses the event with only type and x changed, so y stays 180 and 0.75 gives
    // 960.
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.25f;
    feed_sdl_event(in, finger, s);
    finger.type = SDL_FINGERMOTION;
    finger.tfinger.x = 0.75f;
    feed_sdl_event(in, finger, s);

    auto ev = in.take_events();
    ASSERT_EQ(ev.size(), 5u);
    EXPECT_EQ(ev[0].type, InputEvent::Type::PointerButton);
    EXPECT_EQ(ev[0].button, 1);
    EXPECT_EQ(ev[0].position, Vec2(320, 180));
    EXPECT_EQ(ev[1].button, 5);  // wheel down: a press and a release where the pointer is
    EXPECT_TRUE(ev[1].pressed);
    EXPECT_FALSE(ev[2].pressed);
    EXPECT_EQ(ev[2].position, Vec2(320, 180));
    EXPECT_EQ(ev[3].type, InputEvent::Type::Touch);
    EXPECT_EQ(ev[3].finger, 2);
    EXPECT_EQ(ev[3].position, Vec2(640, 180));
    EXPECT_EQ(ev[4].type, InputEvent::Type::TouchMotion);
    EXPECT_EQ(ev[4].position, Vec2(960, 180));
}

TEST(InputMap, LosingTheWindowFocusReleasesEverything) {
    Input in;
    InputMapState s;
    feed_sdl_event(in, key(SDL_KEYDOWN, SDL_SCANCODE_RIGHT, SDLK_RIGHT), s);
    feed_sdl_event(in, pad_axis(1, SDL_CONTROLLER_AXIS_LEFTY, 0.9), s);
    SDL_Event lost{};
    lost.type = SDL_WINDOWEVENT;
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    feed_sdl_event(in, lost, s);
    EXPECT_TRUE(held(in).empty());
    // The stick's next motion event presses its action again after the loss. The right arrow stays
    // released, since no new key event came for it.
    feed_sdl_event(in, pad_axis(1, SDL_CONTROLLER_AXIS_LEFTY, 0.95), s);  // still tilted
    EXPECT_EQ(held(in), Actions{"ui_down"});
}
