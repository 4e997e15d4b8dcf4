// The content of a scrolling list that holds the nodes of only the lines near its window. A phone
// book may hold thousands of contacts, so the list builds the lines within one window's height of
// what shows and builds the others as they scroll near, dropping those that went far; the owner's
// builder makes a line's nodes, so what is built looks and taps exactly as the whole list would.
// All tap items share one ScrollMenu whose taps count only inside the list's window.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/MenuItem.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"

class ScrollMenu;

namespace ulvet {

// Where the lines of a list lie: each line's top as its distance from the content's top, in the
// lines' order (never decreasing), the content's height and the height of the tallest line.
struct LineTops {
    std::vector<float> tops;
    float height = 0;
    float tallestLine = 0;
};

class WindowedRows : public engine::Layer, public engine::ScrollViewDelegate {
public:
    // The nodes of one built line: `visual` is a child of the list, `tap` (or null) an item of its
    // menu; both go when the line goes.
    struct Line {
        engine::Node* visual = nullptr;
        engine::MenuItem* tap = nullptr;
    };
    // Builds line `index`: adds its visual to `rows` and its tap item to `rows.menu()`.
    using LineBuilder = std::function<Line(WindowedRows& rows, std::size_t index)>;

    // Adds to `parent` (at `z` with `tag`) a vertical, bouncing scroll view of `viewSize` at
    // `origin`, scrolled to show its top, over the lines of `lines`, built by `build` as they come
    // near. The view reports its scrolling to `delegate`, which passes it on to the list's
    // `scrollViewDidScroll`; a null delegate makes the list its own.
    static engine::ScrollView* addList(engine::Node* parent, engine::Size viewSize, engine::Vec2 origin,
                                       LineTops lines, LineBuilder build,
                                       engine::ScrollViewDelegate* delegate = nullptr, int z = 0,
                                       int tag = engine::kInvalidTag);

    using Layer::init;
    bool init(LineTops lines, LineBuilder build);

    ENGINE_TYPE_NAME(WindowedRows, Layer);

    // Builds the lines that came near the window and drops those that went far from it.
    void scrollViewDidScroll(engine::ScrollView* view) override;
    void scrollViewDidZoom(engine::ScrollView* view) override;

    // The content's height: the lines' y coordinates are this minus their tops.
    float contentHeight() const { return lines_.height; }
    ScrollMenu* menu() const { return menu_; }
    // How many lines have their nodes built now.
    std::size_t builtLines() const { return end_ - first_; }

    WindowedRows() = default;

protected:
    ~WindowedRows() override = default;

private:
    void showLinesNear(const engine::ScrollView& view);
    void dropLine(std::size_t line);

    LineTops lines_;
    LineBuilder build_;
    ScrollMenu* menu_ = nullptr;
    std::vector<Line> built_;
    // The lines [first, end) are built.
    std::size_t first_ = 0;
    std::size_t end_ = 0;
};

}  // namespace ulvet
