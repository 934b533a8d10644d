/*
 * Shows one achievement as a card and carries out its claim. ready() fills the card from its table
 * record and the live counter; a press starts a coroutine that records the claim, lowers a badge,
 * pays the reward, plays the award and then hands over to the page, which replaces the cards. The
 * flag caozuo_ui_tab in PlayerShuju is off from the start of a claim until its animation ends,
 * which keeps other cards from starting one meanwhile. The id, tab, chain and page must be set
 * before the card joins the tree.
 */
#include "game/menus/archive/UI_archive_one.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_tree.h"
#include "engine/render/canvas.h"
#include "game/level/play_hold.h"
#include "game/menus/archive/UI_archive.h"
#include "game/state/ArchiveShuju.h"
#include "game/state/JsonShuju.h"
#include "game/state/PlayerShuju.h"
#include "game/ui/archive_look.h"

namespace game {

namespace look = archive_look;

namespace {

// Eight frames of 0.1 s end at 0.8 s, inside the award's 1 s. With more than ten, the closing -1
// key would fall after the animation's end.
constexpr int kSparkleFrames = 8;
constexpr double kAwardLength_s = 1.0;

// A pill with a caption: the claim and the finished marks.
engine::Node2D* mark(engine::Node* parent, const std::string& name, const std::string& text,
                     engine::Rect2 r, engine::Color fill, engine::Color ink) {
    // A corner radius of half the height rounds the ends fully: 15 for a pill 30 high.
    auto* p = look::backing(parent, name, r, fill, r.size.y / 2);
    auto* l = look::label(p, "text", text, {{0, 0}, r.size}, 20, engine::HAlign::Center);
    l->style.color = ink;
    l->style.outline_px = 0;  // dark ink on a light pill needs no outline
    return p;
}

// A coin of the reward display: a small disc and its number beside it.
engine::Label* reward(engine::Node* parent, const std::string& name, engine::Vec2 at,
                      engine::Color coin) {
    // The disc sits 7 pixels down so that its centre, at 15, matches the middle of the 30 pixel
    // high label.
    look::backing(parent, name + "_coin", {at + engine::Vec2{0, 7}, {16, 16}}, coin, 8);
    return look::label(parent, name, "0", {at + engine::Vec2{22, 0}, {40, 30}}, 20);
}

}  // namespace

void archive_sparkle::draw(engine::Canvas& canvas) const {
    // A frame outside 0 to 7 draws nothing; the award's last key uses -1 to put the stars out.
    if (frame < 0 || frame >= kSparkleFrames) return;
    // Four stars that grow and fade over the frames.
    const double t = (frame + 1) / static_cast<double>(kSparkleFrames);
    const engine::Vec2 spots[4] = {{-120, -30}, {110, -40}, {-60, 35}, {140, 30}};
    for (int i = 0; i < 4; ++i) {
        // Each star runs 0.12 ahead of the one before. The first has radius about 11 at frame 0,
        // 20 at frame 3 and 6 at frame 7. The cap at 1 matters for the others: past it the sine
        // turns negative and would pull the radius below 6.
        const double r = 6 + 14 * std::sin(M_PI * std::min(1.0, t + i * 0.12));
        engine::Color c = look::kGold;
        // Opacity falls from about 0.91 on the first frame to 0.3 on the last.
        c.a = static_cast<float>(1.0 - t * 0.7);
        std::vector<engine::Vec2> pts;
        for (int k = 0; k < 8; ++k) {
            const double a = -M_PI / 2 + k * M_PI / 4;
            // Every second corner is pulled in to 0.35 of the radius, which turns eight corners
            // into a star with four points, the first one upward.
            const double rr = k % 2 ? r * 0.35 : r;
            pts.push_back(spots[i] + engine::Vec2{rr * std::cos(a), rr * std::sin(a)});
        }
        canvas.draw_polygon(pts, c);
    }
}

void archive_sparkle::bind_properties(engine::PropertyList& list) {
    Node2D::bind_properties(list);
    list.add("frame", &frame);
}

UI_archive_one::UI_archive_one() : Button("UI_archive_one") {
    size = {440, 128};
    minimum_size = size;
    look::card_look(*this);
    icon = look::picture(this, "icon", "", {{14, 14}, {100, 100}});
    name_label = look::label(this, "name", "", {{128, 10}, {200, 34}}, 26);
    desc_label = look::label(this, "desc", "", {{128, 44}, {212, 28}}, 18);
    desc_label->style.color = look::kDim;
    progress = look::bar(this, "progress", {{128, 86}, {220, 16}});
    progress_text =
        look::label(this, "progress_text", "", {{344, 79}, {86, 30}}, 18, engine::HAlign::Right);
    cp_label = reward(this, "award_cp", {300, 10}, look::kGold);
    exp_label = reward(this, "award_exp", {368, 10}, look::hex("00e1ff"));
    // Both marks occupy the same rectangle, so fill() must show at most one of them.
    claim_mark = mark(this, "claim_mark", "领取", {{344, 44}, {86, 30}}, look::kGold, look::kInk);
    end_mark = mark(this, "end_mark", "已完成", {{344, 44}, {86, 30}}, {0.25f, 0.55f, 0.35f, 0.95f},
                    look::kCream);

    award_show =
        look::backing(this, "award_show", {{96, 24}, {260, 80}}, {0.05f, 0.04f, 0.07f, 0.90f}, 14);
    award_cp_label = reward(award_show, "cp", {40, 25}, look::kGold);
    award_exp_label = reward(award_show, "exp", {150, 25}, look::hex("00e1ff"));
    award_show->set_visible(false);

    sparkle = add_new_child<archive_sparkle>();
    sparkle->position = size * 0.5;

    animation = add_new_child<engine::AnimationPlayer>("animation");
    auto& award = animation->add_animation("award", kAwardLength_s);
    // Discrete, since visibility can only switch, not blend. The final key hides the panel again,
    // as it was before the award.
    award.add_value_track("award_show:visible", engine::Animation::Interpolation::Discrete)
        .add_key(0.0, true)
        .add_key(kAwardLength_s, false);
    award.add_value_track("award_show:modulate:a")
        .add_key(0.0, 0.0)
        .add_key(0.25, 1.0)
        .add_key(0.75, 1.0)
        .add_key(kAwardLength_s, 0.0);
    // Discrete keeps the frame on whole numbers, each held until the next key.
    auto& frames =
        award.add_value_track("sparkle:frame", engine::Animation::Interpolation::Discrete);
    for (int f = 0; f < kSparkleFrames; ++f) frames.add_key(f * 0.1, f);
    frames.add_key(kSparkleFrames * 0.1, -1);

    pressed.connect(life(), [this] { _on_pressed(); });
}

void UI_archive_one::ready() {
    fill();
}

// Can be run again at any time to bring the card up to date. Without a tree or either data object
// it returns and leaves the card as it was.
void UI_archive_one::fill() {
    auto* js = tree() ? tree()->singleton_as<JsonShuju>("JsonShuju") : nullptr;
    auto* a = tree() ? tree()->singleton_as<ArchiveShuju>("ArchiveShuju") : nullptr;
    if (!js || !a) return;
    const Json& rec = js->archive_data.record(id);
    name_label->text = json_text(rec, "name");
    desc_label->text = json_text(rec, "desc");
    icon->texture = json_text(rec, "icon");
    const std::string cp = std::to_string(json_int(rec, "award_cp"));
    const std::string exp = std::to_string(json_int(rec, "award_exp"));
    cp_label->text = award_cp_label->text = cp;
    exp_label->text = award_exp_label->text = exp;

    const int need = static_cast<int>(json_int(rec, "canshu1"));
    const int kind = static_cast<int>(json_int(rec, "type"));
    const int now = a->counter(kind);
    progress->max_value = need;
    // Capped for display only: a counter of 130 against a need of 100 reads 100/100, while the
    // test for a full card below uses the uncapped number.
    progress->value = std::min(now, need);
    progress_text->text = std::to_string(std::min(now, need)) + "/" + std::to_string(need);

    if (choose_end == 1) {
        end_mark->set_visible(true);
        claim_mark->set_visible(false);
        disabled = true;
        return;
    }
    end_mark->set_visible(false);
    const bool full = now >= need;
    claim_mark->set_visible(full);
    disabled = !full;
    // The range check also guards the badge counters below, which are indexed by fst_fenlei - 1.
    if (!full || fst_fenlei < 1 || fst_fenlei > UI_archive::tabs) return;
    // The next entry of a chain just claimed, already reached: its counter will
    // not announce it (the kind's flag was re-armed only now), so it lights its
    // own tab's badge, once, and spends the flag as the announcement would.
    if (page && page->take_reached_badge(fst_fenlei, snd_fenlei) && a->flag(kind)) {
        a->ui_tishi[static_cast<std::size_t>(fst_fenlei - 1)] += 1;
        a->flag(kind) = false;
        a->_btn_choose_tishi();
    }
}

void UI_archive_one::_on_pressed() {
    if (!tree() || disabled || claiming_) return;
    auto* ps = tree()->singleton_as<PlayerShuju>("PlayerShuju");
    // While another card's claim is playing, this flag is off and the press is ignored; claiming_
    // covers only this card.
    if (!ps || !ps->caozuo_ui_tab) return;
    tasks_.start(claim(), "archive claim");
}

// There is no suspension between the checks and the co_await, so the claim record, the badge and
// the payment change together. The wait delays only the return of caozuo_ui_tab and the rebuild of
// the page.
engine::Task<void> UI_archive_one::claim() {
    engine::SceneTree& t = *tree();
    auto* ps = t.singleton_as<PlayerShuju>("PlayerShuju");
    auto* a = t.singleton_as<ArchiveShuju>("ArchiveShuju");
    auto* js = t.singleton_as<JsonShuju>("JsonShuju");
    if (!ps || !a || !js) co_return;
    claiming_ = true;
    disabled = true;
    ps->caozuo_ui_tab = false;

    const Json& rec = js->archive_data.record(id);
    const int kind = static_cast<int>(json_int(rec, "type"));
    Json& tab = (*a->complete_archive)[std::to_string(fst_fenlei)];
    if (!tab.is_object()) tab = Json::object();
    // Claiming id 12 in chain 3 of tab 2 stores now_id 12 under "2", "3", replacing the chain's
    // earlier claim. The page then looks for the record whose prepend_id is 12. complete_id, in
    // contrast, gains one id per claim.
    tab[std::to_string(snd_fenlei)] = Json{{"now_id", id}, {"end", json_int(rec, "end")}};
    if (!a->complete_id->is_array()) *a->complete_id = Json::array();
    a->complete_id->push_back(id);

    // The claim lowers its own tab's badge; when that one is already out, the
    // badge was lit by the kind's announcement (tab 1, or 2 for kinds 8 and 9),
    // which is then the one to lower. No counter goes below 0.
    if (fst_fenlei >= 1 && fst_fenlei <= UI_archive::tabs) {
        auto& own = a->ui_tishi[static_cast<std::size_t>(fst_fenlei - 1)];
        // For a card of tab 1 with a kind below 8, both names refer to the same counter; if it is
        // 0, neither branch changes it.
        auto& announced = a->ui_tishi[kind >= 8 ? 1 : 0];
        if (own > 0)
            --own;
        else if (announced > 0)
            --announced;
    }
    a->_btn_choose_tishi();

    // Paid straight into the currencies: claimed talent currency is no deed of kind 2.
    ps->set_archive_cp(ps->archive_cp() + static_cast<int>(json_int(rec, "award_cp")));
    ps->set_money_tianfu(ps->money_tianfu() + static_cast<int>(json_int(rec, "award_exp")));
    a->_choose_shuju();
    // Must be set before the page is rebuilt, since the next entry's fill() tests this flag. Kinds
    // outside the range are skipped.
    if (kind >= 1 && kind <= ArchiveShuju::kinds) a->flag(kind) = true;

    sparkle->frame = 0;
    play_once(t, "audio/UI/level_kapai.mp3", 0, 0.7);
    co_await animation->play_and_wait("award");

    ps->caozuo_ui_tab = true;
    // disabled stays true, so this card cannot be claimed a second time before it is freed.
    claiming_ = false;
    // Read after the wait, and the rebuild is skipped if there is no page by then.
    if (auto* p = page.get()) {
        // Counts the live entries before this one, so the third card gives 2. The page uses the
        // number to put focus on whatever card takes that place.
        int mine = 0;
        for (auto* e : p->entries()) {
            if (e == this) break;
            ++mine;
        }
        p->_after_claim(fst_fenlei, snd_fenlei, mine);  // frees this entry at the end of the frame
    }
}

// These bind the bare fields: a value written after ready() does not show on the card until fill()
// runs again.
void UI_archive_one::bind_properties(engine::PropertyList& list) {
    Button::bind_properties(list);
    list.add("id", &id);
    list.add("fst_fenlei", &fst_fenlei);
    list.add("snd_fenlei", &snd_fenlei);
    list.add("choose_end", &choose_end);
}

}  // namespace game
