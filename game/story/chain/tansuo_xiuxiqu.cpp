// tansuo_xiuxiqu: a level-start placeholder that sweeps the sight window over a
// region of the level on every load and then starts its story, or shows the
// level title and starts the control timer when it has none.
// Started by: the level map. Writes: nothing of its own (the sweep records
// nothing as a start sweep).
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "game/level/Guanqia_1.h"
#include "game/level/Shiye_Jiance.h"
#include "game/level/Shiye_script.h"
#include "game/story/chain/register_chain.h"

namespace game {

namespace {

engine::Cell cell(engine::Vec2 v) {
    return {static_cast<int>(std::lround(v.x)), static_cast<int>(std::lround(v.y))};
}

class tansuo_xiuxiqu : public engine::Node2D {
public:
    tansuo_xiuxiqu() : Node2D("tansuo_xiuxiqu") {}
    static constexpr const char* kind_name = "tansuo_xiuxiqu";
    std::string kind() const override { return kind_name; }

    engine::Vec2 chushi;  // cells, given as "(x, y)"
    engine::Vec2 end;
    engine::Vec2 shiye{1, 3};
    std::string fangxiang = "UP";
    double time = 1.0;
    int story_id = 0;
    int id = 1;

    void bind_properties(engine::PropertyList& list) override {
        Node2D::bind_properties(list);
        for (auto [name, out] :
             {std::pair{"chushi", &chushi}, std::pair{"end", &end}, std::pair{"shiye", &shiye}})
            list.add(
                name, [out] { return engine::Value(*out); },
                [out](const engine::Value& v) { return value_to_vec2(v, out); });
        list.add("fangxiang", &fangxiang);
        list.add("time", &time);
        list.add("story_id", &story_id);
        list.add("id", &id);
    }

    void ready() override {
        queue_free();
        Guanqia_1* lv = tree() ? Guanqia_1::running(*tree()) : nullptr;
        if (!lv) {
            engine::log_once(engine::LogLevel::Warning, "tansuo_xiuxiqu:level",
                             "story: " + name() + ": not in a level; no sweep");
            return;
        }
        lv->add_child(make_first_sight_sweep(*lv, cell(chushi), cell(end), shiye, fangxiang, time,
                                             story_id, id));
    }
};

}  // namespace

void register_tansuo_xiuxiqu(engine::SceneRegistry& registry) {
    registry.register_kind(tansuo_xiuxiqu::kind_name,
                           [] { return std::make_unique<tansuo_xiuxiqu>(); });
}

}  // namespace game
