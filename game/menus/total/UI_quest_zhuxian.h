// UI_quest_zhuxian: the main-quest page of the quest screen (scene
// "scenes/UI/gongneng/UI_quest/UI_quest_zhuxian"): the current main quest's icon,
// goal, hand-in place and rewards, or its empty text when there is none. Started
// by: UI_quest_total, which sets `id` (PlayerShuju's quest_zhuid). Writes nothing.
#pragma once

#include <string>

#include "engine/ui/containers.h"
#include "engine/ui/control.h"
#include "engine/ui/label.h"
#include "game/menus/total/total_look.h"

namespace game {

class UI_quest_zhuxian : public engine::Control {
public:
    static constexpr const char* kind_name = "UI_quest_zhuxian";

    UI_quest_zhuxian();
    std::string kind() const override { return kind_name; }
    void ready() override;
    void bind_properties(engine::PropertyList& list) override;

    int id = 0;  // the main quest; 0 none

    engine::Control* obj_details = nullptr;
    engine::Label* obj_caption = nullptr;
    engine::Label* obj_empty = nullptr;
    total_look::MenuPicture* icon = nullptr;
    engine::Label* label_desc = nullptr;
    engine::Label* label_npc = nullptr;
    engine::Label* label_lingqi = nullptr;
    engine::GridContainer* obj_awards = nullptr;
};

}  // namespace game
