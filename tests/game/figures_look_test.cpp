// Every character and monster kind the tables and scenes name is drawn as
// itself: not the villager stand-in, and no two alike; the dialogue portraits
// come from the same figures; poses and emotes show.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include "engine/anim/skeleton_player.h"
#include "engine/core/scene_registry.h"
#include "engine/io/json.h"
#include "engine/render/art_kit.h"
#include "engine/render/art_kit_figures.h"
#include "engine/render/figure_sprite.h"
#include "engine/render/offscreen.h"
#include "game/objects/npc/register_npc.h"
#include "game/story/chain/register_chain.h"
#include "game/story/register_story.h"
#include "game/story/scenes/register_scenes.h"
#include "game/story/worlds/npc_huazhi.h"
#include "game/story/worlds/register_worlds.h"

namespace {

namespace art = engine::art;
using engine::Vec2;

// Draws figures and portraits into one small offscreen picture and compares them by hash, so two
// looks count as alike when their pixels match. Names come from the shipped tables and from nodes
// built through the scene registry, and are resolved to a character before drawing. The picture is
// shared by all draws of a test, and picture_hash() clears it before each one, so a hash does not
// depend on what was drawn earlier. A hash of 0 stands for an empty picture, which the tests use
// both to catch missing art and to confirm a finished fade.
engine::Json table(const std::string& file) {
    std::ifstream in(std::filesystem::path(JIYI_SOURCE_DIR) / "data/json_data" / file);
    return engine::Json::parse(in);
}

// A hash of what `paint` drew on a cleared 240x240 picture (0 when nothing).
template <class Paint>
uint64_t picture_hash(engine::OffscreenTarget& target, Paint paint) {
    auto& cv = target.canvas();
    // Transform and tint are reset as well as the pixels, since anything left over from an earlier
    // draw would alter the next hash.
    cv.set_transform({});
    cv.set_modulate({1, 1, 1, 1});
    cv.draw_rect({0, 0, 240, 240}, {0, 0, 0, 1}, true);
    paint(cv);
    uint64_t h = 1469598103934665603ull;
    bool any = false;
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 240; ++x) {
            // The mask drops the top byte and keeps the 24 bits below it. A pixel counts as drawn
            // only if one of those bits is set, so pure black looks the same as the cleared
            // background.
            uint32_t p = target.pixel(x, y) & 0xffffff;
            any |= p != 0;
            // Each pixel is mixed in before the multiplication, so position matters: the same
            // colours arranged differently give another hash.
            h = (h ^ p) * 1099511628211ull;
        }
    return any ? h : 0;
}

uint64_t figure_hash(engine::OffscreenTarget& t, const std::string& name, art::FigureState st = {},
                     art::Emote e = art::Emote::None) {
    // An idle figure asked to face down is turned right, which puts it in the same facing as the
    // posed figures it is compared with. Other poses and facings are drawn as given.
    if (st.facing == art::Facing::Down && st.pose == art::Pose::Idle)
        st.facing = art::Facing::Right;
    // An unknown name is reported as a failure but does not stop the test; the hash of whatever
    // was drawn is still returned.
    return picture_hash(t, [&](engine::Canvas& cv) {
        EXPECT_TRUE(art::draw_named_figure(cv, name, {120, 200}, st, e)) << name;
    });
}

// The figure name a placed node draws by: its first puppet or figure sprite.
std::string drawn_figure(const engine::Node& n) {
    // The search goes depth first, the node itself before its children. A matching node answers
    // with its own figure even when that is empty, and the caller above then moves on to the next
    // sibling.
    if (auto* sk = dynamic_cast<const engine::SkeletonPlayer*>(&n)) return sk->figure;
    if (auto* fs = dynamic_cast<const engine::FigureSprite*>(&n)) return fs->figure;
    for (const auto& c : n.children())
        if (std::string f = drawn_figure(*c); !f.empty()) return f;
    return {};
}

class FigureLooks : public ::testing::Test {
protected:
    engine::OffscreenTarget target{{240, 240}};
    uint64_t placeholder = 0;
    void SetUp() override {
        // If the target cannot be made, this fatal failure keeps the test body from running on it.
        ASSERT_TRUE(target.ok());
        placeholder = figure_hash(target, "npc");
    }
};

TEST_F(FigureLooks, EveryNameTheTablesAndScenesUseDrawsItsOwnCharacter) {
    // what each source names -> the character it must come out as
    std::map<std::string, std::string> named;
    const engine::Json npcs = table("npc.json"), monsters = table("monster.json"),
                       dialog = table("dialog.json"), suits = table("suit.json");
    for (const auto& [id, rec] : npcs.items())
        named["npc.json " + id] = rec.value("modle_path", "");
    for (const auto& [id, rec] : monsters.items())
        named["monster.json " + id] = rec.value("model_path", "");
    // Rows without a portrait are skipped, and rows sharing one fall together under the same key.
    for (const auto& [id, rec] : dialog.items())
        if (std::string p = rec.value("banshenxiang", ""); !p.empty()) named["portrait " + p] = p;
    // The suit's name is built from its id, so id 1 is looked up as player_suit1.
    for (const auto& [id, rec] : suits.items()) named["suit " + id] = "player_suit" + id;

    engine::SceneRegistry reg;
    // The registry can build a kind only after its group has been registered, so these calls come
    // before the loop over the actors.
    game::register_story_scenes(reg);
    game::register_chain_scenes(reg);
    game::register_scenes_scenes(reg);
    game::register_worlds_scenes(reg);
    game::register_npc_kinds(reg);
    const std::map<std::string, std::string> actors = {
        {"npc_heitu", "heitu"},
        {"npc_she_attack", "she"},
        {"npc_xiaobailang", "xiaobailang"},
        {"npc_xiaobai_2", "xiaobai_2"},
        {"npc_xiaobai_3", "xiaobai_3"},
        {"npc_ordlieren_one", "laolieren"},
        {"npc_start_youling", "youling"},
        {"npc_alis_snd", "alis"},
        {"npc_jingling1_huoqu", "shuling"},
        {"npc_jingling1", "jingling1"},
        {"npc_jingling1snd", "jingling2"},
        {"npc_huazhi_beikun", "huazhi"},
        {"npc_yeyu", "yeyu"},
        {"npc_guoshi", "guoshi"},
        {"npc_huazhi_daojishi", "huazhi"},
        {"npc_smalllaoshu", "laoshu"},
        {"path_jingling1", "path_jingling"},
    };
    named["the fruit sister"] = game::npc_huazhi_beikun::jiejie_ske;
    for (const auto& [kind, who] : actors) {
        auto node = reg.create_kind(kind);
        // This has to be fatal, because the node is dereferenced next.
        ASSERT_NE(node, nullptr) << kind;
        std::string figure = drawn_figure(*node);
        EXPECT_EQ(art::resolve_figure(figure), who) << kind << " draws \"" << figure << "\"";
        named["kind " + kind] = figure;
    }

    std::map<uint64_t, std::string> by_picture;
    std::set<std::string> characters;
    for (const auto& [where, name] : named) {
        SCOPED_TRACE(where + ": " + name);
        std::string who = art::resolve_figure(name);
        ASSERT_FALSE(who.empty()) << "no figure for it";
        EXPECT_NE(who, "npc");
        // Two names may lead to one character, as both huazhi actors do. Drawing it again would
        // collide with its own picture below and be reported as a lookalike.
        if (!characters.insert(who).second) continue;  // the same one named twice
        uint64_t h = figure_hash(target, who);
        EXPECT_NE(h, 0u) << "draws nothing";
        EXPECT_NE(h, placeholder) << "draws the villager";
        // When the hash is already present, emplace leaves the map alone and returns the earlier
        // entry, which gives the message the name of the other character.
        auto [it, fresh] = by_picture.emplace(h, who);
        EXPECT_TRUE(fresh) << who << " looks exactly like " << it->second;
    }
    // every character the kit offers is someone the game names
    for (const std::string& c : art::character_names())
        EXPECT_TRUE(characters.count(c)) << c << " is named by no table or scene";
}

TEST_F(FigureLooks, PortraitsOfEverySpeakerDifferAndFollowTheRowsPicture) {
    std::map<uint64_t, std::string> seen;
    // The suits are added by hand next to the pictures from the dialogue table; the set drops
    // repeats, so no portrait is compared with itself.
    std::set<std::string> speakers = {"player_suit1", "player_suit2", "player_suit3"};
    const engine::Json dialog = table("dialog.json");
    for (const auto& [id, rec] : dialog.items())
        if (std::string p = rec.value("banshenxiang", ""); !p.empty()) speakers.insert(p);
    for (const std::string& s : speakers) {
        SCOPED_TRACE(s);
        uint64_t h = picture_hash(target, [&](engine::Canvas& cv) {
            EXPECT_TRUE(art::draw_portrait(cv, s, {20, 20, 200, 200}, true));
        });
        EXPECT_NE(h, 0u);
        auto [it, fresh] = seen.emplace(h, s);
        EXPECT_TRUE(fresh) << s << " has the portrait of " << it->second;
    }
    // An unknown portrait must return false and also leave the picture untouched, with no
    // half-drawn frame behind.
    uint64_t nobody = picture_hash(target, [&](engine::Canvas& cv) {
        EXPECT_FALSE(
            art::draw_portrait(cv, "sprite/ui/banshenxiang/nobody.png", {20, 20, 200, 200}, true));
    });
    EXPECT_EQ(nobody, 0u);
}

TEST_F(FigureLooks, EveryCharacterShowsItsPosesAndFadesOutOnDeath) {
    using art::Pose;
    for (const std::string& c : art::character_names()) {
        SCOPED_TRACE(c);
        uint64_t idle = figure_hash(target, c);
        // The second number is a fraction of the pose's own duration, so 0.65 samples an attack
        // about two thirds of the way through, however long it lasts.
        for (auto [pose, at] : {std::pair{Pose::Attack, 0.65}, std::pair{Pose::Hurt, 0.1},
                                std::pair{Pose::Walk, 0.3}}) {
            // Facing right matches the idle picture, so a difference can come only from the pose.
            art::FigureState st{pose, art::pose_duration(pose) * at, art::Facing::Right};
            EXPECT_NE(figure_hash(target, c, st), idle) << int(pose);
        }
        art::FigureState left{Pose::Idle, 0.0, art::Facing::Left};
        EXPECT_NE(figure_hash(target, c, left), idle) << "facing left";
        // Here the time is given directly, not as a fraction, and a hash of 0 means that nothing
        // of the figure is left.
        EXPECT_EQ(figure_hash(target, c, {Pose::Death, 5.0, art::Facing::Right}), 0u);
    }
}

TEST_F(FigureLooks, AnimationNamesTheScenesPlayShowAsEmotes) {
    struct Case {
        const char* animation;
        art::Emote emote;
    };
    // Several animation names share one emote, and the last two, daiji and zoulu, must give none.
    const Case cases[] = {
        {"shifa", art::Emote::Cast},         {"shifazhong", art::Emote::Cast},
        {"yun", art::Emote::Dizzy},          {"xuanyun", art::Emote::Dizzy},
        {"kaixin", art::Emote::Happy},       {"jingxi", art::Emote::Happy},
        {"jingtan", art::Emote::Surprise},   {"tanhao", art::Emote::Surprise},
        {"bq_wenhao", art::Emote::Question}, {"heitu_wenhao", art::Emote::Question},
        {"shengqi", art::Emote::Angry},      {"angry1", art::Emote::Angry},
        {"fangyu", art::Emote::Defend},      {"chuxian", art::Emote::Appear},
        {"xiaoshi", art::Emote::Vanish},     {"qianchong", art::Emote::Charge},
        {"daiji", art::Emote::None},         {"zoulu", art::Emote::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.animation);
        EXPECT_EQ(art::emote_from_animation(c.animation), c.emote);
        // Without an emote both pictures below would be the same, so the comparison would fail.
        if (c.emote == art::Emote::None) continue;
        // Both sides of each comparison use this same state, so only the emote can make them
        // differ. Two different figures are tried.
        art::FigureState st{art::Pose::Idle, 0.4, art::Facing::Right};
        EXPECT_NE(figure_hash(target, "heitu", st, c.emote), figure_hash(target, "heitu", st));
        EXPECT_NE(figure_hash(target, "boar", st, c.emote), figure_hash(target, "boar", st));
    }
}

}  // namespace
