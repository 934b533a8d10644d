// The shipped level maps against what the game will ask of them: every placed
// kind exists, every scene placed in a level finds the actors it cues there,
// every story trigger stands where the player can walk to, and every scripted
// walk of the player ends on floor it can cross to. Each broken item is named
// by level and object, so a level designer can mend it from the message.
//
// The maps are read as the game reads them (the engine's map reader); the
// kinds come from the game binary (--list-kinds) and the groups from the
// level as the binary loads it (a headless dump), so nothing here restates them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/scene_tree.h"
#include "engine/io/files.h"
#include "engine/tiled/tiled_map.h"
#include "engine/tilemap/tile_map.h"
#include "game/story/chain/register_chain.h"
#include "game/story/register_story.h"
#include "game/story/scenes/register_scenes.h"
#include "game/story/worlds/register_worlds.h"
#include "run_game.h"

namespace {

namespace fs = std::filesystem;
using engine::Cell;
using engine::Vec2;
using J = nlohmann::ordered_json;

// The node groups each story scene addresses, from the scenes' own steps.
const std::map<int, std::vector<std::string>> kGroupsOfStory = {
    {3, {"npc_start_youling", "npc_heitu", "npc_she_dierguan", "npc_oldlieren_one"}},
    {5, {"npc_xiaobailang"}},
    {8, {"npc_xiaobailang", "stroy_jianzhu_fushi_snd"}},
    {10, {"npc_xiaobailang", "npc_alis_snd", "FOE_body"}},
    {12, {"npc_jingling1_huoqu"}},
    {16, {"npc_huazhi"}},
    {17, {"npc_huazhi"}},
    {18, {"npc_huazhi_end"}},
    {21, {"obj_shuilingzhu"}},
    {29, {"npc_jingling1"}},
    {30, {"npc_jingling1snd"}},
};

// Lead-ins whose walk must end on the memory pick-up that carries on the story.
const std::set<int> kWalksOntoAPickUp = {46, 47};

// Main-layer codes the player can stand on (built or still hidden).
bool floor_code(int code) {
    return code == 3 || code == 10 || code == 11 || code == 12 || (code >= 14 && code <= 19);
}
constexpr int kStoneCode = 13;

struct Placed {
    std::string name;
    std::string kind;
    Cell cell;
    Vec2 pixel;
    std::map<std::string, engine::Value> values;
    int story_id() const {
        auto it = values.find("story_id");
        return it == values.end() || !it->second.is_number()
                   ? 0
                   : static_cast<int>(it->second.as_int());
    }
    std::vector<std::string> groups() const {
        std::vector<std::string> out;
        auto it = values.find("groups");
        if (it == values.end() || !it->second.is_string()) return out;
        std::string text = it->second.as_string();
        std::replace(text.begin(), text.end(), ',', ' ');
        std::istringstream in(text);
        for (std::string g; in >> g;) out.push_back(g);
        return out;
    }
};

struct Level {
    std::string name;  // Guanqia_2
    std::map<std::string, std::map<Cell, int>> layers;
    std::vector<Placed> objects;
    std::map<std::string, engine::Value> values;  // the map's own
    std::set<std::string> groups_loaded;          // groups with a member once loaded
    std::set<Cell> reachable;
    bool has_start = false;
    Cell start;
    std::string load_error;  // what the game said when it would not load the level
};

void collect(const engine::TiledLayer& layer, Level& lv) {
    if (layer.type == engine::TiledLayer::Type::Group) {
        for (const auto& l : layer.layers) collect(l, lv);
        return;
    }
    if (layer.type == engine::TiledLayer::Type::Tiles) {
        auto& cells = lv.layers[layer.name];
        for (const auto& [c, code] : layer.cells) cells[c] = code;
        return;
    }
    engine::TileMap grid;
    for (const auto& o : layer.objects) {
        Placed p{o.name, o.kind, grid.world_to_map(o.position), o.position, {}};
        for (const auto& prop : o.properties) p.values[prop.name] = prop.value;
        if (p.kind == "Player") {
            lv.has_start = true;
            lv.start = p.cell;
        }
        lv.objects.push_back(std::move(p));
    }
}

int code_at(const Level& lv, const std::string& layer, Cell c) {
    auto l = lv.layers.find(layer);
    if (l == lv.layers.end()) return -1;
    auto it = l->second.find(c);
    return it == l->second.end() ? -1 : it->second;
}

// Floor as far as a simple model of the level goes: main-layer floor, any
// colour floor (a switch can raise it), cells a plate, target or elf lays, and
// cells a reveal sweep builds from its own layer.
bool walkable(const Level& lv, Cell c) {
    if (floor_code(code_at(lv, "tilemap", c))) return true;
    if (code_at(lv, "tilemap_teshu", c) != -1 || code_at(lv, "tilemap_caita", c) != -1) return true;
    for (const auto& o : lv.objects)
        for (const char* key : {"tiles", "tiles_jiguan"}) {
            auto it = o.values.find(key);
            if (it != o.values.end() && it->second.is_string() && !it->second.as_string().empty() &&
                floor_code(code_at(lv, it->second.as_string(), c)))
                return true;
        }
    return false;
}

// Cells reachable on foot from the player's place; a floating stone carries
// the player straight over the void to the next floor along either axis.
std::set<Cell> reach(const Level& lv) {
    std::set<Cell> seen;
    if (!lv.has_start) return seen;
    std::vector<Cell> todo{lv.start};
    seen.insert(lv.start);
    const Cell steps[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    while (!todo.empty()) {
        const Cell c = todo.back();
        todo.pop_back();
        const bool stone = code_at(lv, "tilemap", c) == kStoneCode;
        for (const Cell d : steps) {
            Cell n = c + d;
            if (stone)
                for (int i = 0; i < 16 && !walkable(lv, n) && code_at(lv, "tilemap", n) == -1; ++i)
                    n = n + d;
            const bool ok = walkable(lv, n) || code_at(lv, "tilemap", n) == kStoneCode;
            if (ok && seen.insert(n).second) todo.push_back(n);
        }
    }
    return seen;
}

std::string cell_text(Cell c) {
    return "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")";
}

// Everything the checks read, gathered once for all tests.
struct Shipped {
    std::vector<Level> levels;
    std::set<std::string> kinds;
    std::map<int, std::string> scene_of_story;  // story id -> scene path
    std::map<int, Vec2> walk_of_story;          // story id -> its scene's walk target
    std::string error;
};

const Shipped& shipped() {
    static const Shipped all = [] {
        Shipped s;
        const fs::path data = fs::path(JIYI_SOURCE_DIR) / "data";
        const fs::path tmp =
            fs::temp_directory_path() / ("jiyi_level_maps_" + std::to_string(::getpid()));
        fs::remove_all(tmp);
        fs::create_directories(tmp / "user");

        // the kinds the game registers, from its own reference
        RunResult kinds = run_game("--list-kinds");
        std::istringstream lines(kinds.output);
        for (std::string line; std::getline(lines, line);)
            if (line.rfind("| `", 0) == 0) s.kinds.insert(line.substr(3, line.find('`', 3) - 3));
        if (s.kinds.empty()) s.error = "jiyi --list-kinds listed no kind:\n" + kinds.output;

        // the story table and each scene's exported walk target
        J table =
            J::parse(std::ifstream(data / "json_data" / "story_id_scenes.json"), nullptr, false);
        engine::SceneTree tree;
        game::register_story_scenes(tree.registry());
        game::register_chain_scenes(tree.registry());
        game::register_worlds_scenes(tree.registry());
        game::register_scenes_scenes(tree.registry());
        if (table.is_object())
            for (const auto& [key, row] : table.items()) {
                if (!row.is_object() || !row.contains("scenes") || !row["scenes"].is_string())
                    continue;
                const int id = std::stoi(key);
                s.scene_of_story[id] = row["scenes"].get<std::string>();
                if (auto scene = tree.registry().instance(s.scene_of_story[id]))
                    if (auto walk = scene->get_property("player_moveposition");
                        walk && walk->is_vec2() && walk->as_vec2() != Vec2{0, 0})
                        s.walk_of_story[id] = walk->as_vec2();
            }

        const engine::Files files(data, tmp / "user");
        std::vector<fs::path> maps;
        for (const auto& e : fs::directory_iterator(data / "scenes" / "guanqia"))
            if (e.path().extension() == ".tmj") maps.push_back(e.path());
        std::sort(maps.begin(), maps.end());
        for (const auto& path : maps) {
            Level lv;
            lv.name = path.stem().string();
            auto read = engine::read_tiled_map(files, "scenes/guanqia/" + path.filename().string());
            if (!read) {
                s.error += lv.name + ": does not read: " + read.error() + "\n";
                continue;
            }
            for (const auto& p : read.value().properties) lv.values[p.name] = p.value;
            for (const auto& layer : read.value().layers) collect(layer, lv);
            lv.reachable = reach(lv);

            // the groups as the game's start-up forms them
            const fs::path dump = tmp / (lv.name + ".json");
            RunResult run = run_game("--headless --seed 1 --user-dir " + (tmp / "user").string() +
                                     " --scene scenes/guanqia/" + lv.name +
                                     " --seconds 0.1 --dump " + dump.string());
            if (run.status != 0 || !fs::exists(dump)) {
                std::istringstream out(run.output);
                for (std::string line; std::getline(out, line);)
                    if (line.find(lv.name) != std::string::npos) lv.load_error += line + " ";
                if (lv.load_error.empty()) lv.load_error = run.output;
            } else {
                J j = J::parse(std::ifstream(dump));
                std::vector<const J*> todo{&j["tree"]};
                while (!todo.empty()) {
                    const J* n = todo.back();
                    todo.pop_back();
                    if (n->contains("groups"))
                        for (const auto& g : (*n)["groups"]) lv.groups_loaded.insert(g);
                    if (n->contains("children"))
                        for (const auto& c : (*n)["children"]) todo.push_back(&c);
                }
            }
            for (const auto& o : lv.objects)
                for (const auto& g : o.groups()) lv.groups_loaded.insert(g);
            s.levels.push_back(std::move(lv));
        }
        fs::remove_all(tmp);
        return s;
    }();
    return all;
}

std::string object_label(const Placed& o) {
    return (o.name.empty() ? std::string("object") : o.name) + " (" + o.kind + ")";
}

std::string story_label(const Shipped& s, int id) {
    auto it = s.scene_of_story.find(id);
    const std::string scene =
        it == s.scene_of_story.end() ? "no scene" : fs::path(it->second).filename().string();
    return "story " + std::to_string(id) + " (" + scene + ")";
}

// ---- the checks: each names its broken items ------------------------------------

std::vector<std::string> kind_problems(const Shipped& s) {
    std::vector<std::string> problems;
    for (const auto& lv : s.levels)
        for (const auto& o : lv.objects)
            if (o.kind.empty() || !s.kinds.count(o.kind))
                problems.push_back(lv.name + ": " + object_label(o) + " at " + cell_text(o.cell) +
                                   ": kind \"" + o.kind + "\" is not registered");
    return problems;
}

std::vector<std::string> actor_problems(const Shipped& s) {
    std::vector<std::string> problems;
    for (const auto& lv : s.levels) {
        if (!lv.load_error.empty()) {
            problems.push_back(lv.name + ": the game does not load it: " + lv.load_error);
            continue;
        }
        // the level's own stories, then those of its objects
        std::vector<std::pair<std::string, int>> starters;
        for (const char* key : {"first_shiye", "main_story"})
            if (auto it = lv.values.find(key); it != lv.values.end() && it->second.is_number())
                starters.push_back(
                    {std::string("the level's ") + key, static_cast<int>(it->second.as_int())});
        for (const auto& o : lv.objects) starters.push_back({object_label(o), o.story_id()});
        for (const auto& [who, id] : starters) {
            if (id == 0) continue;
            if (!s.scene_of_story.count(id)) {
                problems.push_back(lv.name + ": " + who + " starts story " + std::to_string(id) +
                                   ": no such row in story_id_scenes.json");
                continue;
            }
            auto groups = kGroupsOfStory.find(id);
            if (groups == kGroupsOfStory.end()) continue;
            for (const auto& g : groups->second)
                if (!lv.groups_loaded.count(g))
                    problems.push_back(lv.name + ": " + who + " starts " + story_label(s, id) +
                                       ", which cues group \"" + g + "\": no member in this level");
        }
    }
    return problems;
}

std::vector<std::string> trigger_problems(const Shipped& s) {
    std::vector<std::string> problems;
    for (const auto& lv : s.levels) {
        if (!lv.has_start) {
            problems.push_back(lv.name + ": no Player object, so nothing is reachable");
            continue;
        }
        for (const auto& o : lv.objects)
            if (o.kind == "movie_obj" && !lv.reachable.count(o.cell))
                problems.push_back(lv.name + ": " + object_label(o) + " at " + cell_text(o.cell) +
                                   (walkable(lv, o.cell)
                                        ? ": its floor is cut off from the start "
                                        : ": not on floor, so never reached from ") +
                                   cell_text(lv.start));
    }
    return problems;
}

// A scripted walk goes in a straight line from where its story started: every
// cell it crosses must be floor, and it must end on a reachable cell that no
// other story starts from (a lead-in ends on its memory's pick-up instead).
std::vector<std::string> walk_problems(const Shipped& s) {
    std::vector<std::string> problems;
    engine::TileMap grid;
    for (const auto& lv : s.levels)
        for (const auto& o : lv.objects) {
            const int id = o.story_id();
            auto walk = s.walk_of_story.find(id);
            if (id == 0 || walk == s.walk_of_story.end()) continue;
            const Vec2 to = walk->second;
            const Cell end = grid.world_to_map(to);
            const std::string who = lv.name + ": " + object_label(o) + " at " + cell_text(o.cell) +
                                    " starts " + story_label(s, id) + ", whose walk to " +
                                    cell_text(end);
            if (!lv.reachable.count(end)) {
                problems.push_back(who + " ends off the reachable floor");
                continue;
            }
            const Vec2 from = grid.cell_centre(o.cell);
            for (int i = 1; i < 40; ++i) {
                const Cell c = grid.world_to_map(from + (to - from) * (i / 40.0));
                if (!walkable(lv, c)) {
                    problems.push_back(who + " crosses the void at " + cell_text(c));
                    break;
                }
            }
            bool onto_pick_up = false;
            for (const auto& other : lv.objects) {
                if (&other == &o || other.cell != end) continue;
                if (other.kind == "screen_item" && other.story_id() != 0) onto_pick_up = true;
                if (other.story_id() != 0 && !kWalksOntoAPickUp.count(id))
                    problems.push_back(who + " ends on " + object_label(other) +
                                       ", which would start its story after the walk");
            }
            if (kWalksOntoAPickUp.count(id) && !onto_pick_up)
                problems.push_back(who + " does not end on a memory pick-up with a story");
        }
    return problems;
}

// One failure per problem, each naming its level and object.
void report(const std::vector<std::string>& problems) {
    for (const auto& p : problems) ADD_FAILURE() << p;
}

class ShippedLevelMaps : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(shipped().error.empty()) << shipped().error;
        ASSERT_FALSE(shipped().levels.empty()) << "no map under data/scenes/guanqia";
    }
};

TEST_F(ShippedLevelMaps, EveryPlacedKindIsOneTheGameRegisters) {
    report(kind_problems(shipped()));
}

TEST_F(ShippedLevelMaps, EveryStoryPlacedInALevelFindsTheActorsItCues) {
    report(actor_problems(shipped()));
}

TEST_F(ShippedLevelMaps, EveryStoryTriggerStandsOnFloorThePlayerCanReach) {
    report(trigger_problems(shipped()));
}

TEST_F(ShippedLevelMaps, EveryScriptedWalkCrossesFloorAndEndsWhereItShould) {
    report(walk_problems(shipped()));
}

}  // namespace
