// UI_jiyi_one: one memory book of six memories with its collection rate. Two
// books: book 1 (scenes/UI/gongneng/UI_jiyi_one) and book 2
// (scenes/UI/gongneng/UI_jiyi_one_iris), alike but for their memories.
// Started by: the memory page (UI_jiyi_booktotal) and the memory award card
// (UI_award_jiyi), which sets `first_huoqu` before adding it. Writes nothing.
//
// What a caller must know:
// - In the memory page (`first_huoqu` 0) it shows at once and focuses its first
//   unlocked memory. In the award card it counts every owned memory but the new
//   one, starts hidden and plays "chuxian"; `_huoqu()` then reveals the new
//   memory and, after `huoqu_delay_s`, counts it and has the card show its info.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/anim/animation_player.h"
#include "engine/core/task.h"
#include "engine/ui/control.h"
#include "engine/ui/label.h"

namespace game {

class Btn_jiyi;

class UI_jiyi_one : public engine::Control {
public:
    static constexpr const char* scene_path = "scenes/UI/gongneng/UI_jiyi_one";
    static constexpr const char* scene_path_iris = "scenes/UI/gongneng/UI_jiyi_one_iris";
    static constexpr int memories = 6;

    // `book` 1 or 2; its memories are items 501.. or 521.. in number order.
    explicit UI_jiyi_one(int book);
    std::string kind() const override { return "UI_jiyi_one"; }

    int book = 1;
    int shoujilv = 0;     // owned memories counted
    int first_huoqu = 0;  // a memory just obtained; 0 in the memory page
    std::vector<Btn_jiyi*> jiesuo_group;
    double huoqu_delay_s = 0.8;

    std::vector<Btn_jiyi*> buttons() const;
    // "0%" ... "100%": the whole part of shoujilv * 100 / 6.
    static std::string rate_text(int owned);

    void _huoqu();

    engine::Label* rate_label = nullptr;
    engine::AnimationPlayer* animation = nullptr;  // "chuxian"

    void ready() override;
    void bind_properties(engine::PropertyList& list) override;

private:
    engine::Task<void> count_new_memory();
    engine::TaskList tasks_;
};

}  // namespace game
