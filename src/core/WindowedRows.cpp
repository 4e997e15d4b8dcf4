#include "core/WindowedRows.h"

#include <algorithm>

#include "core/NodeBuilders.h"
#include "core/ScrollMenu.h"

namespace ulvet {

engine::ScrollView* WindowedRows::addList(engine::Node* parent, engine::Size viewSize, engine::Vec2 origin,
                                          LineTops lines, LineBuilder build,
                                          engine::ScrollViewDelegate* delegate, int z, int tag) {
    const float height = lines.height;
    auto* rows = engine::createNode<WindowedRows>(std::move(lines), std::move(build));
    if (!rows) return nullptr;
    engine::ScrollView* view =
        addListFromTop(parent, viewSize, origin, rows, height, delegate ? delegate : rows, z, tag);
    rows->menu_->setActiveArea(view);
    rows->showLinesNear(*view);
    return view;
}

bool WindowedRows::init(LineTops lines, LineBuilder build) {
    if (!Layer::init()) return false;
    lines_ = std::move(lines);
    build_ = std::move(build);
    built_.assign(lines_.tops.size(), Line{});
    menu_ = ScrollMenu::createWithArray({});
    if (!menu_) return false;
    menu_->setPosition(engine::Vec2(0, 0));
    addChild(menu_, 1);
    return true;
}

void WindowedRows::scrollViewDidScroll(engine::ScrollView* view) {
    if (view) showLinesNear(*view);
}

void WindowedRows::scrollViewDidZoom(engine::ScrollView*) {}

void WindowedRows::showLinesNear(const engine::ScrollView& view) {
    // A line's top, counted down from the content's top, is near when the line lies within one
    // window's height above or below the window.
    const float window = view.getViewSize().height;
    const float shownTop = lines_.height + view.getContentOffset().y - window;
    const float low = shownTop - window - lines_.tallestLine;
    const float high = shownTop + 2 * window;
    const auto begin = lines_.tops.begin();
    const auto first = static_cast<std::size_t>(std::lower_bound(begin, lines_.tops.end(), low) - begin);
    const auto end =
        std::max(first, static_cast<std::size_t>(std::lower_bound(begin, lines_.tops.end(), high) - begin));

    for (std::size_t line = first_; line < end_; ++line) {
        if (line < first || line >= end) dropLine(line);
    }
    for (std::size_t line = first; line < end; ++line) {
        if (line < first_ || line >= end_) built_[line] = build_ ? build_(*this, line) : Line{};
    }
    first_ = first;
    end_ = end;
}

void WindowedRows::dropLine(std::size_t index) {
    Line& line = built_[index];
    if (line.visual) removeChild(line.visual);
    if (line.tap) menu_->removeChild(line.tap);
    line = Line{};
}

}  // namespace ulvet
