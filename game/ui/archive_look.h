// archive_look: the look shared by the achievements page and the achievement
// shop (panels, labels, buttons in one palette), and the small helpers both
// use: colours from the game's "#rrggbb" text.
// Used by: UI_archive, UI_archive_one, archive_biaoqian, UI_archive_shop,
// UI_archiveshop_one. Writes nothing.
#pragma once

#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/texture_rect.h"

namespace engine {
class SceneTree;
}

namespace game::archive_look {

inline constexpr engine::Color kCream{0.97f, 0.94f, 0.85f, 1};
inline constexpr engine::Color kGold{0.98f, 0.80f, 0.36f, 1};
inline constexpr engine::Color kDim{0.62f, 0.60f, 0.66f, 1};
inline constexpr engine::Color kInk{0.10f, 0.08f, 0.12f, 1};

// "#rrggbb", "rrggbb" or "#aarrggbb"; white for anything else.
engine::Color hex(const std::string& text);

template <class T, class... A>
T* add(engine::Node* parent, A&&... args) {
    return static_cast<T*>(parent->add_child(std::make_unique<T>(std::forward<A>(args)...)));
}

template <class T>
T* place(T* control, engine::Rect2 r) {
    control->position = r.position;
    control->size = r.size;
    return control;
}

engine::Label* label(engine::Node* parent, const std::string& name, const std::string& text,
                     engine::Rect2 r, int size_px, engine::HAlign align = engine::HAlign::Left);
// A backdrop that lets the pointer through to what lies under it.
engine::Panel* backing(engine::Node* parent, const std::string& name, engine::Rect2 r,
                       engine::Color fill, double corner_px = 12);
engine::ProgressBar* bar(engine::Node* parent, const std::string& name, engine::Rect2 r);
engine::TextureRect* picture(engine::Node* parent, const std::string& name, const std::string& path,
                             engine::Rect2 r);
// The card-like look of entries and goods: a dark panel, lighter when hovered,
// a gold frame while focused, greyed while disabled.
void card_look(engine::Button& b);
// A captioned button: keyboard and controller focus, 0.95 while held.
engine::Button* text_button(engine::Node* parent, const std::string& name, const std::string& text,
                            engine::Rect2 r);

}  // namespace game::archive_look
