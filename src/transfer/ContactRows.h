// A scrolling list of contact rows (icon, name, number, separator and a tap area) and section
// captions. A phone book may hold thousands of contacts, so the list builds the nodes of the lines
// within one window's height of what shows and builds the others as they scroll near; what is built
// looks and taps exactly as the whole list would. All tap areas share one ScrollMenu whose taps
// count only inside the list's window.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/MenuItem.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"
#include "transfer/ContactBook.h"

class ScrollMenu;

namespace ulvet::contacts {

enum class TapArea {
    // An invisible item over the whole row.
    WholeRow,
    // A check-box button at the row's right end.
    CheckButton,
};

class ContactRows : public engine::Layer, public engine::ScrollViewDelegate {
public:
    // Adds to `parent` (at `z` with `tag`) a vertical, bouncing scroll view of `viewSize` at
    // `origin` (in the screen's space), scrolled to show its top, over the lines of `layout`; a
    // row's tap area calls `onTap` with the row as sender, and only for a tap inside the view's
    // window. The content is the view's scroll delegate.
    static engine::ScrollView* addList(engine::Node* parent, engine::Size viewSize, engine::Vec2 origin,
                                       ListLayout layout, TapArea tapKind, engine::MenuItem::Callback onTap,
                                       int z = 0, int tag = engine::kInvalidTag);

    using Layer::init;
    bool init(ListLayout layout, TapArea tapArea, engine::Rect window, engine::MenuItem::Callback onTap);

    ENGINE_TYPE_NAME(ContactRows, Layer);

    // Builds the lines that came near the window and drops those that went far from it.
    void scrollViewDidScroll(engine::ScrollView* view) override;
    void scrollViewDidZoom(engine::ScrollView* view) override;

    const ListLayout& layout() const { return layout_; }
    // How many lines have their nodes built now.
    std::size_t builtLines() const;

    ContactRows() = default;

protected:
    ~ContactRows() override = default;

private:
    struct Built {
        engine::Node* visual = nullptr;
        engine::MenuItem* tap = nullptr;
    };

    void showLinesNear(const engine::ScrollView& view);
    void buildLine(std::size_t line);
    void dropLine(std::size_t line);

    ListLayout layout_;
    TapArea tapArea_ = TapArea::WholeRow;
    engine::MenuItem::Callback onTap_;
    ScrollMenu* menu_ = nullptr;
    std::vector<Built> built_;
    // The lines [first, end) are built.
    std::size_t first_ = 0;
    std::size_t end_ = 0;
};

}  // namespace ulvet::contacts
