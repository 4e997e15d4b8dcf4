// A menu for rows inside a scroll view. Unlike the plain menu it lets the scroll view under it see
// every touch (it does not swallow), a touch whose end lies more than 30 points from its start in x
// or in y is a drag that presses nothing, and once an active area is set a touch that ends outside
// it presses nothing. As none swallows, a row and the buttons drawn over it all see one tap: the
// topmost that presses it takes it, the ones below let it go.
//
// Screens put one row item into a ScrollMenu of its own at (0, 0) inside the scroll view's
// container, with the view's window as its active area (`forRow`): hit tests do not clip, so
// without it a row scrolled out of sight would take a tap meant for whatever lies there.
#pragma once

#include <initializer_list>
#include <string_view>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Menu.h"
#include "engine/Ref.h"

namespace engine {
class ScrollView;
}

class ScrollMenu : public engine::Menu {
public:
    // The items end at the first null: `ScrollMenu::create(row, nullptr)`.
    template <typename... Items>
    static ScrollMenu* create(engine::MenuItem* first, Items... more) {
        return createWithItems(first, {static_cast<engine::MenuItem*>(more)...});
    }
    static ScrollMenu* createWithItem(engine::MenuItem* item);
    // `first` and then `others` up to the first null; no items when `first` is null.
    static ScrollMenu* createWithItems(engine::MenuItem* first,
                                       std::initializer_list<engine::MenuItem*> others);
    // Null when the set-up fails.
    static ScrollMenu* createWithArray(const std::vector<engine::MenuItem*>& items);
    // The menu of one row (or row button) inside `view`: placed at (0, 0), taking touches only
    // inside the view's window. Every list of rows in a scroll view builds its menus with this.
    static ScrollMenu* forRow(engine::MenuItem* item, engine::ScrollView* view);

    // An empty menu.
    bool init() override;
    // The menu's own set-up, then: as big as the window, placed at its centre by the lower-left
    // corner, and a listener that leaves the touch to the scroll view as well.
    bool initWithArray(const std::vector<engine::MenuItem*>& items) override;

    // A touch that ends outside `area` (world coordinates; the border counts as inside) presses nothing.
    void setActiveArea(const engine::Rect& area);
    // The active area is the window of `view` on screen, read again at every touch, so it stays
    // right when the view or the page that holds it moves.
    void setActiveArea(engine::ScrollView* view);

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    ENGINE_TYPE_NAME(ScrollMenu, Menu);

    bool activeAreaSet = false;
    engine::Rect activeArea;
    engine::Vec2 touchStart;
    engine::Vec2 touchEnd;

    // How far (in x or in y) a touch may travel and still be a tap.
    static constexpr float kTapSlop = 30;

    ScrollMenu() = default;

protected:
    ~ScrollMenu() override = default;

private:
    // Reads the window of `window_` into `activeArea`, when a view gives the area.
    void followWindow();

    engine::WeakPtr<engine::ScrollView> window_;
    // The touch that last pressed an item of any ScrollMenu; the topmost menu sees the end first.
    static unsigned long lastPressedTouch_;
};
