// jiguan_caita: pressure plate. Walked onto, never bumped; once the player's step
// onto it has ended it lays its floor over the empty cells of its screen_id for
// good, gives armed archer statues the turn the step's end skipped, and records
// screen_id -> 1.
// Started by: the level map. Writes: level record "jiguan_caita" (0 revealed,
// 1 pressed), `movie` and `tansuolv` of PlayerShuju, the main layer and the
// minimap of its cells.
//
// What a caller must know:
// - `chushi` 1 from outside switches detection on and shows the unpressed look;
//   `kaiqi` 1 from outside shows the pressed look and lays the floor again (the
//   restore sets chushi, then kaiqi).
#pragma once

#include <string>

#include "game/objects/switches/plate_base.h"

namespace game {

class jiguan_caita : public plate_base {
public:
    static constexpr const char* kind_name = "jiguan_caita";
    static constexpr const char* group = "jiguan_caita";
    static constexpr int minimapicon_index = 7;
    static constexpr int minimapicon_kaiqi_index = 8;
    static constexpr const char* floor_texture = "sprite/screens/senlin/ground/ground_senlin_6.png";

    jiguan_caita();
    std::string kind() const override { return kind_name; }

    double timer_s = 0.5;  // the plate's one-shot timer (exported)
    int kaiqi() const { return kaiqi_; }
    void set_kaiqi(int v);   // the setter (from outside)
    void set_chushi(int v);  // the setter (from outside; hides the model's)

    void make_dikuai_chuxian();

    void bind_properties(engine::PropertyList& list) override;

protected:
    void show_chushi() override;  // _chushi_choose
    void reveal() override;
    void walk_on() override;
    void player_locked(Player& player) override;

private:
    int kaiqi_ = 0;
};

}  // namespace game
