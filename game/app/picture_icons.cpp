/*
 * Maps picture paths to drawn icons, so that a path such as "sprite/item/key_bai.png" yields an
 * emblem with colours instead of pixels from a file. install_picture_icons registers one resolver
 * with the shared art book; for each path asked about, it calls icon_look_of, which picks a helper
 * by folder. The helpers read the file name or its trailing number, look it up in constant tables
 * and fill an IconLook. An unknown name gives nullopt all the way up, and the resolver then
 * returns no art.
 */
#include "game/app/picture_icons.h"

#include <array>
#include <charconv>
#include <map>

#include "engine/render/palette.h"
#include "engine/render/picture_art.h"

namespace game {
namespace {

using engine::Color;
using engine::art::Emblem;
using engine::art::IconLook;
namespace pal = engine::palette;

// A string shorter than the prefix compares unequal, so callers need no length check before they
// cut the prefix off with substr.
bool starts(const std::string& s, std::string_view p) {
    return s.compare(0, p.size(), p) == 0;
}

// The number after the last "_" and before ".png" ("kapai_small_12.png" -> 12).
std::optional<int> last_number(const std::string& path) {
    // The underscore is searched backwards from ".png", so it may come from a folder name: in
    // "ui_tianfu/foo.png" the text after it is "tianfu/foo", which is no number and gives nullopt.
    // "a_.png" fails too, as nothing stands between the underscore and the dot.
    const size_t dot = path.rfind(".png");
    const size_t us = path.rfind('_', dot);
    if (dot == std::string::npos || us == std::string::npos || us + 1 >= dot) return std::nullopt;
    int n = 0;
    // from_chars takes leading zeros ("05" is 5) and reports overflow through ec. The test on end
    // rejects a number with a tail, such as "12b".
    auto [end, ec] = std::from_chars(path.data() + us + 1, path.data() + dot, n);
    if (ec != std::errc() || end != path.data() + dot) return std::nullopt;
    return n;
}

// The file name without folder and ".png".
std::string stem(const std::string& path) {
    const size_t slash = path.rfind('/');
    std::string s = path.substr(slash == std::string::npos ? 0 : slash + 1);
    // A name that is nothing but ".png" is kept whole, so the result is not cut down to an empty
    // string.
    if (s.size() > 4 && s.compare(s.size() - 4, 4, ".png") == 0) s.resize(s.size() - 4);
    return s;
}

// Moves the colour 45 percent of the way to ink; ui_look uses it for the accent of the suit skill
// portals.
Color deeper(Color c) {
    return engine::lerp(c, pal::kInk, 0.45);
}

// Sets only the three fields that each icon needs. Glow, inner emblem, tier, number and phase keep
// IconLook's defaults until a caller changes them.
IconLook look(Emblem e, Color main, Color accent) {
    IconLook l;
    l.emblem = e;
    l.main = main;
    l.accent = accent;
    return l;
}

const Color kLeaf = Color::rgb8(110, 176, 96);
const Color kViolet = Color::rgb8(172, 128, 226);
const Color kPaper = Color::rgb8(240, 228, 200);
const Color kBronze = Color::rgb8(204, 136, 88);
const Color kCyan = Color::rgb8(120, 206, 214);

// `colour` is the bare word left after the key prefix. Main and accent are the same colour, so
// only the glow tells a key of the other world from an ordinary one.
std::optional<IconLook> key_look(const std::string& colour, bool other_world) {
    static const std::map<std::string, Color> colours = {{"bai", pal::kWhiteKey},
                                                         {"hong", pal::kRedKey},
                                                         {"jin", pal::kYellowKey},
                                                         {"qing", Color::rgb8(96, 186, 170)}};
    auto it = colours.find(colour);
    if (it == colours.end()) return std::nullopt;
    IconLook l = look(Emblem::Key, it->second, it->second);
    l.glow = other_world;
    return l;
}

// The suits: set 2 the wild hunt's rust red, set 3 the forest shadow's green;
// the last digit is the piece.
std::optional<IconLook> suit_piece_look(int id) {
    // The id splits at the hundreds: 203 is set 2, piece 3, and so hunt[2], the bracer. The piece
    // takes the last two digits, which makes 213 piece 13 and refused. The range tests below also
    // guard the array index, so they must grow together with the arrays.
    const int set = id / 100, piece = id % 100;
    static const std::array<Emblem, 6> hunt = {Emblem::Headband, Emblem::Shirt,    Emblem::Bracer,
                                               Emblem::Belt,     Emblem::Trousers, Emblem::Boots};
    static const std::array<Emblem, 5> shadow = {Emblem::Hood, Emblem::Cloak, Emblem::Glove,
                                                 Emblem::Belt, Emblem::Leggings};
    if (set == 2 && piece >= 1 && piece <= 6)
        return look(hunt[piece - 1], Color::rgb8(196, 92, 72), pal::kGold);
    if (set == 3 && piece >= 1 && piece <= 5)
        return look(shadow[piece - 1], Color::rgb8(70, 128, 96), Color::rgb8(200, 220, 170));
    return std::nullopt;
}

// ui_look lets only suits 1 to 3 through, so the last colour is in effect suit 1. The other two
// repeat the main colours in suit_piece_look; change them in both places to keep a suit and its
// pieces alike.
Color suit_colour(int suit) {
    return suit == 2   ? Color::rgb8(196, 92, 72)
           : suit == 3 ? Color::rgb8(70, 128, 96)
                       : Color::rgb8(176, 150, 112);  // the plain hunter's cloth
}

std::optional<IconLook> item_look(const std::string& name) {
    // The longer prefix must be tested first: "key_yijie_bai" also starts with "key_", and the
    // next line would then look for a colour named "yijie_bai" and find none. An unknown colour
    // returns nullopt at once, without trying the table below.
    if (starts(name, "key_yijie_")) return key_look(name.substr(10), true);
    if (starts(name, "key_")) return key_look(name.substr(4), false);
    static const std::map<std::string, IconLook> fixed = {
        {"lingqidai", look(Emblem::Pouch, Color::rgb8(150, 124, 92), pal::kGlow)},
        {"liliangguo", look(Emblem::Fruit, Color::rgb8(226, 96, 70), kLeaf)},
        {"jianqiaoguo", look(Emblem::Nut, Color::rgb8(196, 150, 96), pal::kWoodDark)},
        {"shuling_zhongzi", look(Emblem::Seed, Color::rgb8(170, 130, 80), kLeaf)},
        {"xinjian", look(Emblem::Letter, kPaper, pal::kScarf)},
        {"shengmingguo", look(Emblem::Fruit, pal::kHeart, Color::rgb8(240, 170, 180))},
        {"jiangguo", look(Emblem::Berry, Color::rgb8(140, 92, 190), kLeaf)},
        {"shizhilu", look(Emblem::Dew, kCyan, Color::rgb8(200, 236, 240))},
        {"shuzhixieyi", look(Emblem::Note, kPaper, pal::kHeart)},
        {"yijie_jiejing", look(Emblem::Crystal, kViolet, Color::rgb8(120, 84, 180))},
        {"lingqi", look(Emblem::Wisp, pal::kGlow, Color::rgb8(230, 255, 250))},
        {"jiyi_501", look(Emblem::Knife, Color::rgb8(210, 216, 226), pal::kWood)},
        {"jiyi_502",
         look(Emblem::Snowflake, Color::rgb8(236, 244, 252), Color::rgb8(150, 190, 230))},
        {"jiyi_503", look(Emblem::Campfire, Color::rgb8(242, 150, 70), pal::kYellow)},
        {"jiyi_521", look(Emblem::Dress, Color::rgb8(246, 244, 240), Color::rgb8(170, 190, 230))},
        {"quyu_601", look(Emblem::Arrowhead, Color::rgb8(150, 150, 160), kBronze)},
        {"quyu_602", look(Emblem::FloatStone, Color::rgb8(150, 170, 186), pal::kWater)},
        {"quyu_603", look(Emblem::Notebook, Color::rgb8(150, 112, 80), Color::rgb8(96, 70, 52))},
        {"quyu_604", look(Emblem::Shard, Color::rgb8(200, 230, 244), Color::rgb8(140, 180, 210))},
        {"quyu_605", look(Emblem::Feather, Color::rgb8(150, 110, 80), Color::rgb8(70, 52, 40))},
    };
    if (auto it = fixed.find(name); it != fixed.end()) {
        // Works on a copy, because the table is shared by every later lookup. The glow is worked
        // out from the name here rather than written in each entry, so a new "jiyi_" entry
        // shimmers without further change.
        IconLook l = it->second;
        l.glow = starts(name, "jiyi_") || name == "yijie_jiejing";  // memories shimmer
        return l;
    }
    // The name arrives without its extension, and last_number needs ".png" to find the end of the
    // digits, so it is put back: "suit_301" gives 301, the hood of set 3.
    if (starts(name, "suit_"))
        if (auto n = last_number(name + ".png")) return suit_piece_look(*n);
    return std::nullopt;
}

// Each card its own picture inside a frame whose colour sorts it: attack red,
// defence brown, life green, spirit cyan, the bow gold, the other world violet.
std::optional<IconLook> card_look(int id) {
    // inner is the picture on the card and frame the colour around it. The card's accent is one
    // dark blue for all ids, set below.
    struct Card {
        Emblem inner;
        Color frame;
    };
    const Color atk = Color::rgb8(200, 96, 84), def = Color::rgb8(150, 116, 84),
                life = Color::rgb8(104, 166, 96), spirit = Color::rgb8(80, 164, 180),
                bow = Color::rgb8(214, 170, 70), other = Color::rgb8(140, 104, 200);
    static const std::map<int, Card> cards = {
        {1, {Emblem::Knife, atk}},         {2, {Emblem::HeartPlus, life}},
        {3, {Emblem::Sword, atk}},         {4, {Emblem::Shield, def}},
        {5, {Emblem::Wisp, spirit}},       {6, {Emblem::Eye, bow}},
        {7, {Emblem::Bow, spirit}},        {8, {Emblem::Leaf, life}},
        {9, {Emblem::Seed, life}},         {10, {Emblem::Star, bow}},
        {11, {Emblem::Ring, def}},         {12, {Emblem::Nut, def}},
        {13, {Emblem::Shard, atk}},        {14, {Emblem::Bracer, def}},
        {15, {Emblem::Footprints, atk}},   {16, {Emblem::Pouch, bow}},
        {17, {Emblem::Arrowhead, bow}},    {18, {Emblem::Dew, spirit}},
        {19, {Emblem::Berry, life}},       {20, {Emblem::Crystal, other}},
        {21, {Emblem::FloatStone, other}}, {22, {Emblem::Fruit, other}},
        {23, {Emblem::Feather, other}},    {24, {Emblem::Snowflake, other}},
    };
    auto it = cards.find(id);
    // Ids outside the table, 1 to 24, have no picture; a new card needs an entry here before it
    // shows one.
    if (it == cards.end()) return std::nullopt;
    IconLook l = look(Emblem::Card, it->second.frame, Color::rgb8(46, 50, 68));
    l.inner = it->second.inner;
    l.tier = id >= 10 ? 1 : 0;  // the later cards are the rare ones
    // Runs through 1 to 5 again and again: card 5 gets 5, card 6 gets 1, and card 24 gets 1 + 23 %
    // 5 = 4.
    l.number = 1 + (id - 1) % 5;
    return l;
}

// The name is a kind and a tier joined by the last underscore, so "kill_2" is the sword medal of
// tier 2. The kind is cut off here, while last_number reads the tier from the same underscore.
std::optional<IconLook> achievement_look(const std::string& name) {
    const size_t us = name.rfind('_');
    if (us == std::string::npos) return std::nullopt;
    const std::string kind = name.substr(0, us);
    static const std::map<std::string, std::pair<Emblem, Color>> kinds = {
        {"kill", {Emblem::Sword, Color::rgb8(200, 96, 84)}},
        {"beici", {Emblem::Knife, Color::rgb8(90, 80, 120)}},
        {"lingqi", {Emblem::Wisp, pal::kTeal}},
        {"baoxiang", {Emblem::Chest, pal::kWood}},
        {"tansuo", {Emblem::Footprints, Color::rgb8(110, 150, 90)}},
        {"zhixian", {Emblem::Scroll, Color::rgb8(90, 130, 190)}},
        {"book", {Emblem::Book, Color::rgb8(150, 100, 70)}},
        {"kapai", {Emblem::Card, Color::rgb8(140, 104, 200)}},
        {"xiaohao", {Emblem::Leaf, Color::rgb8(80, 160, 110)}},
    };
    auto it = kinds.find(kind);
    auto tier = last_number(name + ".png");
    // The tier is tested for presence before it is read. Both halves must be valid: "kill_4" and
    // an unknown kind with tier 1 are refused alike.
    if (it == kinds.end() || !tier || *tier < 1 || *tier > 3) return std::nullopt;
    IconLook l = look(Emblem::Medal, it->second.second, it->second.second);
    l.inner = it->second.first;
    l.tier = *tier;
    return l;
}

// Ids below 3100 count as the main story, the rest as side quests. That one boundary picks both
// the scroll's edge and the colour of the inner emblem, so 3005 is gold and 3101 is leaf green.
std::optional<IconLook> quest_look(int id) {
    static const std::map<int, Emblem> quests = {
        {3001, Emblem::Footprints}, {3002, Emblem::FloatStone}, {3003, Emblem::Arrowhead},
        {3004, Emblem::Dew},        {3005, Emblem::Shield},     {3101, Emblem::Nut},
        {3102, Emblem::Note},       {3103, Emblem::Leaf},       {3104, Emblem::Seed},
        {3105, Emblem::Crystal},    {3106, Emblem::Berry},      {3107, Emblem::Pouch}};
    auto it = quests.find(id);
    if (it == quests.end()) return std::nullopt;
    // the main story's scrolls are gold-edged, side quests plain
    IconLook l = look(Emblem::Scroll, kPaper, id < 3100 ? pal::kGoldDark : pal::kWoodDark);
    l.inner = it->second;
    l.inner_color = id < 3100 ? pal::kGold : kLeaf;
    return l;
}

// The frame of an effect: its frame number over the frames it has.
IconLook effect(Emblem e, Color main, Color accent, const std::string& path, int frames) {
    IconLook l = look(e, main, accent);
    const int n = last_number(path).value_or(0);
    // Frames count from 0, so phase runs from 0 on the first to 1 on the last: frame 6 of 12 gives
    // 6 / 11, about 0.55. A number past the end is clamped to the last frame, and a path without a
    // number shows the first. The test on frames avoids dividing by zero for a single-frame
    // effect.
    l.phase = frames > 1 ? double(std::clamp(n, 0, frames - 1)) / (frames - 1) : 0.0;
    return l;
}

std::optional<IconLook> effect_look(const std::string& path) {
    // The path must already begin with this folder, as icon_look_of has checked; substr would
    // throw on a shorter one. The full path is still what goes to effect, since the frame number
    // is read from its end.
    const std::string rest = path.substr(std::string("sprite/effect/").size());
    if (starts(rest, "huifu/huifu_"))
        return effect(Emblem::HealBurst, Color::rgb8(120, 230, 130), Color::rgb8(220, 255, 200),
                      path, 12);
    if (starts(rest, "buff/nengliup_"))
        return effect(Emblem::RisingArrow, Color::rgb8(255, 150, 60), pal::kGold, path, 10);
    if (starts(rest, "xuanyun/xuanyun_"))
        return effect(Emblem::StunStars, pal::kGold, pal::kText, path, 6);
    if (starts(rest, "level_up/level_up_"))
        return effect(Emblem::LevelUp, pal::kGold, pal::kGlow, path, 12);
    // This test and the next accept whatever file lies under the folder, while the ones above also
    // fix the start of the file name.
    if (starts(rest, "attack/"))
        return effect(Emblem::Slash, Color::rgb8(255, 240, 220), pal::kScarf, path, 6);
    if (starts(rest, "gongjian/"))  // the archer statues' shots
        return effect(Emblem::Slash, Color::rgb8(180, 220, 255), pal::kBlue, path, 6);
    if (starts(rest, "skill/gongjian_")) {  // the player drawing the bow
        IconLook l = effect(Emblem::Bow, pal::kGold, pal::kWood, path, 24);
        l.glow = true;
        return l;
    }
    // The two arrow pictures are single images, matched by exact name and left without a phase;
    // they differ only in facing_back.
    if (rest == "skill/jian.png" || rest == "skill/jian_beimian.png") {
        IconLook l = look(Emblem::Arrow, Color::rgb8(210, 216, 226), pal::kScarf);
        l.facing_back = rest == "skill/jian_beimian.png";
        return l;
    }
    return std::nullopt;
}

// Goes folder by folder. Some branches return for everything in their folder, known or not; those
// that test a number inside the condition fall through when it doesn't fit, pass the later tests
// and end at the final nullopt.
std::optional<IconLook> ui_look(const std::string& path) {
    const std::string name = stem(path);
    if (starts(path, "sprite/ui/ui_tianfu/")) {
        if (name == "kapai_weijiesuo") {  // a card still face down, locked
            IconLook l = look(Emblem::Card, Color::rgb8(130, 134, 150), Color::rgb8(70, 74, 90));
            l.inner = Emblem::Lock;
            return l;
        }
        if (name == "kapai_xiyou") {
            IconLook l = look(Emblem::Star, pal::kGold, pal::kGoldDark);
            l.glow = true;
            return l;
        }
        // The two named pictures above carry no number, so what is left in this folder is a card
        // by its id.
        if (auto n = last_number(path)) return card_look(*n);
        return std::nullopt;
    }
    if (starts(path, "sprite/ui/ui_archive/")) return achievement_look(name);
    if (starts(path, "sprite/ui/ui_quest/quest_"))
        if (auto n = last_number(path)) return quest_look(*n);
    if (starts(path, "sprite/ui/ui_cbt/cbt_"))
        if (auto n = last_number(path); n && *n >= 1 && *n <= 4) {
            IconLook l = look(Emblem::Map, Color::rgb8(226, 206, 160), pal::kWoodDark);
            l.number = *n;
            return l;
        }
    if (starts(path, "sprite/ui/ui_shuling/"))
        if (auto n = last_number(path); n && (*n == 1 || *n == 2))
            return *n == 1 ? look(Emblem::Leaf, kLeaf, Color::rgb8(50, 100, 60))
                           : look(Emblem::Dew, pal::kWater, Color::rgb8(200, 236, 240));
    if (starts(path, "sprite/ui/ui_suit/")) {
        // Piece pictures carry a three-digit id such as 203, so they have to leave before the test
        // below, which accepts only suit numbers 1 to 3.
        if (starts(name, "piece_"))
            if (auto n = last_number(path)) return suit_piece_look(*n);
        auto n = last_number(path);
        if (!n || *n < 1 || *n > 3) return std::nullopt;
        const Color c = suit_colour(*n);
        if (starts(name, "total_suit_")) return look(Emblem::Shirt, c, pal::kGold);
        if (starts(name, "state_suit_")) return look(Emblem::Cloak, c, pal::kGold);
        if (starts(name, "sskill_suit_")) {
            static const std::array<Emblem, 3> skills = {Emblem::Bow, Emblem::Slash, Emblem::Leaf};
            IconLook l = look(Emblem::Portal, c, deeper(c));
            // The range test above keeps the index within the three skills: suit 1 gets the bow,
            // suit 2 the slash and suit 3 the leaf.
            l.inner = skills[*n - 1];
            return l;
        }
        return std::nullopt;
    }
    if (starts(path, "sprite/ui/ui_jitan/yishijie_"))
        if (auto n = last_number(path); n && (*n == 2001 || *n == 2002)) {
            IconLook l = look(Emblem::Portal, kViolet, Color::rgb8(60, 40, 96));
            l.inner = *n == 2001 ? Emblem::Shield : Emblem::Crystal;
            l.number = *n;
            return l;
        }
    // Keys here are whole paths with the extension, unlike the bare names in item_look. They are
    // compared letter for letter, so the "moblie" in two of them is part of the key.
    static const std::map<std::string, IconLook> fixed = {
        {"sprite/ui/ui_screen/gongji.png",
         look(Emblem::Sword, Color::rgb8(226, 230, 238), pal::kRed)},
        {"sprite/ui/ui_screen/fangyu.png",
         look(Emblem::Shield, pal::kBlue, Color::rgb8(70, 90, 130))},
        {"sprite/ui/ui_screen/hpmax.png", look(Emblem::HeartPlus, pal::kHeart, pal::kText)},
        {"sprite/ui/ui_screen/skill_1.png", look(Emblem::Bow, pal::kWood, pal::kGold)},
        {"sprite/ui/ui_screen/dajineng.png", look(Emblem::Ring, pal::kGold, pal::kGoldDark)},
        {"sprite/ui/ui_screen/weijiesuo.png",
         look(Emblem::Lock, Color::rgb8(130, 134, 150), pal::kInk)},
        {"sprite/ui/ui_chuansong/xuanzhong.png", look(Emblem::Ring, pal::kGlow, pal::kGlow)},
        {"sprite/ui/icon_tag/moblie_mainui/icon_map_on.png", look(Emblem::Map, kPaper, pal::kTeal)},
        {"sprite/ui/icon_tag/moblie_mainui/icon_map_off.png",
         look(Emblem::Map, Color::rgb8(150, 150, 160), Color::rgb8(90, 90, 100))},
    };
    if (auto it = fixed.find(path); it != fixed.end()) {
        IconLook l = it->second;
        // Only the two map icons reach this with a Map emblem. The one whose path contains "_on"
        // gets number 1, the "_off" one gets 3.
        if (l.emblem == Emblem::Map) l.number = path.find("_on") != std::string::npos ? 1 : 3;
        return l;
    }
    return std::nullopt;
}

}  // namespace

std::optional<IconLook> icon_look_of(const std::string& raw) {
    const std::string path = starts(raw, "res://") ? raw.substr(6) : raw;
    if (starts(path, "sprite/item/")) return item_look(stem(path));
    if (starts(path, "sprite/effect/")) return effect_look(path);
    if (starts(path, "sprite/ui/")) return ui_look(path);
    return std::nullopt;
}

void install_picture_icons() {
    static bool installed = false;  // every App installs; the book is shared
    // Without this guard a second call would add the same resolver to the shared book again.
    if (installed) return;
    installed = true;
    engine::PictureArtBook::shared().add_resolver(
        [](const std::string& path) -> std::optional<engine::PictureArt> {
            auto l = icon_look_of(path);
            if (!l) return std::nullopt;
            engine::PictureArt art;
            art.size = {96, 96};
            // The look is captured by value because `l` is gone by the time the book's user draws.
            // Drawing fills whatever rectangle is passed in; the 96 by 96 above is only the size
            // the art reports.
            art.draw = [look = *l](engine::Canvas& c, engine::Rect2 dst, const std::string&) {
                engine::art::draw_icon_look(c, look, dst);
            };
            return art;
        });
}

}  // namespace game
