// Drawing: order, camera and layers, tint, pictures, text, screen effects,
// particles, the art kit and headless screenshots. Everything renders off-screen.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/anim/skeleton_player.h"
#include "engine/core/hash.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/platform/platform.h"
#include "engine/render/art_kit.h"
#include "engine/render/canvas_layer.h"
#include "engine/render/figure_sprite.h"
#include "engine/render/offscreen.h"
#include "engine/render/palette.h"
#include "engine/render/particles.h"
#include "engine/render/recording_canvas.h"
#include "engine/render/renderer.h"
#include "engine/render/screen_environment.h"
#include "engine/render/sdl_canvas.h"
#include "engine/render/soft_triangles.h"
#include "engine/render/sprite.h"
#include "engine/render/text.h"
#include "engine/render/texture_cache.h"
#include "engine/render/ysort.h"
#include "engine/scene/camera.h"
#include "engine/ui/label.h"
#include "engine/ui/progress_bar.h"
#include "engine/x_window.h"
#include "support/gl_windows.h"
#include "support/log_capture.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Draws its own name, so a recording canvas shows the drawing order.
class Mark : public Node2D {
public:
    explicit Mark(std::string name, Vec2 pos = {}, int z = 0) : Node2D(std::move(name)) {
        position = pos;
        z_index = z;
    }
    void draw(Canvas& canvas) const override { canvas.draw_text({0, 0}, name(), TextStyle{}); }
};

// A filled rectangle in one colour, for pixel checks.
class Block : public Node2D {
public:
    Block(Rect2 r, Color c) : Node2D("block"), rect(r), color(c) {}
    void draw(Canvas& canvas) const override { canvas.draw_rect(rect, color); }
    Rect2 rect;
    Color color;
};

// A fresh directory under the system temp folder, removed afterwards.
class TempDir {
public:
    TempDir() {
        path = fs::temp_directory_path() /
               ("jiyi_render_" + std::to_string(::getpid()) + "_" + std::to_string(counter_++));
        fs::create_directories(path);
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    fs::path path;

private:
    static inline int counter_ = 0;
};

struct Rgb {
    int r, g, b;
};

Rgb rgb(uint32_t argb) {
    return {int(argb >> 16 & 0xff), int(argb >> 8 & 0xff), int(argb & 0xff)};
}

Rgb expected(Color c) {
    return {int(std::lround(c.r * 255)), int(std::lround(c.g * 255)), int(std::lround(c.b * 255))};
}

bool near(Rgb a, Rgb b, int tol = 3) {
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}

std::unique_ptr<SceneTree> tree_with(std::unique_ptr<Node> scene) {
    auto tree = std::make_unique<SceneTree>();
    tree->set_current_scene(std::move(scene));
    return tree;
}

}  // namespace

// ---------------------------------------------------------------------------
// Order

TEST(DrawOrder, ZIndexFirstThenTreeOrderWithParentsBeforeChildren) {
    auto scene = std::make_unique<Mark>("scene");
    scene->add_new_child<Mark>("a");
    scene->add_new_child<Mark>("b", Vec2{}, 1);
    auto* c = scene->add_new_child<Mark>("c");
    c->add_new_child<Mark>("c_under", Vec2{}, -1);  // relative: 0 + -1
    auto* lifted = scene->add_new_child<Mark>("lifted", Vec2{}, 5);
    auto* flat = lifted->add_new_child<Mark>("lifted_abs", Vec2{}, 0);
    flat->z_as_relative = false;  // back to 0 despite its parent's 5
    auto tree = tree_with(std::move(scene));

    RecordingCanvas canvas;
    Renderer().draw(*tree, canvas);
    std::vector<std::string> want = {"c_under", "scene", "a", "c", "lifted_abs", "b", "lifted"};
    EXPECT_EQ(canvas.texts(), want);
}

TEST(DrawOrder, YSortDrawsChildrenWithTheirSubtreesByYTiesInTreeOrder) {
    auto scene = std::make_unique<Node2D>("scene");
    auto* objects = scene->add_new_child<YSort>("objects");
    objects->add_new_child<Mark>("low", Vec2{0, 50});
    auto* mid = objects->add_new_child<Mark>("mid_first", Vec2{300, 10});
    mid->add_new_child<Mark>("mid_child", Vec2{0, 500});  // drawn with its parent, not by its own y
    objects->add_new_child<Mark>("mid_second", Vec2{-300, 10});
    objects->add_new_child<Mark>("top", Vec2{0, -40});
    objects->add_new_child<Mark>("raised", Vec2{0, -100}, 1);  // z still wins over y
    auto* unsorted = scene->add_new_child<YSort>("plain");
    unsorted->sort_enabled = false;
    unsorted->add_new_child<Mark>("second_by_tree", Vec2{0, 90});
    unsorted->add_new_child<Mark>("first_by_y", Vec2{0, -90});
    auto tree = tree_with(std::move(scene));

    RecordingCanvas canvas;
    Renderer().draw(*tree, canvas);
    std::vector<std::string> want = {"top", "mid_first",      "mid_child",  "mid_second",
                                     "low", "second_by_tree", "first_by_y", "raised"};
    EXPECT_EQ(canvas.texts(), want);
}

// A tile map's cells sorted among the objects beside it.
class PieceRow : public Node2D, public YSortPieces {
public:
    using Node2D::Node2D;
    void y_sort_pieces(std::vector<YSortPiece>& out) const override {
        for (double y : {0.0, 100.0})
            out.push_back(
                {y, [y](Canvas& c) { c.draw_text({}, "cell" + std::to_string(int(y)), {}); }});
    }
};

TEST(DrawOrder, YSortPiecesAreSortedOneByOneAmongSiblings) {
    auto scene = std::make_unique<Node2D>("scene");
    auto* objects = scene->add_new_child<YSort>("objects");
    auto* row = objects->add_new_child<PieceRow>("row");
    row->position = {0, 20};
    objects->add_new_child<Mark>("player", Vec2{0, 60});
    auto tree = tree_with(std::move(scene));
    RecordingCanvas canvas;
    Renderer().draw(*tree, canvas);
    EXPECT_EQ(canvas.texts(), (std::vector<std::string>{"cell0", "player", "cell100"}));
}

// ---------------------------------------------------------------------------
// Camera and layers

TEST(CanvasLayers, FollowNoCameraAndDrawBelowOrAboveTheWorldByLayer) {
    auto scene = std::make_unique<Node2D>("scene");
    auto* cam = scene->add_new_child<Camera2D>("camera");
    cam->position = {1000, 500};
    cam->zoom = {0.5, 0.5};  // magnifies two times
    cam->make_current();
    scene->add_new_child<Mark>("world", Vec2{1010, 520});
    auto* hud = scene->add_new_child<CanvasLayer>("hud");
    hud->layer = 2;
    hud->offset = {5, 0};
    hud->add_new_child<Mark>("hud_label", Vec2{10, 10});
    auto* menu = scene->add_new_child<CanvasLayer>("menu");
    menu->layer = 1;
    menu->add_new_child<Mark>("menu_label");
    auto* sky = scene->add_new_child<CanvasLayer>("sky");
    sky->layer = -1;
    sky->add_new_child<Mark>("sky_label");
    auto tree = tree_with(std::move(scene));

    RecordingCanvas canvas;
    Renderer().draw(*tree, canvas);
    ASSERT_EQ(canvas.texts(),
              (std::vector<std::string>{"sky_label", "world", "menu_label", "hud_label"}));
    const CanvasOp& world = canvas.ops[1];
    EXPECT_TRUE(world.screen({0, 0}).is_equal_approx({640 + 20, 360 + 40}));
    EXPECT_DOUBLE_EQ(world.transform.a, 2.0);
    const CanvasOp& hud_op = canvas.ops[3];
    EXPECT_TRUE(hud_op.screen({0, 0}).is_equal_approx({15, 10}));
    EXPECT_DOUBLE_EQ(hud_op.transform.a, 1.0);
}

TEST(Modulate, MultipliesDownTheTreeSkipsHiddenNodesAndRestartsInALayer) {
    auto scene = std::make_unique<Node2D>("scene");
    auto* parent = scene->add_new_child<Mark>("parent");
    parent->modulate = {1, 1, 1, 0.5f};
    auto* child = parent->add_new_child<Mark>("child");
    child->modulate = {1, 0, 0, 1};
    child->self_modulate = {1, 1, 1, 0.5f};
    auto* grandchild = child->add_new_child<Mark>("grandchild");
    auto* hidden = parent->add_new_child<Mark>("hidden");
    hidden->set_visible(false);
    hidden->add_new_child<Mark>("under_hidden");
    auto* layer = parent->add_new_child<CanvasLayer>("layer");
    layer->add_new_child<Mark>("in_layer");
    auto tree = tree_with(std::move(scene));

    RecordingCanvas canvas;
    Renderer().draw(*tree, canvas);
    ASSERT_EQ(canvas.texts(),
              (std::vector<std::string>{"parent", "child", "grandchild", "in_layer"}));
    EXPECT_EQ(canvas.ops[1].modulate, child->effective_modulate());
    EXPECT_EQ(canvas.ops[1].modulate, (Color{1, 0, 0, 0.25f}));
    EXPECT_EQ(canvas.ops[2].modulate, grandchild->effective_modulate());
    EXPECT_EQ(canvas.ops[2].modulate, (Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(canvas.ops[3].modulate, Color{});
}

// ---------------------------------------------------------------------------
// Drawers and the art kit

TEST(Drawers, ARegisteredDrawerReplacesTheNodesOwnDraw) {
    struct Gadget : Mark {
        using Mark::Mark;
        std::string kind() const override { return "TestGadget"; }
    };
    register_node_drawer("TestGadget", [](const Node2D& n, Canvas& c) {
        c.draw_text({}, "drawn by drawer: " + n.name(), {});
    });
    auto scene = std::make_unique<Node2D>("scene");
    scene->add_new_child<Gadget>("gadget");
    auto tree = tree_with(std::move(scene));
    RecordingCanvas canvas;
    Renderer().draw(*tree, canvas);
    unregister_node_drawer("TestGadget");
    EXPECT_EQ(canvas.texts(), (std::vector<std::string>{"drawn by drawer: gadget"}));
}

namespace {

// Centre of everything a figure drew, and the strongest alpha it drew with.
struct FigureDrawing {
    Vec2 centre;
    float max_alpha = 0.0f;
    std::size_t ops = 0;
};

FigureDrawing draw_one(art::Figure fig, art::FigureState st) {
    RecordingCanvas canvas;
    art::draw_figure(canvas, fig, {0, 0}, st);
    FigureDrawing d;
    d.ops = canvas.ops.size();
    Vec2 sum;
    int n = 0;
    for (const auto& op : canvas.ops) {
        d.max_alpha = std::max(d.max_alpha, op.modulate.a * op.color.a);
        for (Vec2 p : op.points) {
            sum += op.screen(p);
            ++n;
        }
    }
    if (n) d.centre = sum / double(n);
    return d;
}

}  // namespace

TEST(ArtKit, EveryFigureDrawsInEveryPoseAndThePosesShow) {
    using art::Pose;
    for (int i = 0; i < int(art::Figure::Count); ++i) {
        auto fig = art::Figure(i);
        SCOPED_TRACE(std::string(art::figure_name(fig)));
        EXPECT_EQ(art::figure_from_name(art::figure_name(fig)), fig);
        for (Pose pose : {Pose::Idle, Pose::Walk, Pose::Attack, Pose::Hurt, Pose::Death})
            EXPECT_GT(draw_one(fig, {pose, 0.1}).ops, 3u);
    }
    // a lunge moves the figure toward its facing, death fades it out completely
    art::FigureState right{Pose::Attack, art::pose_duration(Pose::Attack) * 0.65,
                           art::Facing::Right};
    art::FigureState left = right;
    left.facing = art::Facing::Left;
    double idle_x = draw_one(art::Figure::Wildcat, {Pose::Idle, 0.0, art::Facing::Right}).centre.x;
    EXPECT_GT(draw_one(art::Figure::Wildcat, right).centre.x, idle_x + 8);
    EXPECT_LT(draw_one(art::Figure::Wildcat, left).centre.x, -idle_x - 8);
    EXPECT_NEAR(draw_one(art::Figure::Boar, {Pose::Death, 5.0}).max_alpha, 0.0f, 1e-6);
    EXPECT_GT(draw_one(art::Figure::Boar, {Pose::Death, 0.2}).max_alpha, 0.5f);
}

TEST(ArtKit, AnimationNamesGiveAPoseAndAFacing) {
    struct Case {
        const char* name;
        art::Pose pose;
        art::Facing facing;
    };
    const Case cases[] = {
        {"idle", art::Pose::Idle, art::Facing::Down},
        {"walk_left", art::Pose::Walk, art::Facing::Left},
        {"run_up", art::Pose::Walk, art::Facing::Up},
        {"gongji", art::Pose::Attack, art::Facing::Down},
        {"shougongji", art::Pose::Hurt, art::Facing::Down},  // being struck, not striking
        {"siwang", art::Pose::Death, art::Facing::Down},
        {"attack_right", art::Pose::Attack, art::Facing::Right},
        {"something_else", art::Pose::Idle, art::Facing::Down},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        art::Facing f = art::Facing::Down;
        EXPECT_EQ(art::pose_from_animation(c.name, &f), c.pose);
        EXPECT_EQ(f, c.facing);
    }
}

TEST(ArtKit, TheSkeletonStandInShowsItsAnimation) {
    auto scene = std::make_unique<Node2D>("scene");
    auto* sk = scene->add_new_child<SkeletonPlayer>("boss");
    sk->figure = "boar";
    sk->add_animation("idle", 1.0);
    sk->add_animation("death", 0.5);
    auto tree = tree_with(std::move(scene));
    auto alpha_now = [&] {
        RecordingCanvas canvas;
        Renderer().draw(*tree, canvas);
        float a = 0.0f;
        for (const auto& op : canvas.ops) a = std::max(a, op.modulate.a * op.color.a);
        return std::make_pair(canvas.ops.size(), a);
    };
    sk->play("idle", true);
    auto [idle_ops, idle_alpha] = alpha_now();
    EXPECT_GT(idle_ops, 10u);
    EXPECT_FLOAT_EQ(idle_alpha, 1.0f);
    sk->play("death");
    tree->advance_seconds(1.0);
    EXPECT_NEAR(alpha_now().second, 0.0f, 1e-6);  // the last pose of death holds: gone
}

// ---------------------------------------------------------------------------
// Pictures

namespace {

void write_picture(const fs::path& file, Color c, bool jpeg) {
    fs::create_directories(file.parent_path());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    Rgb e = expected(c);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, Uint8(e.r), Uint8(e.g), Uint8(e.b), 255));
    int rc =
        jpeg ? IMG_SaveJPG(s, file.string().c_str(), 95) : IMG_SavePNG(s, file.string().c_str());
    SDL_FreeSurface(s);
    ASSERT_EQ(rc, 0) << IMG_GetError();
}

// Sets the shared data root for one test and puts the old one back.
class DataRoot {
public:
    explicit DataRoot(const fs::path& root) : old_(ImageStore::shared().data_root()) {
        ImageStore::shared().set_data_root(root.string());
    }
    ~DataRoot() { ImageStore::shared().set_data_root(old_); }

private:
    std::string old_;
};

}  // namespace

TEST(Pictures, LoadByResourcePathOrDrawAPlaceholderLoggedOnce) {
    TempDir dir;
    const Color red = Color::rgb8(220, 40, 40), green = Color::rgb8(40, 200, 60);
    write_picture(dir.path / "sprite/red.png", red, false);
    write_picture(dir.path / "sprite/green.jpg", green, true);
    fs::create_directories(dir.path.parent_path());
    DataRoot root(dir.path);

    struct Case {
        std::string path;
        std::optional<Color> shows;  // nullopt: the placeholder
        std::string logged;          // part of the one message, empty for none
    };
    const Case cases[] = {
        {"sprite/red.png", red, ""},
        {"res://sprite/red.png", red, ""},
        {"sprite/green.jpg", green, ""},
        {"sprite/missing.png", std::nullopt, "not found"},
        {"../outside.png", std::nullopt, "leaves the data root"},
        {"sprite/../../outside.png", std::nullopt, "leaves the data root"},
        {"/etc/hostname", std::nullopt, "absolute path"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        LogCapture log;
        auto scene = std::make_unique<Node2D>("scene");
        auto* sprite = scene->add_new_child<Sprite>("sprite");
        sprite->texture = c.path;
        sprite->position = {100, 100};
        sprite->scale = {4, 4};
        auto tree = tree_with(std::move(scene));
        OffscreenTarget target({200, 200});
        ASSERT_TRUE(target.ok());
        Renderer renderer;
        for (int frame = 0; frame < 3; ++frame) target.paint(*tree, renderer);

        Rgb centre = rgb(target.pixel(100, 100));
        if (c.shows) {
            EXPECT_TRUE(near(centre, expected(*c.shows), 6));
            EXPECT_TRUE(log.lines.empty());
        } else {
            EXPECT_FALSE(near(centre, expected(renderer.clear_color)));  // something stands there
            EXPECT_EQ(log.count(c.logged), 1) << (log.lines.empty() ? "" : log.lines.front());
            EXPECT_EQ(log.lines.size(), 1u);
        }
    }
}

TEST(Pictures, SpriteFramesRegionsAndFlipsPickThePartShown) {
    RecordingCanvas canvas;
    canvas.image_size_value = {120, 40};
    Sprite s;
    s.texture = "sheet.png";
    s.hframes = 3;
    s.vframes = 2;
    s.frame = 4;
    s.flip_h = true;
    s.draw(canvas);
    ASSERT_EQ(canvas.ops.size(), 1u);
    EXPECT_EQ(canvas.ops[0].source, (Rect2{40, 20, 40, 20}));
    EXPECT_EQ(canvas.ops[0].rect, (Rect2{-20, -10, 40, 20}));  // centred
    EXPECT_TRUE(canvas.ops[0].flip_h);
    s.region_enabled = true;
    s.region_rect = {10, 5, 30, 30};
    s.centered = false;
    s.offset = {2, 3};
    canvas.clear();
    s.draw(canvas);
    EXPECT_EQ(canvas.ops[0].source, (Rect2{10, 5, 30, 30}));
    EXPECT_EQ(canvas.ops[0].rect, (Rect2{2, 3, 30, 30}));
}

// ---------------------------------------------------------------------------
// Text

TEST(Text, ChineseAndLatinMeasureByFontAndLines) {
    FontLibrary& fonts = FontLibrary::shared();
    if (!fonts.available()) GTEST_SKIP() << "no Chinese font on this machine";
    TextStyle s;
    s.size_px = 32;
    Vec2 one = fonts.measure("记忆", s);
    Vec2 two = fonts.measure("记忆记忆", s);
    EXPECT_GT(one.x, 50);  // two square glyphs near the font size each
    EXPECT_NEAR(two.x, one.x * 2, 2.0);
    EXPECT_LT(fonts.measure("ab", s).x, one.x);
    Vec2 lines = fonts.measure("第一行\n第二行也更长", s);
    EXPECT_NEAR(lines.y, one.y + fonts.line_height(s), 1.0);
    EXPECT_GT(lines.x, fonts.measure("第一行", s).x);
}

TEST(Text, FontconfigsChineseFacesArePickedWithTheirIndex) {
    const std::string wqy =
        "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc: WenQuanYi Micro Hei Mono,文泉驿等宽微米黑"
        ":style=Regular:index=1\n"
        "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc: WenQuanYi Micro Hei,文泉驿微米黑"
        ":style=Regular:index=0\n";
    // Noto's collections list every language; index 0 is Japanese.
    const std::string noto =
        "/n/NotoSansCJK-Bold.ttc: Noto Sans CJK SC,Noto Sans CJK SC Bold:style=Bold:index=2\n"
        "/n/NotoSansCJK-Regular.ttc: Noto Sans CJK JP,Noto Sans CJK JP Regular"
        ":style=Regular:index=0\n"
        "/n/NotoSansCJK-Regular.ttc: Noto Sans CJK SC,Noto Sans CJK SC Regular"
        ":style=Regular:index=2\n";
    struct Case {
        const char* what;
        std::string fc_list;
        FontFace expected;
    };
    const Case cases[] = {
        {"micro hei before its mono face",
         wqy,
         {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", 0}},
        {"simplified chinese face of a collection, regular",
         noto,
         {"/n/NotoSansCJK-Regular.ttc", 2}},
        {"micro hei before noto",
         noto + wqy,
         {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", 0}},
        {"only japanese noto",
         "/n/J.ttc: Noto Sans CJK JP:style=Regular:index=0\n",
         {"/n/J.ttc", 0}},
        {"an unknown chinese font", "/f/other.ttf: 某字体:style=Regular\n", {"/f/other.ttf", 0}},
        {"nothing", "", {"", 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(pick_cjk_font(c.fc_list), c.expected) << c.what;
}

TEST(Text, WithoutAFontItIsLoggedOnceAndDrawnAsBoxes) {
    LogCapture log;
    FontLibrary fonts;
    fonts.set_system_fallback(false);
    fonts.set_font_path("/nonexistent/font.ttf");
    OffscreenTarget target({200, 100});
    SdlCanvas canvas(target.canvas().sdl_renderer(), {200, 100}, ImageStore::shared(), fonts);
    TextStyle s;
    s.size_px = 30;
    Vec2 size = canvas.measure_text("你好ab", s);
    EXPECT_GT(size.x, 60);
    for (int i = 0; i < 3; ++i) canvas.draw_text({10, 10}, "你好ab", s);
    EXPECT_EQ(log.count("no Chinese font found"), 1);
    EXPECT_EQ(log.count("/nonexistent/font.ttf"), 1);
    int lit = 0;
    for (int y = 10; y < 50; ++y)
        for (int x = 10; x < 10 + int(size.x); ++x) lit += rgb(target.pixel(x, y)).r > 128;
    EXPECT_GT(lit, 40);  // box outlines, white like the text would be
}

// A lookup started early on a worker ends where a lookup at first use ends, and
// a setting made after it starts is the one that holds.
TEST(Text, APrefetchedLookupFindsWhatALookupAtFirstUseFinds) {
    FontLibrary plain;
    const std::string system = plain.font_path();
    TextStyle s;
    s.size_px = 24;
    const Vec2 size = plain.measure("记忆ab", s);
    {
        FontLibrary early;
        early.prefetch();
        EXPECT_EQ(early.font_path(), system);
        EXPECT_EQ(early.measure("记忆ab", s), size);
    }
    {
        LogCapture log;
        FontLibrary changed;
        changed.prefetch();
        changed.set_system_fallback(false);
        changed.set_font_path("/nonexistent/font.ttf");
        EXPECT_FALSE(changed.available());
        EXPECT_EQ(log.count("/nonexistent/font.ttf"), 1);
    }
}

// Where Debian's font is installed it is taken without asking fontconfig (a
// process start); that must be the face fontconfig's listing would pick.
TEST(Text, DebiansFontTakenWithoutFontconfigIsTheOneFontconfigWouldPick) {
    if (!fs::is_regular_file(kDefaultFontPath)) GTEST_SKIP() << "fonts-wqy-microhei missing";
    const FontFace picked = find_system_cjk_font();
    if (picked.file.empty()) GTEST_SKIP() << "no fontconfig on this machine";
    FontLibrary fonts;
    ASSERT_TRUE(fonts.available());
    EXPECT_EQ(fonts.font_path(), picked.file);
    EXPECT_EQ(picked.index, 0);
}

// The font's bytes are the file's, whether mapped or read; what is no font file
// (missing, empty, a folder, unreadable) gives no bytes and, set as the font,
// the message that names it rather than a crash.
TEST(Text, TheFontsBytesAreTheFilesAndWhatIsNoFileGivesNone) {
    const fs::path dir =
        fs::temp_directory_path() / ("jiyi_font_bytes_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "folder.ttf");
    std::ofstream(dir / "empty.ttf").flush();
    std::ofstream(dir / "locked.ttf") << "locked";
    fs::permissions(dir / "locked.ttf", fs::perms::none);
    const std::string some = std::string("not a font\0with a zero", 23) + std::string(9000, 'x');
    std::ofstream(dir / "some.ttf", std::ios::binary) << some;
    const bool root_reads_anything = getuid() == 0;

    FontBytes bytes = FontBytes::open((dir / "some.ttf").string());
    ASSERT_EQ(bytes.size(), some.size());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size()), some);
    FontBytes moved = std::move(bytes);
    EXPECT_TRUE(bytes.empty());
    EXPECT_EQ(moved.size(), some.size());

    struct Case {
        const char* file;
        bool skip_as_root;
    };
    for (const Case& c : {Case{"missing.ttf", false}, Case{"empty.ttf", false},
                          Case{"folder.ttf", false}, Case{"locked.ttf", true}}) {
        SCOPED_TRACE(c.file);
        if (c.skip_as_root && root_reads_anything) continue;
        const std::string path = (dir / c.file).string();
        EXPECT_TRUE(FontBytes::open(path).empty());
        LogCapture log;
        FontLibrary fonts;
        fonts.set_system_fallback(false);
        fonts.set_font_path(path);
        EXPECT_FALSE(fonts.available());
        EXPECT_EQ(log.count(path), 1);
    }
    // Set as the font, bytes that are no font are named too.
    LogCapture log;
    FontLibrary fonts;
    fonts.set_system_fallback(false);
    fonts.set_font_path((dir / "some.ttf").string());
    EXPECT_FALSE(fonts.available());
    EXPECT_EQ(log.count("not a font SDL_ttf can open"), 1);
    fs::permissions(dir / "locked.ttf", fs::perms::owner_all);
    fs::remove_all(dir);
}

// A rendered line's size and pixels, for comparing; frees the surface.
static std::vector<uint8_t> line_bytes(SDL_Surface* s) {
    std::vector<uint8_t> out;
    if (!s) return out;
    out.push_back(uint8_t(s->w)), out.push_back(uint8_t(s->h));
    for (int y = 0; y < s->h; ++y) {
        const auto* row = static_cast<const uint8_t*>(s->pixels) + std::size_t(y) * s->pitch;
        out.insert(out.end(), row, row + std::size_t(s->w) * 4);
    }
    SDL_FreeSurface(s);
    return out;
}

// Lines rendered ahead on the prefetch worker are, pixel for pixel, the lines
// rendered at first use; each is handed over once, and lines not asked for are
// rendered as ever.
TEST(Text, LinesRenderedAheadAreTheLinesRenderedAtFirstUse) {
    auto style = [](int size, float outline, bool bold) {
        TextStyle s;
        s.size_px = size;
        s.outline_px = outline;
        s.bold = bold;
        return s;
    };
    const std::vector<FontLibrary::Line> lines = {
        {"记忆", style(120, 2.0f, false)},
        {"森林深处，找回遗失的往事", style(28, 2.0f, false)},
        {"新的旅程", style(30, 0.0f, false)},
        {"离开 ok", style(30, 0.0f, true)},
    };
    const auto pixels = line_bytes;
    std::vector<std::vector<uint8_t>> at_first_use;
    {
        FontLibrary plain;
        if (!plain.available()) GTEST_SKIP() << "no Chinese font on this machine";
        for (const auto& l : lines)
            for (bool ring : {false, true})
                at_first_use.push_back(pixels(plain.render_line(l.text, l.style, ring)));
    }
    FontLibrary early;
    early.prefetch(lines);
    std::size_t i = 0;
    for (const auto& l : lines)
        for (bool ring : {false, true}) {
            SCOPED_TRACE(l.text + (ring ? " ring" : ""));
            EXPECT_EQ(pixels(early.render_line(l.text, l.style, ring)), at_first_use[i]);
            // Handed over: asked again, it is rendered again, alike.
            EXPECT_EQ(pixels(early.render_line(l.text, l.style, ring)), at_first_use[i]);
            ++i;
        }
    EXPECT_FALSE(pixels(early.render_line("另一行", style(30, 0.0f, false), false)).empty());
}

// The worker's fonts are handed over with the lines: new lines at those sizes
// measure and render as a library that opened its own fonts does, and however
// a prefetch ends (used, or dropped unused), SDL_ttf stays up for a library
// still drawing.
TEST(Text, FontsOpenedAheadMeasureAndRenderAsFontsOpenedAtFirstUse) {
    TextStyle big;
    big.size_px = 120;
    big.outline_px = 2.0f;
    TextStyle bold;
    bold.size_px = 30;
    bold.bold = true;
    TextStyle small;  // only laid out, its line empty
    small.size_px = 18;
    const std::vector<FontLibrary::Line> lines = {{"记忆", big}, {"离开 ok", bold}, {"", small}};
    const auto pixels = line_bytes;
    FontLibrary plain;  // draws throughout, as the game's own library does
    if (!plain.available()) GTEST_SKIP() << "no Chinese font on this machine";
    const std::string other = "森林 ok 往事";
    auto same_as_plain = [&](FontLibrary& fonts) {
        // What was measured ahead (the lines, their characters, the probe) and what was not.
        for (const auto& [line, st] :
             std::vector<std::pair<std::string, TextStyle>>{{"记忆", big},
                                                            {"记", big},
                                                            {"忆", big},
                                                            {kLineHeightProbe, big},
                                                            {"离开 ok", bold},
                                                            {"开", bold},
                                                            {" ", bold},
                                                            {kLineHeightProbe, small},
                                                            {other, small},
                                                            {"记忆", small}}) {
            SCOPED_TRACE(line + " at " + std::to_string(st.size_px));
            EXPECT_EQ(fonts.line_width(line, st), plain.line_width(line, st));
            EXPECT_EQ(fonts.measure(line, st), plain.measure(line, st));
        }
        for (const TextStyle& st : {big, bold, small}) {
            SCOPED_TRACE(st.size_px);
            EXPECT_EQ(fonts.line_height(st), plain.line_height(st));
            EXPECT_EQ(fonts.line_width(other, st), plain.line_width(other, st));
            for (bool ring : {false, true})
                EXPECT_EQ(pixels(fonts.render_line(other, st, ring)),
                          pixels(plain.render_line(other, st, ring)));
        }
    };
    {
        FontLibrary early;
        early.prefetch(lines);
        same_as_plain(early);
        early.close();
        // Opened again after closing, it starts SDL_ttf and its fonts anew.
        same_as_plain(early);
    }
    {
        FontLibrary unused;
        unused.prefetch(lines);
    }  // dropped before any lookup
    {
        FontLibrary closed;
        closed.prefetch(lines);
        closed.close();
    }
    const std::vector<uint8_t> still = pixels(plain.render_line(other, big, true));
    EXPECT_FALSE(still.empty());
    FontLibrary fresh;
    EXPECT_EQ(pixels(fresh.render_line(other, big, true)), still);
}

// ---------------------------------------------------------------------------
// Screen effects

TEST(ScreenEffects, AdjustAndBlurTheWorldButNotTheLayersAbove) {
    const Color orange = Color::rgb8(230, 120, 30);
    auto scene = std::make_unique<Node2D>("scene");
    auto* env = scene->add_new_child<ScreenEnvironment>("env");
    scene->add_new_child<Block>(Rect2{100, 100, 200, 200}, orange);
    auto* hud = scene->add_new_child<CanvasLayer>("hud");
    hud->add_new_child<Block>(Rect2{600, 100, 200, 200}, orange);
    auto tree = tree_with(std::move(scene));
    Renderer renderer;
    OffscreenTarget target;
    auto world_px = [&](int x, int y) { return rgb(target.pixel(x, y)); };

    target.paint(*tree, renderer);
    EXPECT_TRUE(near(world_px(200, 200), expected(orange)));

    env->effects.adjustment_enabled = true;
    env->effects.saturation = 0.0;
    target.paint(*tree, renderer);
    Rgb grey = world_px(200, 200);
    EXPECT_NEAR(grey.r, grey.g, 2);
    EXPECT_NEAR(grey.g, grey.b, 2);
    EXPECT_TRUE(near(world_px(700, 200), expected(orange)));  // the HUD keeps its colour

    env->effects.saturation = 1.0;
    env->effects.brightness = 0.5;
    target.paint(*tree, renderer);
    Rgb dim = world_px(200, 200);
    EXPECT_NEAR(dim.r, 115, 3);
    EXPECT_NEAR(dim.g, 60, 3);

    env->effects.adjustment_enabled = false;
    env->effects.dof_blur_enabled = true;
    target.paint(*tree, renderer);
    Rgb bg = expected(renderer.clear_color);
    EXPECT_FALSE(near(world_px(97, 200), bg, 4));  // the world's edge has spread out
    EXPECT_TRUE(near(world_px(597, 200), bg, 1));  // the HUD's edge is still sharp
    EXPECT_TRUE(near(world_px(700, 200), expected(orange), 1));
}

TEST(Clipping, NestedClipsIntersectAndPopBackOut) {
    OffscreenTarget target({100, 100});
    SdlCanvas& canvas = target.canvas();
    Renderer renderer;
    SceneTree tree;
    target.paint(tree, renderer);  // clear
    canvas.push_clip_rect({10, 10, 50, 50});
    canvas.push_clip_rect({40, 0, 50, 100});
    canvas.draw_rect({0, 0, 100, 100}, Color{1, 1, 1, 1});
    canvas.pop_clip_rect();
    canvas.pop_clip_rect();
    canvas.draw_rect({90, 90, 10, 10}, Color{1, 1, 1, 1});
    Rgb bg = expected(renderer.clear_color);
    EXPECT_TRUE(near(rgb(target.pixel(45, 30)), {255, 255, 255}));
    EXPECT_TRUE(near(rgb(target.pixel(20, 30)), bg));  // outside the inner clip
    EXPECT_TRUE(near(rgb(target.pixel(70, 30)), bg));  // outside the outer clip
    EXPECT_TRUE(near(rgb(target.pixel(95, 95)), {255, 255, 255}));
}

TEST(CachedDrawing, LooksLikeDrawingDirectlyAndIsPaintedOnce) {
    OffscreenTarget target({400, 200});
    SdlCanvas& canvas = target.canvas();
    Renderer renderer;
    SceneTree tree;
    target.paint(tree, renderer);
    int paints = 0;
    auto piece = [&](Vec2 at) {
        return [&paints, at](Canvas& c) {
            ++paints;
            c.draw_polygon(
                {at + Vec2{0, -30}, at + Vec2{60, 0}, at + Vec2{0, 30}, at + Vec2{-60, 0}},
                Color::rgb8(200, 180, 120));
            c.draw_circle(at, 12, Color::rgb8(60, 90, 200, 160));
        };
    };
    auto bounds = [](Vec2 at) { return Rect2{at.x - 64, at.y - 34, 128, 68}; };
    canvas.Canvas::draw_cached("x", bounds({100, 100}), piece({100, 100}));  // drawn directly
    canvas.draw_cached("piece", bounds({300, 100}), piece({300, 100}));
    canvas.draw_cached("piece", bounds({300, 100}), piece({300, 100}));
    EXPECT_EQ(paints, 2);  // once directly, once into the kept picture
    EXPECT_EQ(canvas.cached_picture_count(), 1u);
    int differ = 0;
    for (int y = 60; y < 140; ++y)
        for (int x = 30; x < 170; ++x)
            differ += !near(rgb(target.pixel(x, y)), rgb(target.pixel(x + 200, y)), 8);
    EXPECT_LT(differ, 20);  // a few edge pixels may round differently
}

// A node of vector art: a translucent ring over a panel, with a thin outline.
class Badge : public Node2D {
public:
    using Node2D::Node2D;
    Color ring{0.3f, 0.5f, 0.9f, 0.6f};
    void draw(Canvas& c) const override {
        c.draw_polygon({{-40, -20}, {40, -20}, {48, 0}, {40, 20}, {-40, 20}},
                       Color::rgb8(200, 180, 120, 200));
        c.draw_circle({10, 0}, 18, ring);
        c.draw_polyline({{-40, 24}, {40, 24}}, Color{1, 1, 1, 0.5f}, 1.0);
    }
};

// Frames of the same tree, each frame's pixels kept.
std::vector<std::vector<uint32_t>> paint_frames(SceneTree& tree, int frames,
                                                const std::function<void(int)>& between = {}) {
    OffscreenTarget target({200, 120});
    Renderer renderer;
    std::vector<std::vector<uint32_t>> shots;
    for (int f = 0; f < frames; ++f) {
        if (between) between(f);
        target.paint(tree, renderer);
        std::vector<uint32_t> px;
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 200; ++x) px.push_back(target.pixel(x, y));
        shots.push_back(std::move(px));
    }
    return shots;
}

int worst_channel_gap(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    int worst = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        for (int sh : {0, 8, 16})
            worst = std::max(worst, std::abs(int((a[i] >> sh) & 0xff) - int((b[i] >> sh) & 0xff)));
    return worst;
}

TEST(KeptShapes, AnUnchangedGroupIsKeptAndLooksAsDrawnWhereverItSits) {
    // whole and sub-pixel places, a tint and a scale: each frame after the first
    // two comes from the kept picture and must match the first, drawn directly
    struct Case {
        Vec2 at;
        Vec2 scale;
        Color tint;
    };
    const Case cases[] = {{{100, 60}, {1, 1}, Color{}},
                          {{100.37, 59.81}, {1, 1}, Color{}},
                          {{99.5, 60.25}, {1.3, 0.8}, Color{1, 0.8f, 0.8f, 0.7f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y);
        SceneTree tree;
        auto scene = std::make_unique<Node2D>("scene");
        auto* badge = scene->add_new_child<Badge>("badge");
        badge->position = c.at;
        badge->scale = c.scale;
        badge->modulate = c.tint;
        tree.set_current_scene(std::move(scene));
        OffscreenTarget target({200, 120});
        Renderer renderer;
        std::vector<std::vector<uint32_t>> shots;
        for (int f = 0; f < 4; ++f) {
            target.paint(tree, renderer);
            std::vector<uint32_t> px;
            for (int y = 0; y < 120; ++y)
                for (int x = 0; x < 200; ++x) px.push_back(target.pixel(x, y));
            shots.push_back(std::move(px));
        }
        EXPECT_EQ(target.canvas().kept_group_count(), 1u);
        EXPECT_LE(worst_channel_gap(shots[0], shots[3]), 3);  // rounding of translucent pixels
    }
}

TEST(KeptShapes, AChangedLookOrPlaceIsDrawnAfreshAndOffScreenArtIsSkipped) {
    SceneTree tree;
    auto scene = std::make_unique<Node2D>("scene");
    auto* badge = scene->add_new_child<Badge>("badge");
    auto* gone = scene->add_new_child<Badge>("gone");
    gone->position = {-500, 60};  // never reaches the screen
    badge->position = {100, 60};
    tree.set_current_scene(std::move(scene));
    // Three frames as they are, then the ring changes colour, then the badge
    // moves by a fraction of a pixel; each new look against a tree drawn fresh.
    auto shots = paint_frames(tree, 6, [&](int f) {
        if (f == 3) badge->ring = Color{0.9f, 0.2f, 0.2f, 0.6f};
        if (f == 5) badge->position = {100.5, 60};
    });
    auto fresh = [](Vec2 at, Color ring) {
        SceneTree t;
        auto s = std::make_unique<Node2D>("scene");
        auto* b = s->add_new_child<Badge>("badge");
        b->position = at;
        b->ring = ring;
        t.set_current_scene(std::move(s));
        return paint_frames(t, 1)[0];
    };
    const Color red{0.9f, 0.2f, 0.2f, 0.6f};
    EXPECT_LE(worst_channel_gap(shots[3], fresh({100, 60}, red)), 3);
    EXPECT_LE(worst_channel_gap(shots[5], fresh({100.5, 60}, red)), 3);
    EXPECT_GT(worst_channel_gap(shots[2], shots[3]), 60) << "the new colour shows";
}

// A few art-kit tiles around a point, as a level's floor draws them.
class Floor : public Node2D {
public:
    using Node2D::Node2D;
    void draw(Canvas& c) const override {
        for (int i = 0; i < 3; ++i) art::draw_tile(c, art::Tile::Floor, {-90.0 + 85.0 * i, 0.0});
    }
};

// A scene with one of each kind of drawing, and a list of changes to it.
struct ChangingScene {
    SceneTree tree;
    Camera2D* camera;
    Badge* badge;
    Block *over, *under, *dot;
    Mark* turned;
    ProgressBar* bar;
    Label* label;
    struct Step {
        const char* what;
        std::function<void()> change;
    };
    std::vector<Step> steps;

    ChangingScene() {
        auto scene = std::make_unique<Node2D>("scene");
        camera = scene->add_new_child<Camera2D>("camera");
        camera->zoom = {0.8, 0.8};  // floor pictures scaled: cut by a clip they would move
        scene->add_new_child<Floor>("floor")->position = {0, 40};
        badge = scene->add_new_child<Badge>("badge");
        badge->position = {-60, -30};
        over = scene->add_new_child<Block>(Rect2{0, 0, 50, 40}, Color::rgb8(40, 160, 90, 200));
        over->position = {30, -60};
        under = scene->add_new_child<Block>(Rect2{0, 0, 50, 40}, Color::rgb8(200, 60, 60, 200));
        under->position = {50, -50};
        dot = scene->add_new_child<Block>(Rect2{0, 0, 6, 6}, Color::rgb8(250, 240, 200));
        dot->position = {-75, 45};  // on a floor tile
        turned = scene->add_new_child<Mark>("turned", Vec2{-120, 60});
        turned->rotation = 0.4;  // text on a slant: a textured quad
        auto* hud = scene->add_new_child<CanvasLayer>("hud");
        bar = hud->add_new_child<ProgressBar>("bar");
        bar->position = {10, 10};
        bar->size = {120, 14};
        bar->value = 40;
        label = hud->add_new_child<Label>("label", "生命 35/100");
        label->position = {10, 30};
        label->size = {200, 30};
        tree.set_current_scene(std::move(scene));
        camera->make_current();
        steps = {
            {"first frame", [] {}},
            {"nothing changed", [] {}},
            {"the bar's value", [this] { bar->value = 75; }},
            {"the label's text", [this] { label->text = "生命 36/100"; }},
            {"a sub-pixel move",
             [this] {
                 badge->position += Vec2{0.37, 0.2};
             }},
            {"a dot moves over the floor",
             [this] {
                 dot->position += Vec2{1.3, 0.6};
             }},
            {"the badge's colour",
             [this] {
                 badge->ring = Color{0.9f, 0.2f, 0.2f, 0.6f};
             }},
            {"the overlapping blocks swap", [this] { under->z_index = 1; }},
            {"the slanted text turns", [this] { turned->rotation = 0.5; }},
            {"a hidden block", [this] { over->set_visible(false); }},
            {"the camera moves",
             [this] {
                 camera->position += Vec2{3, 1};
             }},
            {"nothing again", [] {}},
        };
    }
};

// Vector art that drifts a quarter pixel every second frame and a picture of a
// new key each frame, as animated figures give: each look is kept, and a long
// run must not hold more than the caches' budgets.
class Drifter : public Node2D {
public:
    using Node2D::Node2D;
    int frame = 0;
    void draw(Canvas& c) const override {
        const double dx = 0.25 * (frame / 2 % 400);
        c.draw_polygon({{dx, 0}, {dx + 220, 0}, {dx + 220, 110}, {dx, 110}},
                       Color::rgb8(120, 160, 90, 200));
        c.draw_circle({dx + 60, 50}, 30, Color::rgb8(60, 90, 200, 160));
        c.draw_rect({0, 120, 1, 1}, Color{1, 1, 1, 1});  // ends the group
        c.draw_cached("drift" + std::to_string(frame), {{240, 0}, {120, 120}}, [](Canvas& k) {
            k.draw_circle({300, 60}, 50, Color::rgb8(200, 180, 120));
        });
    }
};

TEST(CachedDrawing, ALongRunOfChangingArtStaysWithinTheBudget) {
    SceneTree tree;
    auto scene = std::make_unique<Node2D>("scene");
    auto* drifter = scene->add_new_child<Drifter>("drifter");
    tree.set_current_scene(std::move(scene));
    OffscreenTarget target({400, 140});
    Renderer renderer;
    const std::size_t budget =
        SdlCanvas::kTextBudgetBytes + SdlCanvas::kArtBudgetBytes + SdlCanvas::kKeptBudgetBytes;
    std::size_t most = 0;
    for (int f = 0; f < 1200; ++f) {
        drifter->frame = f;
        target.paint(tree, renderer);
        most = std::max(most, target.canvas().cached_bytes());
    }
    EXPECT_LE(most, budget);
    EXPECT_GT(target.canvas().kept_group_count(), 1u);  // the looks were kept, then let go
    EXPECT_GT(target.canvas().cached_picture_count(), 1u);
    // What is drawn after so many were let go still looks as drawn directly.
    OffscreenTarget fresh({400, 140});
    fresh.paint(tree, renderer);
    int differ = 0;
    for (int y = 0; y < 140; ++y)
        for (int x = 0; x < 400; ++x)
            differ += !near(rgb(target.pixel(x, y)), rgb(fresh.pixel(x, y)), 8);
    EXPECT_LT(differ, 40);
}

// Draws whatever it is given, for fixtures of canvas calls.
class Sketch : public Node2D {
public:
    explicit Sketch(std::function<void(Canvas&)> paint)
        : Node2D("sketch"), paint_(std::move(paint)) {}
    void draw(Canvas& canvas) const override { paint_(canvas); }

private:
    std::function<void(Canvas&)> paint_;
};

std::vector<Vec2> oval(Vec2 c, double rx, double ry, int n) {
    std::vector<Vec2> p;
    for (int i = 0; i < n; ++i) {
        const double a = 2.0 * 3.14159265358979 * i / n;
        p.push_back(c + Vec2{std::cos(a) * rx, std::sin(a) * ry});
    }
    return p;
}

TEST(TranslucentShapes, BlendedTogetherTheyLookExactlyAsDrawnOneByOne) {
    // Each fixture painted as a frame, where translucent triangles that share no
    // pixel are blended together, and drawn call by call outside a frame, where
    // SDL blends each on its own: every pixel must be the same.
    struct Case {
        const char* what;
        std::function<void(Canvas&)> paint;
        bool together;  // some triangles are expected to go together
    };
    const Color gold{0.9f, 0.75f, 0.3f, 0.6f}, ink{0.1f, 0.1f, 0.2f, 0.35f};
    auto panel = [&](Canvas& c) {
        std::vector<Vec2> p;
        for (int corner = 0; corner < 4; ++corner) {
            const Vec2 at{corner == 1 || corner == 2 ? 224.0 : 16.0, corner >= 2 ? 148.0 : 12.0};
            for (int i = 0; i <= 4; ++i) {
                const double a = 3.14159265358979 * (1.0 + corner * 0.5 + i / 8.0);
                p.push_back(at + Vec2{std::cos(a) * 10.0, std::sin(a) * 10.0});
            }
        }
        c.draw_polygon(p, ink);
        c.draw_polyline(p, gold, 2.5, true);
    };
    const Case cases[] = {
        {"an outline ring",
         [&](Canvas& c) {
             c.draw_polyline(oval({120, 80}, 70, 40, 40), gold, 3.0, true);
         },
         true},
        {"overlapping translucent circles",
         [&](Canvas& c) {
             c.draw_circle({90, 80}, 40, Color{0.8f, 0.2f, 0.2f, 0.45f});
             c.draw_circle({130, 70}, 36, Color{0.2f, 0.7f, 0.3f, 0.5f});
             c.draw_circle({110, 100}, 30, Color{0.2f, 0.3f, 0.9f, 0.4f});
         },
         true},
        {"a wide panel with its edge", panel, true},
        {"a rectangle's edge",
         [&](Canvas& c) {
             c.draw_rect({40, 30, 150, 90}, gold, false, 4.0);
         },
         true},
        {"axis-aligned boxes as polygons",
         [&](Canvas& c) {
             // two triangles each, which the renderer fills as one rectangle
             for (int i = 0; i < 6; ++i) {
                 const double x = 12.0 + 36.0 * i, y = 30.0 + 12.0 * i;
                 c.draw_polygon({{x, y}, {x + 30.5, y}, {x + 30.5, y + 40.25}, {x, y + 40.25}},
                                i % 2 ? ink : gold);
             }
         },
         false},
        {"shapes over the top-left edge",
         [&](Canvas& c) {
             c.draw_circle({-6, -4}, 34, ink);
             c.draw_polyline(oval({4, 6}, 40, 26, 32), gold, 3.0, true);
         },
         true},
        {"under a clip",
         [&](Canvas& c) {
             c.push_clip_rect({60, 40, 90, 60});
             panel(c);
             c.draw_circle({110, 80}, 40, Color{0.8f, 0.2f, 0.2f, 0.45f});
             c.pop_clip_rect();
         },
         true},
        {"figures side by side",
         [&](Canvas& c) {
             art::draw_figure(c, art::Figure::Wildcat, {80, 130});
             art::draw_figure(c, art::Figure::Player, {105.4, 128.7}, {art::Pose::Walk, 0.3});
         },
         true},
    };
    Renderer renderer;
    // Through SDL, where translucent triangles are blended together (as on a
    // software window), and written straight into the surface's pixels.
    for (bool straight : {false, true})
        for (const Case& k : cases) {
            SCOPED_TRACE(testing::Message() << k.what << (straight ? ", into the pixels" : ""));
            SceneTree tree;
            auto scene = std::make_unique<Node2D>("scene");
            scene->add_child(std::make_unique<Sketch>(k.paint));
            tree.set_current_scene(std::move(scene));
            OffscreenTarget framed({240, 160}), direct({240, 160});
            if (!straight) framed.canvas().set_direct_pixels(nullptr);
            framed.paint(tree, renderer);
            SceneTree empty;
            direct.paint(empty, renderer);  // the same background
            k.paint(direct.canvas());
            int differ = 0;
            for (int y = 0; y < 160; ++y)
                for (int x = 0; x < 240; ++x) differ += framed.pixel(x, y) != direct.pixel(x, y);
            EXPECT_EQ(differ, 0);
            if (k.together && !straight)
                EXPECT_GT(framed.canvas().last_blended_together(), 0u);
            else
                EXPECT_EQ(framed.canvas().last_blended_together(), 0u)
                    << "the renderer's own rectangle fills stay as they are";
        }
}

TEST(TranslucentShapes, ARedrawnPartOverAWidePanelAndAFigureMatchesAWholeFrame) {
    // A walking figure and a small mark over a translucent panel wider than a
    // kept picture may be: each frame redraws their parts, where most of the
    // panel's long triangles fill no pixel. Each must equal the frame drawn whole.
    constexpr int kW = 1280, kH = 200;
    SceneTree tree;
    auto scene = std::make_unique<Node2D>("scene");
    scene->add_new_child<Sketch>([](Canvas& c) {
        std::vector<Vec2> p;
        for (int corner = 0; corner < 4; ++corner) {
            const Vec2 at{corner == 1 || corner == 2 ? kW - 10.0 : 10.0,
                          corner >= 2 ? kH - 10.0 : 10.0};
            for (int i = 0; i <= 4; ++i) {
                const double a = 3.14159265358979 * (1.0 + corner * 0.5 + i / 8.0);
                p.push_back(at + Vec2{std::cos(a) * 8.0, std::sin(a) * 8.0});
            }
        }
        c.draw_polygon(p, Color{0.1f, 0.1f, 0.2f, 0.35f});
        c.draw_polyline(p, Color{0.9f, 0.75f, 0.3f, 0.6f}, 2.5, true);
    });
    double walked_s = 0.0;
    scene->add_new_child<Sketch>([&walked_s](Canvas& c) {
        art::draw_figure(c, art::Figure::Player, {600, 150}, {art::Pose::Walk, walked_s});
    });
    auto* mark = scene->add_new_child<Block>(Rect2{0, 0, 6, 5}, Color{0.9f, 0.3f, 0.2f, 0.7f});
    tree.set_current_scene(std::move(scene));
    OffscreenTarget part({kW, kH}), whole({kW, kH});
    Renderer renderer;
    bool drawn_in_part = false;
    for (int f = 0; f < 24; ++f) {
        SCOPED_TRACE(f);
        walked_s = f / 60.0;
        mark->position = {300.0 + 7.3 * f, 40.0 + 3.1 * f};
        part.paint(tree, renderer);
        whole.canvas().draw_rect({-8, -8, 2, 2}, Color{0, 0, 0, 1});  // outside a frame:
        whole.paint(tree, renderer);                                  // so this one is drawn whole
        ASSERT_EQ(whole.canvas().last_redrawn_pixels(), std::size_t(kW) * kH);
        int differ = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) differ += part.pixel(x, y) != whole.pixel(x, y);
        ASSERT_EQ(differ, 0);
        const std::size_t redrawn = part.canvas().last_redrawn_pixels();
        drawn_in_part = drawn_in_part || (redrawn > 0 && redrawn < std::size_t(kW) * kH / 4);
    }
    EXPECT_TRUE(drawn_in_part) << "the frames were drawn again only in part";
}

TEST(PartRedraw, EveryFrameMatchesAFullRedrawAndOnlyWhatChangedIsDrawnAgain) {
    // One tree painted on two targets: one redraws only what changed, the other
    // draws every frame whole. After each change both must hold the same
    // pixels, exactly.
    ChangingScene scene;
    OffscreenTarget part({320, 200}), whole({320, 200});
    Renderer renderer;
    for (const auto& step : scene.steps) {
        SCOPED_TRACE(step.what);
        step.change();
        // The changed frame, then two more while the changed art settles into
        // kept pictures; after that nothing is drawn again.
        for (int frame = 0; frame < 3; ++frame) {
            SCOPED_TRACE(frame);
            part.paint(scene.tree, renderer);
            whole.canvas().draw_rect({-8, -8, 2, 2}, Color{0, 0, 0, 1});  // outside a frame:
            whole.paint(scene.tree, renderer);                            // so this one is whole
            ASSERT_EQ(whole.canvas().last_redrawn_pixels(), 320u * 200u);
            int differ = 0;
            for (int y = 0; y < 200; ++y)
                for (int x = 0; x < 320; ++x) differ += part.pixel(x, y) != whole.pixel(x, y);
            EXPECT_EQ(differ, 0);
        }
        EXPECT_EQ(part.canvas().last_redrawn_pixels(), 0u);
    }
    // A change in the HUD, away from the world, draws only a small part again.
    scene.bar->value = 10;
    part.paint(scene.tree, renderer);
    EXPECT_GT(part.canvas().last_redrawn_pixels(), 0u);
    EXPECT_LT(part.canvas().last_redrawn_pixels(), 320u * 200u / 10);
}

TEST(PartRedraw, DrawingOutsideAFrameOrLosingAPictureRedrawsTheNextFrameWhole) {
    SceneTree tree;
    auto scene = std::make_unique<Node2D>("scene");
    scene->add_new_child<Badge>("badge")->position = {100, 60};
    tree.set_current_scene(std::move(scene));
    OffscreenTarget target({200, 120});
    Renderer renderer;
    target.paint(tree, renderer);
    target.paint(tree, renderer);
    // Something drawn straight onto the target between frames must not stay.
    target.canvas().draw_rect({0, 0, 200, 120}, Color::rgb8(255, 0, 255));
    target.paint(tree, renderer);
    EXPECT_EQ(target.canvas().last_redrawn_pixels(), 200u * 120u);
    EXPECT_NE(target.pixel(5, 5), 0xffff00ffu);
    // The pictures' folder changes: every texture may be another one now.
    ImageStore::shared().set_data_root(ImageStore::shared().data_root());
    target.paint(tree, renderer);
    EXPECT_EQ(target.canvas().last_redrawn_pixels(), 200u * 120u);
}

// Art drawn through draw_repeated, or (repeat off) straight through the base
// canvas's: shapes before and after it in the same group, a scale change and
// back inside it (which ends a group there), and text where the look asks.
class Stamp : public Node2D {
public:
    using Node2D::Node2D;
    bool repeat = true;
    std::string look = "shapes";
    int* paints = nullptr;
    void draw(Canvas& c) const override {
        c.draw_polygon({{-50, -30}, {-20, -30}, {-20, 0}}, Color::rgb8(90, 160, 90));
        auto art = [this](Canvas& into) {
            ++*paints;
            into.draw_polygon({{-30, -20}, {30, -20}, {36, 0}, {30, 20}, {-30, 20}},
                              Color::rgb8(200, 180, 120));
            const Transform2D was = into.transform();
            into.set_transform(was * Transform2D::make({8, 0}, 0.3, {1.5, 1.5}));
            into.draw_circle({0, 0}, 9, Color{0.3f, 0.5f, 0.9f, 0.6f});
            into.draw_polyline({{-6, 6}, {6, 6}}, Color{1, 1, 1, 0.8f}, 1.0);
            into.set_transform(was);
            into.draw_rect({-24, 10, 20, 6}, Color::rgb8(40, 40, 60));
            if (look == "text") into.draw_text({-20, -16}, "字", TextStyle{});
        };
        const uint64_t key = KeyOf{}.add(std::string_view(look)).value;
        if (repeat)
            c.draw_repeated(key, art);
        else
            c.Canvas::draw_repeated(key, art);
        c.draw_polyline({{-50, 26}, {50, 26}}, Color{1, 0.8f, 0.2f, 0.7f}, 2.0);
    }
};

TEST(RepeatedDrawing, LaysDownTheSameShapesAsItsCodeAndRunsItOnlyForANewLookOrPlace) {
    struct Case {
        std::string look;
        int paints;        // of four frames: the first, and again once it moved
        std::size_t kept;  // drawings kept: one for each place
    };
    for (const Case& k : {Case{"shapes", 2, 2}, Case{"text", 4, 0}}) {
        SCOPED_TRACE(k.look);
        int paints[2] = {0, 0};
        std::vector<std::vector<uint32_t>> shots[2];
        std::size_t kept = 0;
        for (int side = 0; side < 2; ++side) {
            SceneTree tree;
            auto scene = std::make_unique<Node2D>("scene");
            auto* stamp = scene->add_new_child<Stamp>("stamp");
            stamp->position = {100, 60};
            stamp->repeat = side == 0;
            stamp->look = k.look;
            stamp->paints = &paints[side];
            tree.set_current_scene(std::move(scene));
            OffscreenTarget target({200, 120});
            Renderer renderer;
            for (int f = 0; f < 4; ++f) {
                if (f == 2) stamp->position = {100.5, 60.25};
                target.paint(tree, renderer);
                std::vector<uint32_t> px;
                for (int y = 0; y < 120; ++y)
                    for (int x = 0; x < 200; ++x) px.push_back(target.pixel(x, y));
                shots[side].push_back(std::move(px));
            }
            if (side == 0) kept = target.canvas().kept_repeated_count();
        }
        for (int f = 0; f < 4; ++f) EXPECT_EQ(shots[0][f], shots[1][f]) << "frame " << f;
        EXPECT_EQ(paints[0], k.paints);
        EXPECT_EQ(paints[1], 4);
        EXPECT_EQ(kept, k.kept);
    }
}

TEST(Shapes, TrianglesWrittenStraightIntoPixelsAreWhatSdlsSoftwareRendererDraws) {
    // Random one-colour triangles over random pixels, opaque and blended, with
    // and without a clip, corners on whole, half and any places, some leaving
    // the surface: the same pixels as SDL's own fill, every time.
    constexpr int W = 64, H = 48;
    SDL_Surface* sdl = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* ours = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(sdl && ours);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(sdl);
    ASSERT_TRUE(r);
    const SoftPixels to{static_cast<uint32_t*>(ours->pixels), ours->pitch / 4, W, H};
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> xs(-12, W + 12), ys(-12, H + 12);
    int differ = 0;
    for (int t = 0; t < 3000; ++t) {
        for (int i = 0; i < W * H; ++i) {
            const uint32_t v = rng();
            static_cast<uint32_t*>(sdl->pixels)[i] = v;
            static_cast<uint32_t*>(ours->pixels)[i] = v;
        }
        const bool blend = t % 2 == 0;
        const Uint8 alpha = blend ? Uint8(rng() % 256) : 255;
        const SDL_Color col{Uint8(rng()), Uint8(rng()), Uint8(rng()), alpha};
        SDL_Vertex v[3];
        for (SDL_Vertex& p : v) {
            p.position = {xs(rng), ys(rng)};
            if (t % 3 == 0) p.position = {std::round(p.position.x), std::round(p.position.y)};
            if (t % 3 == 1)
                p.position = {std::round(p.position.x * 2) / 2, std::round(p.position.y * 2) / 2};
            p.color = col;
            p.tex_coord = {0, 0};
        }
        const SDL_Rect clip{5, 3, 40, 30};
        const int box[4] = {5, 3, 45, 33};
        const bool clipped = t % 4 < 2;
        SDL_RenderSetClipRect(r, clipped ? &clip : nullptr);
        SDL_SetRenderDrawBlendMode(r, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        const int idx[3] = {0, 1, 2};
        SDL_RenderGeometry(r, nullptr, v, 3, idx, 3);
        SDL_RenderFlush(r);
        ASSERT_TRUE(soft_triangle_fits(v[0].position, v[1].position, v[2].position));
        const uint32_t argb =
            uint32_t(col.a) << 24 | uint32_t(col.r) << 16 | uint32_t(col.g) << 8 | col.b;
        soft_fill_triangle(to, clipped ? box : nullptr, v[0].position, v[1].position, v[2].position,
                           argb, blend);
        differ += std::memcmp(sdl->pixels, ours->pixels, std::size_t(W * H * 4)) != 0;
    }
    EXPECT_EQ(differ, 0);
    const SDL_FPoint far{1e6f, 0}, nan{std::nanf(""), 0}, near{10, 10};
    EXPECT_FALSE(soft_triangle_fits(far, near, near));
    EXPECT_FALSE(soft_triangle_fits(near, nan, near));
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(sdl);
    SDL_FreeSurface(ours);
}

TEST(Shapes, ConcavePolygonsAreSplitIntoTrianglesCoveringTheirArea) {
    std::vector<Vec2> l_shape = {{0, 0}, {30, 0}, {30, 10}, {10, 10}, {10, 30}, {0, 30}};
    std::vector<int> tris;
    triangulate(l_shape, tris);
    ASSERT_EQ(tris.size() % 3, 0u);
    double area = 0.0;
    for (std::size_t i = 0; i < tris.size(); i += 3) {
        Vec2 a = l_shape[tris[i]], b = l_shape[tris[i + 1]], c = l_shape[tris[i + 2]];
        area += std::abs((b - a).cross(c - a)) * 0.5;
    }
    EXPECT_DOUBLE_EQ(area, 30 * 10 + 10 * 20);
}

// ---------------------------------------------------------------------------
// Particles

TEST(Particles, OneShotBurstsFinishesOnceAndRepeatsWithTheSameSeed) {
    auto run = [](uint64_t seed, int* finished) {
        SceneTree tree;
        tree.seed(seed);
        auto scene = std::make_unique<Node2D>("scene");
        auto* p = scene->add_new_child<Particles2D>("sparks");
        p->one_shot = true;
        p->explosiveness = 1.0;
        p->amount = 12;
        p->lifetime_s = 0.5;
        p->spread_deg = 180;
        p->finished.connect([finished] { ++*finished; });
        tree.set_current_scene(std::move(scene));
        tree.advance_frames(1);
        EXPECT_EQ(p->alive_count(), 12u);
        EXPECT_FALSE(p->emitting);
        std::vector<Vec2> positions;
        tree.advance_frames(10);
        for (const auto& q : p->particles()) positions.push_back(q.position);
        tree.advance_seconds(1.0);
        EXPECT_EQ(p->alive_count(), 0u);
        return positions;
    };
    int finished_a = 0, finished_b = 0, finished_c = 0;
    auto a = run(7, &finished_a), b = run(7, &finished_b), c = run(8, &finished_c);
    EXPECT_EQ(finished_a, 1);
    ASSERT_EQ(a.size(), 12u);
    for (std::size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i], b[i]);
    EXPECT_NE(a[0], c[0]);
}

TEST(Particles, AContinuousEmitterKeepsItsAmountAlive) {
    SceneTree tree;
    auto scene = std::make_unique<Node2D>("scene");
    auto* p = scene->add_new_child<Particles2D>("dust");
    p->amount = 10;
    p->lifetime_s = 1.0;
    tree.set_current_scene(std::move(scene));
    tree.advance_seconds(3.0);
    EXPECT_GE(p->alive_count(), 9u);
    EXPECT_LE(p->alive_count(), 10u);
    p->emitting = false;
    tree.advance_seconds(1.1);
    EXPECT_EQ(p->alive_count(), 0u);
}

// ---------------------------------------------------------------------------
// Platform and screenshots

TEST(Platform, AWindowWithoutADisplayFailsWithAHintAtHeadless) {
    const char* names[] = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
    std::vector<std::optional<std::string>> saved;
    for (const char* n : names) {
        const char* v = std::getenv(n);
        saved.push_back(v ? std::optional<std::string>(v) : std::nullopt);
        unsetenv(n);
    }
    PlatformResult r = Platform::create({});
    for (std::size_t i = 0; i < saved.size(); ++i)
        if (saved[i]) setenv(names[i], saved[i]->c_str(), 1);
    EXPECT_FALSE(r);
    EXPECT_EQ(r.error.rfind("cannot open a window", 0), 0u);  // the game puts its name first
    EXPECT_NE(r.error.find("--headless"), std::string::npos);
    EXPECT_NE(r.error.find("xvfb-run"), std::string::npos);
}

// A real window on SDL's dummy video driver (no display needed).
class DummyWindow : public ::testing::Test {
protected:
    void SetUp() override {
        const char* v = std::getenv("SDL_VIDEODRIVER");
        if (v) saved_ = v;
        setenv("SDL_VIDEODRIVER", "dummy", 1);
    }
    void TearDown() override {
        platform.reset();
        if (saved_)
            setenv("SDL_VIDEODRIVER", saved_->c_str(), 1);
        else
            unsetenv("SDL_VIDEODRIVER");
    }
    Platform& open(PlatformOptions options = {}) {
        platform.reset();
        PlatformResult r = Platform::create(options);
        EXPECT_TRUE(r) << r.error;
        if (!r) throw std::runtime_error(r.error);
        platform = std::move(r.platform);
        return *platform;
    }
    std::unique_ptr<Platform> platform;

private:
    std::optional<std::string> saved_;
};

TEST_F(DummyWindow, ClosingIsOneRequestEvenWhenSdlAlsoSendsQuit) {
    Platform& p = open();
    EXPECT_FALSE(p.headless());
    int requests = 0;
    p.close_requested.connect([&] { ++requests; });
    auto push_close = [] {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = SDL_WINDOWEVENT_CLOSE;
        SDL_PushEvent(&e);
    };
    auto push_quit = [] {
        SDL_Event e{};
        e.type = SDL_QUIT;
        SDL_PushEvent(&e);
    };
    push_close();  // the last window's close button: SDL queues a quit right after
    push_quit();
    p.poll_events();
    EXPECT_EQ(requests, 1);
    push_quit();  // the system's own quit (a signal, logging out)
    p.poll_events();
    EXPECT_EQ(requests, 2);
    push_close();  // the game said no last time: the next click asks again
    p.poll_events();
    EXPECT_EQ(requests, 3);
}

TEST_F(DummyWindow, FullscreenAndBackGivesThe1280x720Window) {
    Platform& p = open();
    EXPECT_EQ(p.window_size(), (Vec2{1280, 720}));
    p.set_fullscreen(true);
    EXPECT_TRUE(p.is_fullscreen());
    p.set_fullscreen(false);
    EXPECT_FALSE(p.is_fullscreen());
    EXPECT_EQ(p.window_size(), (Vec2{1280, 720}));

    PlatformOptions full;
    full.fullscreen = true;
    Platform& q = open(full);
    EXPECT_TRUE(q.is_fullscreen());  // --fullscreen: the first toggle leaves it
    q.set_fullscreen(!q.is_fullscreen());
    EXPECT_FALSE(q.is_fullscreen());
    EXPECT_EQ(q.window_size(), (Vec2{1280, 720}));
}

TEST_F(DummyWindow, VsyncPacesTheLoopEvenOnTheSoftwareRenderer) {
    // The dummy driver draws in software, which has no vsync of its own.
    Platform& p = open();
    auto tree = tree_with(std::make_unique<Node2D>("scene"));
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 7; ++i) p.render(*tree);
    double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_GE(s, 4.0 / 60.0);  // six frame intervals at most 60 a second, with room to spare
}

TEST_F(DummyWindow, AWindowRedrawsOnlyWhatChangedAndShowsWhatAFullRedrawWould) {
    // A window's screen does not keep its pixels after a present; the canvas
    // keeps its own picture of the frame and copies it over. A second window,
    // told before each frame that its screen holds nothing, draws every frame whole.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* windows[2] = {SDL_CreateWindow("part", 0, 0, 320, 200, 0),
                              SDL_CreateWindow("whole", 0, 0, 320, 200, 0)};
    ASSERT_TRUE(windows[0] && windows[1]) << SDL_GetError();
    SDL_Renderer* sdl[2];
    for (int i = 0; i < 2; ++i) {
        sdl[i] =
            SDL_CreateRenderer(windows[i], -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
        ASSERT_NE(sdl[i], nullptr) << SDL_GetError();
    }
    {
        SdlCanvas part(sdl[0], {320, 200}), whole(sdl[1], {320, 200});
        ChangingScene scene;
        Renderer renderer;
        std::vector<uint32_t> shown[2] = {std::vector<uint32_t>(320 * 200),
                                          std::vector<uint32_t>(320 * 200)};
        for (const auto& step : scene.steps) {
            SCOPED_TRACE(step.what);
            step.change();
            whole.set_keeps_pixels(false);
            SdlCanvas* canvases[2] = {&part, &whole};
            for (int i = 0; i < 2; ++i) {
                canvases[i]->paint(scene.tree, renderer);
                SDL_RenderReadPixels(sdl[i], nullptr, SDL_PIXELFORMAT_ARGB8888, shown[i].data(),
                                     320 * 4);
                SDL_RenderPresent(sdl[i]);
            }
            EXPECT_EQ(whole.last_redrawn_pixels(), 320u * 200u);
            EXPECT_TRUE(shown[0] == shown[1]);
        }
        part.paint(scene.tree, renderer);
        part.paint(scene.tree, renderer);
        EXPECT_EQ(part.last_redrawn_pixels(), 0u) << "an unchanged window draws nothing again";
    }
    for (int i = 0; i < 2; ++i) {
        SDL_DestroyRenderer(sdl[i]);
        SDL_DestroyWindow(windows[i]);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

using test_support::GlWindow;

// An OpenGL window on a CPU rasteriser under X (e.g. xvfb-run) keeps its back
// buffer and copies what changed to the window instead of swapping; a second
// window, told before each frame that its screen holds nothing, draws every
// frame whole. After every present both back buffers and what the first window
// shows on the X server must be the same pixels, also after another window
// covered it and went away. Skipped without such a display.
TEST_F(GlWindow, AKeptBackBufferRedrawsOnlyWhatChangedAndShowsWhatAFullRedrawWould) {
    SDL_Renderer* sdl[2] = {open("part", 0, 320, 200, true), open("whole", 400)};
    if (!sdl[0] || !sdl[1]) GTEST_SKIP() << "no OpenGL window: " << SDL_GetError();
    {
        SdlCanvas part(sdl[0], {320, 200}), whole(sdl[1], {320, 200});
        ChangingScene scene;
        Renderer renderer;
        std::vector<uint32_t> shown[2] = {std::vector<uint32_t>(320 * 200),
                                          std::vector<uint32_t>(320 * 200)};
        SdlCanvas* canvases[2] = {&part, &whole};
        auto frame = [&] {
            SDL_PumpEvents();  // as the game's loop does: the window's events reach the canvas
            whole.set_keeps_pixels(false);
            for (int i = 0; i < 2; ++i) {
                canvases[i]->paint(scene.tree, renderer);
                canvases[i]->present();
                SDL_RenderReadPixels(sdl[i], nullptr, SDL_PIXELFORMAT_ARGB8888, shown[i].data(),
                                     320 * 4);
            }
            EXPECT_EQ(whole.last_redrawn_pixels(), 320u * 200u);
            int differ = 0, seen_differ = 0;
            for (std::size_t p = 0; p < shown[0].size(); ++p) differ += shown[0][p] != shown[1][p];
            EXPECT_EQ(differ, 0);
            const std::vector<uint32_t> seen = test::x_window_pixels(windows[0], 320, 200);
            ASSERT_EQ(seen.size(), shown[1].size()) << "the window could not be read";
            for (std::size_t p = 0; p < seen.size(); ++p) seen_differ += seen[p] != shown[1][p];
            EXPECT_EQ(seen_differ, 0) << "the window shows another picture than its frame";
        };
        frame();
        frame();
        frame();
        if (part.last_redrawn_pixels() != 0) GTEST_SKIP() << "this driver swaps: frames are whole";
        for (const auto& step : scene.steps) {
            SCOPED_TRACE(step.what);
            step.change();
            for (int i = 0; i < 3; ++i) frame();  // the change, then settled into kept pictures
            EXPECT_EQ(part.last_redrawn_pixels(), 0u);
        }
        scene.bar->value = 10;  // a change in the HUD draws only a small part again
        frame();
        EXPECT_GT(part.last_redrawn_pixels(), 0u);
        EXPECT_LT(part.last_redrawn_pixels(), 320u * 200u / 10);
        frame();
        frame();
        // Another window over it and gone: the X server tells the window to show
        // itself again, though nothing in the scene changed.
        {
            SDL_Window* cover = SDL_CreateWindow("cover", 0, 0, 320, 200, 0);
            ASSERT_NE(cover, nullptr) << SDL_GetError();
            SDL_Renderer* r = SDL_CreateRenderer(cover, -1, SDL_RENDERER_SOFTWARE);
            if (r) {
                SDL_SetRenderDrawColor(r, 255, 0, 0, 255);
                SDL_RenderClear(r);
                SDL_RenderPresent(r);
                SDL_DestroyRenderer(r);
            }
            SDL_DestroyWindow(cover);
            const uint32_t id = SDL_GetWindowID(windows[0]);
            bool exposed = false;
            for (Uint32 start = SDL_GetTicks(); !exposed && SDL_GetTicks() - start < 2000;) {
                SDL_Event e;
                while (SDL_PollEvent(&e))
                    exposed |= e.type == SDL_WINDOWEVENT && e.window.windowID == id &&
                               e.window.event == SDL_WINDOWEVENT_EXPOSED;
                SDL_Delay(5);
            }
            EXPECT_TRUE(exposed);
            frame();
            EXPECT_EQ(part.last_redrawn_pixels(), 0u) << "the back buffer still holds the frame";
        }
        // A window not at the screen's size draws whole and swaps; back at that
        // size the first frame is whole again (the swap left nothing to keep).
        SDL_SetWindowSize(windows[0], 400, 250);
        part.paint(scene.tree, renderer);
        part.present();
        EXPECT_EQ(part.last_redrawn_pixels(), 320u * 200u);
        SDL_SetWindowSize(windows[0], 320, 200);
        frame();
        EXPECT_EQ(part.last_redrawn_pixels(), 320u * 200u);
        frame();
        EXPECT_EQ(part.last_redrawn_pixels(), 0u);
    }
}

TEST_F(GlWindow, VsyncPacesTheLoopWhenTheFrameIsCopiedToTheWindow) {
    // The renderer is made without vsync, so SDL waits for nothing: the canvas must.
    SDL_Renderer* sdl = open("paced", 0);
    if (!sdl) GTEST_SKIP() << "no OpenGL window: " << SDL_GetError();
    auto tree = tree_with(std::make_unique<Node2D>("scene"));
    SdlCanvas canvas(sdl, {320, 200});
    canvas.set_vsync(true);
    Renderer renderer;
    for (int i = 0; i < 2; ++i) {
        canvas.paint(*tree, renderer);
        canvas.present();
    }
    if (canvas.last_redrawn_pixels() != 0) GTEST_SKIP() << "this driver swaps: SDL paces it";
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 7; ++i) {
        canvas.paint(*tree, renderer);
        canvas.present();
    }
    double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_GE(s, 4.0 / 60.0);  // seven presents span six refreshes at most 60 a second
}

TEST(Platform, AHeadlessScreenshotShowsTheTileAndTheText) {
    TempDir dir;
    PlatformOptions options;
    options.headless = true;
    PlatformResult r = Platform::create(options);
    ASSERT_TRUE(r) << r.error;
    Platform& platform = *r.platform;
    EXPECT_TRUE(platform.headless());

    auto scene = std::make_unique<Node2D>("scene");
    auto* tile = scene->add_new_child<TileSprite>("tile");
    tile->position = {400, 300};
    auto* hud = scene->add_new_child<CanvasLayer>("hud");
    TextStyle style;
    style.size_px = 48;
    style.outline_px = 2;
    struct Title : Node2D {
        TextStyle style;
        void draw(Canvas& c) const override { c.draw_text({700, 500}, "记忆之森", style); }
    };
    hud->add_new_child<Title>()->style = style;
    auto tree = tree_with(std::move(scene));
    platform.render(*tree);  // the null canvas walks the tree too

    fs::path file = dir.path / "shot.png";
    ASSERT_TRUE(platform.screenshot(*tree, file.string()));
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    ASSERT_NE(loaded, nullptr);
    SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_EQ(shot->w, 1280);
    ASSERT_EQ(shot->h, 720);
    auto px = [&](int x, int y) {
        return rgb(
            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(shot->pixels) + y * shot->pitch)[x]);
    };
    std::set<uint32_t> colours;
    for (int y = 0; y < 720; y += 3)
        for (int x = 0; x < 1280; x += 3) {
            Rgb c = px(x, y);
            colours.insert(uint32_t(c.r << 16 | c.g << 8 | c.b));
        }
    EXPECT_GT(colours.size(), 30u);
    EXPECT_TRUE(near(px(400, 300), expected(palette::kFloorTop), 40));  // the tile's top face
    Rgb bg = expected(platform.renderer().clear_color);
    Vec2 text = FontLibrary::shared().measure("记忆之森", style);
    int lit = 0, total = 0;
    for (int y = 500; y < 500 + int(text.y); ++y)
        for (int x = 700; x < 700 + int(text.x); ++x, ++total) lit += !near(px(x, y), bg, 10);
    EXPECT_GT(lit, total / 10);  // strokes of the characters
    EXPECT_LT(lit, total * 9 / 10);
    EXPECT_TRUE(near(px(690, 480), bg, 1));  // nothing outside the text box
    SDL_FreeSurface(shot);

    LogCapture log;
    EXPECT_FALSE(platform.screenshot(*tree, (dir.path / "no/such/dir/shot.png").string()));
    EXPECT_EQ(log.count("cannot be written"), 1);
}
