// Every picture the shipped tables and scenes name is drawn by the art kit as
// an icon of its own: none falls back to the placeholder, and no two rows of
// one table column look alike.
#include "game/app/picture_icons.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "engine/render/picture_art.h"
#include "engine/render/recording_canvas.h"
#include "game/level/main_ui.h"
#include "game/menus/dialogue/UI_tishi_nengliup.h"
#include "game/menus/handbook/UI_tianfu_kapai.h"
#include "game/menus/total/UI_state.h"
#include "state_fixture.h"

namespace {

using game::Json;
namespace fs = std::filesystem;

// Portraits (dialogue half-figures and monster heads) are drawn from the
// figures, not as icons.
const std::set<std::string> kPortraitFields = {"banshenxiang", "tx_icon"};

// One picture reference found in the data. `table` is the file name, `field` the innermost object
// key above the string, and `path` the text as the data has it. Table and field together form the
// column in which drawings must differ.
struct Named {
    std::string table, field, path;
};

// Walks the value depth first. An object replaces `field` with its own key, while an array hands
// the current one down, so {"a": {"icon": ["x.png", "y.png"]}} yields two entries with field
// "icon" and the outer "a" is dropped.
void collect(const Json& j, const std::string& table, const std::string& field,
             std::vector<Named>& out) {
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) collect(*it, table, it.key(), out);
    } else if (j.is_array()) {
        for (const auto& v : j) collect(v, table, field, out);
    } else if (j.is_string()) {
        const std::string s = j.get<std::string>();
        // The length test comes first because size() is unsigned: for a two-letter string, size()
        // - 4 would wrap to a huge offset and compare() would throw.
        if (s.size() > 4 && s.compare(s.size() - 4, 4, ".png") == 0 &&
            !kPortraitFields.count(field))
            out.push_back({table, field, s});
    }
}

std::vector<Named> table_pictures() {
    std::vector<Named> out;
    for (const auto& e : fs::directory_iterator(state_test::source_data() / "json_data")) {
        std::ifstream in(e.path());
        // With exceptions turned off, a file that is not JSON gives a discarded value and is
        // passed over instead of ending the test.
        Json j = Json::parse(in, nullptr, false);
        if (!j.is_discarded()) collect(j, e.path().filename().string(), "", out);
    }
    return out;
}

// What a drawing looks like, in a form two drawings can be compared by.
std::string drawing_of(const std::string& path) {
    engine::RecordingCanvas canvas;
    // An empty string stands for "the art kit has no drawing", which the tests read as a fall back
    // to the placeholder.
    if (!engine::draw_picture_art(canvas, path, {{0, 0}, {64, 64}})) return {};
    std::ostringstream s;
    for (const auto& op : canvas.ops) {
        // Coordinates are cut to quarter units, so x = 10.1 and x = 10.2 both give 40 and count as
        // alike. Of a rect only the width goes in, and of a colour only r, g and b.
        s << int(op.kind) << ':' << op.color.r << ',' << op.color.g << ',' << op.color.b << ';';
        for (auto p : op.points) s << int(p.x * 4) << ',' << int(p.y * 4) << ' ';
        s << int(op.rect.size.x * 4) << '|';
    }
    return s.str();
}

class PictureIcons : public ::testing::Test {
protected:
    void SetUp() override { game::install_picture_icons(); }
};

TEST_F(PictureIcons, EveryPictureTheTablesNameIsDrawnAndRowsOfAColumnDiffer) {
    const auto named = table_pictures();
    // Without this floor an empty directory, or files that all fail to parse, would let the loop
    // below pass without checking a thing.
    ASSERT_GT(named.size(), 100u);                                        // the tables were found
    std::map<std::string, std::map<std::string, std::string>> by_column;  // drawing -> path
    for (const auto& n : named) {
        SCOPED_TRACE(n.table + " " + n.field + " " + n.path);
        const std::string d = drawing_of(n.path);
        ASSERT_FALSE(d.empty()) << "left to the placeholder";
        // emplace keeps the first path stored for a drawing. A path repeated in a column is not
        // fresh but equals the stored one and passes; a second path with the same drawing fails.
        auto [it, fresh] = by_column[n.table + "/" + n.field].emplace(d, n.path);
        EXPECT_TRUE(fresh || it->second == n.path) << "looks the same as " << it->second;
    }
}

TEST_F(PictureIcons, ScenePicturesAndEffectFramesAreDrawn) {
    const std::vector<std::string> scene = {
        game::MainUi::map_on_icon,
        game::MainUi::map_off_icon,
        game::UI_tishi_nengliup::gongji_png,
        game::UI_tishi_nengliup::fangyu_png,
        game::UI_tishi_nengliup::hpmax_png,
        game::UI_tianfu_kapai::bg_weijiesuo,
        game::UI_tianfu_kapai::bg_xiyou,
        game::UI_state::frame_unlocked,
        game::UI_state::frame_locked,
        game::UI_state::skill_icon,
        "sprite/ui/ui_chuansong/xuanzhong.png",
        "sprite/effect/skill/jian.png",
        "sprite/effect/skill/jian_beimian.png",
    };
    std::set<std::string> seen;
    for (const auto& p : scene) {
        SCOPED_TRACE(p);
        const std::string d = drawing_of(p);
        ASSERT_FALSE(d.empty());
        // Stricter than the table test: a path listed twice above would fail here too.
        EXPECT_TRUE(seen.insert(d).second) << "looks like another scene picture";
    }
    // an effect's frames move: the first and a middle frame differ
    for (const char* seq : {"sprite/effect/huifu/huifu_", "sprite/effect/buff/nengliup_",
                            "sprite/effect/xuanyun/xuanyun_", "sprite/effect/level_up/level_up_",
                            "sprite/effect/attack/attack_down_"}) {
        SCOPED_TRACE(seq);
        const std::string first = drawing_of(std::string(seq) + "0.png");
        ASSERT_FALSE(first.empty());
        EXPECT_NE(first, drawing_of(std::string(seq) + "4.png"));
    }
}

TEST_F(PictureIcons, PathsNoTableNamesKeepThePlaceholder) {
    for (const char* p : {"sprite/item/no_such_thing.png", "sprite/ui/ui_tianfu/kapai_99.png",
                          "sprite/ui/ui_archive/kill_9.png", "sprite/item/key_zi.png",
                          "sprite/ui/ui_quest/quest_.png", "pictures/other.png"}) {
        SCOPED_TRACE(p);
        // The paths resemble real ones but end in an unknown or missing suffix. Both the look
        // lookup and the shared book must come back without an entry.
        EXPECT_FALSE(game::icon_look_of(p).has_value());
        EXPECT_EQ(engine::PictureArtBook::shared().find(p), nullptr);
    }
}

}  // namespace
