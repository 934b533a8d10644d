// Shared set-up of the prologue and main-chain tests: the story tests' level
// with the chain's scenes and actor kinds registered, actors placed by kind at
// level pixels, and a stand-in quest card that records its opening and is
// pressed by the test (it raises the running story, as the real card does).
#pragma once

#include <string>
#include <vector>

#include "game/story/chain/register_chain.h"
#include "game/story/story_actor.h"
#include "story_fixture.h"

namespace chain_test {

using engine::Value;
using engine::Vec2;
using game::Player;

// The quest card as the chain sees it: id, quest_zhu, complete.
class StandInQuestCard : public engine::Node {
public:
    explicit StandInQuestCard(std::vector<std::string>* log) : Node("UI_quest_small"), log(log) {}
    void ready() override {
        log->push_back(std::string(complete ? "claim " : "accept ") + std::to_string(id));
    }
    void bind_properties(engine::PropertyList& list) override {
        Node::bind_properties(list);
        list.add("id", &id);
        list.add("quest_zhu", &quest_zhu);
        list.add("complete", &complete);
        list.add("award_teshu_story", &award_teshu_story);
    }
    void press() {
        if (tree() && !game::raise_running_story(*tree())) {
            if (auto* lv = game::Guanqia_1::running(*tree()); lv && lv->player)
                lv->player->let_go();
        }
        queue_free();
    }
    int id = 0;
    bool quest_zhu = false;
    bool complete = false;
    int award_teshu_story = 0;
    std::vector<std::string>* log;
};

class ChainTest : public story_test::StoryTest {
protected:
    void start_chain(bool auto_close = true, bool with_card = true) {
        start(true, auto_close);
        auto& reg = tree().registry();
        game::register_chain_scenes(reg);
        if (with_card)
            reg.register_scene("scenes/UI/xiaogongneng/UI_quest_small", [this] {
                auto c = std::make_unique<StandInQuestCard>(&card_log);
                cards.emplace_back(c.get());
                return c;
            });
    }
    // An actor of `kind` placed at `at` (level pixels) in the object layer.
    template <class T = game::story_actor>
    T* place(const std::string& kind, Vec2 at) {
        auto n = tree().registry().create_kind(kind);
        EXPECT_NE(n, nullptr) << kind;
        if (!n) return nullptr;
        auto* two_d = dynamic_cast<engine::Node2D*>(n.get());
        if (two_d) two_d->position = at;
        return dynamic_cast<T*>(level()->jiguan_sort->add_child(std::move(n)));
    }
    // The live quest card, pressed once it shows.
    StandInQuestCard* open_card() {
        for (auto& ref : cards)
            if (auto* c = ref.get(); c && c->is_inside_tree() && !c->is_queued_for_deletion())
                return c;
        return nullptr;
    }
    bool press_card(double max_s = 5.0) {
        if (!run_until([&] { return open_card() != nullptr; }, max_s)) return false;
        open_card()->press();
        frames(1);
        return true;
    }
    void tap(const char* action) {
        press(action);
        frames(1);
        tree().input().action_release(action, 7);
        frames(1);
    }
    bool story_gone(double max_s = 15.0) {
        return run_until([&] { return story() == nullptr; }, max_s);
    }

    std::vector<engine::NodeRef<StandInQuestCard>> cards;
    std::vector<std::string> card_log;  // "accept 3001", "claim 3001", in order
};

}  // namespace chain_test
