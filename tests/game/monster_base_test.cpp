// The monster's start-up from its table record, its reveal by the player's
// detector, the raise of its stats and a bad table id.
#include "engine/render/sprite.h"
#include "engine/ui/control.h"
#include "level_test_fixture.h"
#include "monster_fixture.h"

namespace monster_test {
namespace {

class MonsterBaseTest : public MonsterLevelTest {};

TEST_F(MonsterBaseTest, StartUpTakesTheStatsOfItsRecord) {
    struct Case {
        int id;
        int hp, atk, def;
        bool fanji, skill_huifu;
        const char* lv;
    };
    const Case cases[] = {
        {1, 12, 4, 0, false, false, "Lv1"},  // wolf cub
        {2, 10, 3, 1, true, false, "Lv2"},   // hedgehog counters
        {13, 24, 7, 2, false, true, "Lv5"},  // mushroom regenerates
    };
    int x = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        Monster* m = add_monster({x++, 0}, c.id, Monster::DOWN);
        EXPECT_EQ(m->hp(), c.hp);
        EXPECT_EQ(m->max_hp, c.hp);
        EXPECT_EQ(m->hp_bijiao, c.hp);
        EXPECT_EQ(m->old_hp, c.hp * 10.0);
        EXPECT_EQ(m->atk, c.atk);
        EXPECT_EQ(m->def, c.def);
        EXPECT_EQ(m->fanji, c.fanji);
        EXPECT_EQ(m->skill_huifu, c.skill_huifu);
        EXPECT_EQ(m->obj_hp_now->text, std::to_string(c.hp) + "/" + std::to_string(c.hp));
        EXPECT_EQ(m->obj_lv->text, c.lv);
        EXPECT_EQ(m->obj_hp_progress->max_value, c.hp * 10.0);
        EXPECT_EQ(m->type, 4);
        EXPECT_TRUE(m->is_in_group("monster"));
    }
}

TEST_F(MonsterBaseTest, AnIdMissingFromTheTableIsNamedAndTheMonsterStandsHarmless) {
    state_test::LogCapture log;
    Monster* m = add_monster({4, 1}, 99, Monster::DOWN);
    EXPECT_EQ(m->max_hp, 1);
    EXPECT_EQ(m->hp(), 1);
    EXPECT_EQ(m->atk, 0);
    EXPECT_TRUE(log.count({"monster", "\"id\"", "99", "monster.json"}) == 1);
    tree().advance_frames(3);  // and it runs on
    EXPECT_EQ(m->state, Monster::DAIJI);
}

TEST_F(MonsterBaseTest, ThePlayersDetectorRevealsAHiddenMonsterAndTheLevelRecordsIt) {
    Monster* m = add_monster({4, 1}, 1, Monster::DOWN, 0);
    EXPECT_FALSE(m->sprite_bones->visible());
    tree().advance_frames(2);
    EXPECT_EQ(m->chushi(), 0);             // out of reach
    EXPECT_FALSE(m->stat_box->visible());  // an unseen monster shows no stats either
    ASSERT_TRUE(step("ui_up"));            // the band reaches two and a half cells ahead
    EXPECT_EQ(m->chushi(), 1);
    EXPECT_TRUE(m->sprite_bones->visible());
    EXPECT_TRUE(m->stat_box->visible());
    const Value* rec = level()->array_monster.find(Value(level()->node_position_text(*m)));
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(*rec, Value(1));
}

// Figures stand on their feet and are drawn in order of their cells' depth, so
// the player on a cell behind a monster is drawn first: the monster's stats must
// not lie over it. The player's figure, as the art kit draws it.
TEST_F(MonsterBaseTest, AMonstersStatsNeverCoverThePlayerStandingBehindIt) {
    Monster* m = add_monster({4, 2}, 4, Monster::DOWN);
    tree().advance_frames(2);
    ASSERT_TRUE(m->stat_box->visible());
    // everything the stat box draws, in level pixels
    Vec2 lo{1e9, 1e9}, hi{-1e9, -1e9};
    auto grow = [&](Vec2 p) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    };
    const Vec2 box_at = level()->level_position(*m->stat_box);
    for (engine::Node* c : m->stat_box->children()) {
        if (auto* control = dynamic_cast<engine::Control*>(c)) {
            grow(box_at + control->position);
            grow(box_at + control->position + control->size);
        } else if (auto* poly = dynamic_cast<engine::Polygon2D*>(c)) {
            for (Vec2 p : poly->polygon) grow(box_at + poly->position + p);
        }
    }
    const Vec2 feet = level()->level_position(*m);
    const Vec2 behind[] = {{-85, -42.5}, {85, -42.5}, {0, -85}, {-170, 0}, {170, 0}};
    for (Vec2 d : behind) {
        SCOPED_TRACE(std::to_string(d.x) + ", " + std::to_string(d.y));
        const Vec2 at = feet + d;
        const bool apart =
            hi.x <= at.x - 30 || lo.x >= at.x + 30 || hi.y <= at.y - 100 || lo.y >= at.y;
        EXPECT_TRUE(apart) << "box " << lo.x << "," << lo.y << " to " << hi.x << "," << hi.y;
    }
    // labelled as the HUD labels the player's own
    EXPECT_EQ(m->stat_box->find_child("obj_title_atk")->get_property("text"), Value("攻击"));
    EXPECT_EQ(m->stat_box->find_child("obj_title_def")->get_property("text"), Value("防御"));
    EXPECT_EQ(m->obj_atk->text, "7");
    EXPECT_EQ(m->obj_def->text, "1");
}

TEST_F(MonsterBaseTest, AMonsterBusyWithAnAnimationStaysHiddenUntilTheNextEntry) {
    Monster* m = add_monster({4, 1}, 1, Monster::DOWN, 0);
    m->animation->play("buff_up");
    ASSERT_TRUE(step("ui_up"));
    EXPECT_EQ(m->chushi(), 0);
    EXPECT_EQ(level()->array_monster.find(Value(level()->node_position_text(*m))), nullptr);
    // the detector switches off and on as the player turns: a new entry
    ASSERT_TRUE(step("ui_left"));
    ASSERT_TRUE(step("ui_right"));
    ASSERT_TRUE(step("ui_up"));
    EXPECT_EQ(m->chushi(), 1);
}

TEST_F(MonsterBaseTest, RaisesOfAttackAndDefenceCompoundAndZeroUndoesOnlyTheLast) {
    Monster* m = add_monster({4, 1}, 5, Monster::DOWN);  // pangolin: atk 5, def 2
    m->set_property("allbuff", 0.5);
    EXPECT_EQ(m->atk, 8);  // 7.5 rounded up
    EXPECT_EQ(m->def, 3);
    EXPECT_EQ(m->obj_atk->text, "8");
    m->set_property("allbuff", 0.5);
    EXPECT_EQ(m->atk, 12);
    EXPECT_EQ(m->def, 5);  // 4.5 rounded up
    m->set_property("allbuff", 0);
    EXPECT_EQ(m->atk, 8);
    EXPECT_EQ(m->def, 3);
    EXPECT_EQ(m->obj_def->text, "3");
}

}  // namespace
}  // namespace monster_test

// The level start's restore, with monsters placed before the level is ready.
namespace monster_test {
namespace {

class MonsterRestoreTest : public level_test::LevelTest {};

TEST_F(MonsterRestoreTest, AMonsterKeptDeadLeavesAtLevelStartAndTakesItsWildcatsAlong) {
    game::register_monster_kinds(tree().registry());
    enter();  // the first visit makes the record
    (*record())["array_monster"] = "{\"(-85, 127.5)\": 2, \"(85, 127.5)\": 1}";
    Monster *mother = nullptr, *shown = nullptr;
    player_test::FakeObject *cat = nullptr, *stranger = nullptr;
    enter([&](game::Guanqia_1& lv) {
        auto* holder = lv.find_child("jiguan_sort", false);
        mother = holder->add_new_child<Monster>();
        mother->id = 7;  // the wildcat mother: skill 2
        mother->position = {-85, 127.5};
        shown = holder->add_new_child<Monster>();
        shown->id = 1;
        shown->position = {85, 127.5};
        for (auto [who, child] : {std::pair{&cat, 7}, std::pair{&stranger, 8}}) {
            *who = static_cast<player_test::FakeObject*>(
                holder->add_child(std::make_unique<player_test::FakeObject>(
                    "FOE_limao", std::map<std::string, Value>{{"child_id", Value(child)}},
                    std::vector<std::string>{}, false)));
            (*who)->add_to_group("FOE_limao");
        }
    });
    EXPECT_TRUE(mother->is_queued_for_deletion());
    EXPECT_TRUE(cat->is_queued_for_deletion());
    EXPECT_FALSE(stranger->is_queued_for_deletion());
    EXPECT_EQ(shown->chushi(), 1);
    EXPECT_TRUE(shown->sprite_bones->visible());
}

}  // namespace
}  // namespace monster_test

// A level map that places monsters: their map properties, their cells and the
// level start's reveal behind the player.
namespace monster_test {
namespace {

class MonsterMapTest : public player_test::PlayerLevelTest {
protected:
    void load_meadow() {
        tree_ = std::make_unique<engine::SceneTree>();
        game::install_state_singletons(*tree_, *data_files_);
        game::register_level_driver_kinds(*tree_);
        game::register_player_kinds(*tree_);
        game::register_bow(tree_->registry());
        game::register_monster_kinds(tree_->registry());
        tree_->advance_frames(1);
        engine::TiledLoader loader(*repo_files_);
        loader.add_grid_kind(Monster::kind_name);
        auto scene =
            loader.load(tree_->registry(), "tests/fixtures/maps/monsters/monster_meadow.tmj");
        ASSERT_NE(scene, nullptr);
        tree_->set_current_scene(std::move(scene), "scenes/guanqia/Guanqia_9xx");
        tree_->advance_frames(3);
    }
    Monster* named(const char* name) {
        return dynamic_cast<Monster*>(level()->jiguan_sort->find_child(name, false));
    }
};

TEST_F(MonsterMapTest, PlacedMonstersTakeTheirMapValuesAndStandOnTheirCells) {
    load_meadow();
    Monster* wolf = named("wolf");
    Monster* cat = named("cat");
    ASSERT_NE(wolf, nullptr);
    ASSERT_NE(cat, nullptr);
    EXPECT_EQ(wolf->position, level()->cell_centre({4, 6}));
    EXPECT_EQ(wolf->fangxiang, Monster::UP);
    EXPECT_EQ(wolf->max_hp, 12);
    EXPECT_TRUE(cat->dead_real);
    EXPECT_EQ(cat->step(), 3);
    EXPECT_EQ(cat->step_old, 3);  // the placed count, kept for its revivals
    // the level start's band lies behind the player (facing UP): the wolf shows
    EXPECT_EQ(wolf->chushi(), 1);
    EXPECT_EQ(cat->chushi(), 0);
    EXPECT_NE(level()->array_monster.find(Value(level()->node_position_text(*wolf))), nullptr);
    const auto dump = game::dump_monsters(tree());
    ASSERT_EQ(dump.size(), 2u);
    EXPECT_EQ(dump[0]["name"], "wolf");
    EXPECT_EQ(dump[0]["cell"], nlohmann::ordered_json({4, 6}));
    EXPECT_EQ(dump[0]["hp"], 12);
}

}  // namespace
}  // namespace monster_test
