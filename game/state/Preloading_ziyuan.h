// Preloading_ziyuan: the resource holder. Names a few animations and pictures
// that the interface opens often, so that a resource cache can keep them loaded
// while the holder exists. Nothing reads them through it; it has no behaviour.
// Started by: install_state_singletons (a child of JsonShuju, for the whole run).
// Writes nothing.
#pragma once

#include <string>
#include <vector>

#include "engine/core/node.h"

namespace game {

class Preloading_ziyuan : public engine::Node {
public:
    Preloading_ziyuan() : Node("Preloading_ziyuan") {}
    std::string kind() const override { return "Preloading_ziyuan"; }

    std::string book_anim = "sprite/ui/animation/book_anim/book_dakai_anim";
    std::string ui_diban = "sprite/ui/main_yuansu/new_diban";
    std::string ui_logo = "sprite/ui/main_yuansu/logo";
    std::string anim_book_lvup = "sprite/ui/animation/book_lvup/book_lvup";
    std::string anim_kapai_lvup = "sprite/ui/animation/kapai_lvup/kapai_lvup";
    std::string suit_1_move = "sprite/drogon/suit/01/Player01";
    std::string suit_1_attack = "sprite/drogon/suit/01/player01_attack";
    std::string suit_2_skill1 = "sprite/drogon/suit/02/suit2_skill1";
    std::string suit_2_attack = "sprite/drogon/suit/02/suit2_attack";
    std::string suit_2_move = "sprite/drogon/suit/02/suit2_move";

    std::vector<std::string> paths() const {
        return {book_anim,   ui_diban,      ui_logo,       anim_book_lvup, anim_kapai_lvup,
                suit_1_move, suit_1_attack, suit_2_skill1, suit_2_attack,  suit_2_move};
    }
};

}  // namespace game
