// Containers: controls that place their visible Control children every frame
// (in their process callback, parents before children). Hidden children and
// children that are not Controls are left alone. A child gets at least its
// combined minimum size; SizeFlags decide how it uses the rest of its slot.
#pragma once

#include "engine/ui/control.h"

namespace engine {

class Container : public Control {
public:
    explicit Container(std::string name = {});
    std::string kind() const override { return "Container"; }

    // Places the children now (otherwise done each frame).
    virtual void sort_children() {}
    void process(double delta_s) override;

protected:
    std::vector<Control*> layout_children() const;
    // Puts a child in a slot as its size flags say.
    static void fit_child_in_rect(Control& child, Rect2 slot);
};

// HBox and VBox: children in a row or a column, `separation` pixels apart.
class BoxContainer : public Container {
public:
    enum class Alignment { Begin, Center, End };  // where children sit when none expands

    BoxContainer(std::string name, bool vertical);
    std::string kind() const override { return vertical_ ? "VBoxContainer" : "HBoxContainer"; }

    double separation = 4.0;
    Alignment alignment = Alignment::Begin;

    Vec2 content_minimum_size() const override;
    void sort_children() override;
    void bind_properties(PropertyList& list) override;

private:
    bool vertical_;
};

class HBoxContainer : public BoxContainer {
public:
    explicit HBoxContainer(std::string name = {}) : BoxContainer(std::move(name), false) {}
};

class VBoxContainer : public BoxContainer {
public:
    explicit VBoxContainer(std::string name = {}) : BoxContainer(std::move(name), true) {}
};

// Children in rows of `columns` cells; a column is as wide as its widest child and a
// row as tall as its tallest. Columns (rows) with an expanding child share the rest.
class GridContainer : public Container {
public:
    explicit GridContainer(std::string name = {});
    std::string kind() const override { return "GridContainer"; }

    int columns = 1;
    double h_separation = 4.0;
    double v_separation = 4.0;

    Vec2 content_minimum_size() const override;
    void sort_children() override;
    void bind_properties(PropertyList& list) override;

private:
    struct Tracks {
        std::vector<double> widths, heights;
        std::vector<bool> expand_w, expand_h;
    };
    Tracks measure() const;
};

// Every child fills the rect less the margins.
class MarginContainer : public Container {
public:
    explicit MarginContainer(std::string name = {});
    std::string kind() const override { return "MarginContainer"; }

    double margin_left = 0.0, margin_top = 0.0, margin_right = 0.0, margin_bottom = 0.0;
    void set_margins(double all) { margin_left = margin_top = margin_right = margin_bottom = all; }

    Vec2 content_minimum_size() const override;
    void sort_children() override;
    void bind_properties(PropertyList& list) override;
};

}  // namespace engine
