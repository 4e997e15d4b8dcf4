#include "core/ScrollMenu.h"

#include "core/NodeBuilders.h"
#include "engine/Director.h"
#include "engine/Ref.h"
#include "engine/ScrollView.h"

unsigned long ScrollMenu::lastPressedTouch_ = 0;

ScrollMenu* ScrollMenu::createWithItem(engine::MenuItem* item) {
    return create(item, nullptr);
}

ScrollMenu* ScrollMenu::createWithItems(engine::MenuItem* first,
                                        std::initializer_list<engine::MenuItem*> others) {
    // Held while collecting, so an autoreleased item cannot go before the menu takes it.
    std::vector<engine::RefPtr<engine::MenuItem>> held;
    if (first) {
        held.emplace_back(first);
        for (engine::MenuItem* item : others) {
            if (!item) break;
            held.emplace_back(item);
        }
    }
    std::vector<engine::MenuItem*> items;
    items.reserve(held.size());
    for (const auto& item : held) items.push_back(item.get());
    return createWithArray(items);
}

ScrollMenu* ScrollMenu::createWithArray(const std::vector<engine::MenuItem*>& items) {
    auto* menu = new ScrollMenu();
    if (!menu->initWithArray(items)) {
        // Gives back the reference that `new` made; on success autorelease takes charge of it, so
        // the menu must be added to a parent or retained to last.
        menu->release();
        return nullptr;
    }
    menu->autorelease();
    return menu;
}

ScrollMenu* ScrollMenu::forRow(engine::MenuItem* item, engine::ScrollView* view) {
    // Made empty and given its one item after, as the item list would: no list is built for it,
    // which a screen of rows would otherwise pay for every row and button.
    ScrollMenu* menu = createWithArray({});
    if (!menu) return nullptr;
    if (item) menu->addChild(item, 0);
    // initWithArray left the menu at the window's centre; at (0, 0) the item's position counts in
    // the coordinates of the menu's parent.
    menu->setPosition(engine::Vec2(0, 0));
    menu->setActiveArea(view);
    return menu;
}

bool ScrollMenu::init() {
    activeAreaSet = false;
    return initWithArray({});
}

bool ScrollMenu::initWithArray(const std::vector<engine::MenuItem*>& items) {
    if (!Menu::initWithArray(items)) return false;
    const engine::Size window = ulvet::visibleSize();
    setContentSize(window);
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    setIgnoreAnchorPointForPosition(true);
    setPosition(engine::Vec2(window.width / 2, window.height / 2));
    // The scroll view below the rows must get the same touch to scroll.
    setSwallowsTouches(false);
    return true;
}

void ScrollMenu::setActiveArea(const engine::Rect& area) {
    activeArea = area;
    activeAreaSet = true;
    // Otherwise followWindow would overwrite the fixed area when the next touch ends.
    window_ = nullptr;
}

void ScrollMenu::setActiveArea(engine::ScrollView* view) {
    window_ = view;
    activeAreaSet = true;
    followWindow();
}

void ScrollMenu::followWindow() {
    // With a fixed area, or once the view is gone, activeArea keeps its last value.
    engine::ScrollView* view = window_.get();
    if (!view) return;
    const engine::Size size = view->getViewSize();
    // Converting both corners takes in any scaling: corners at (40, 100) and (360, 278) give an
    // area of 320 by 178.
    const engine::Vec2 low = view->convertToWorldSpace(engine::Vec2(0, 0));
    const engine::Vec2 high = view->convertToWorldSpace(engine::Vec2(size.width, size.height));
    activeArea = engine::Rect(low.x, low.y, high.x - low.x, high.y - low.y);
}

bool ScrollMenu::onTouchBegan(engine::Touch* touch, engine::Event* event) {
    touchStart = touch->getLocation();
    return Menu::onTouchBegan(touch, event);
}

void ScrollMenu::onTouchMoved(engine::Touch* touch, engine::Event* event) {
    Menu::onTouchMoved(touch, event);
}

void ScrollMenu::onTouchEnded(engine::Touch* touch, engine::Event* event) {
    touchEnd = touch->getLocation();
    followWindow();
    const float dx = touchEnd.x - touchStart.x;
    const float dy = touchEnd.y - touchStart.y;
    // Exactly 30 points is still a tap: from x = 100, an end at 130 can press and one at 131 is a
    // drag.
    const bool dragged = dx > kTapSlop || dy > kTapSlop || dx < -kTapSlop || dy < -kTapSlop;
    const bool outsideArea =
        activeAreaSet && (touchEnd.x < activeArea.minX() || touchEnd.y < activeArea.minY() ||
                          touchEnd.x > activeArea.maxX() || touchEnd.y > activeArea.maxY());
    const bool pressedAbove = touch->getSerial() == lastPressedTouch_;
    if (dragged || outsideArea || pressedAbove) {
        Menu::onTouchCancelled(touch, event);
        return;
    }
    // Recorded before the base class handles the end. A menu with nothing selected leaves the
    // serial alone, so one below it can still press.
    if (getSelectedItem()) lastPressedTouch_ = touch->getSerial();
    Menu::onTouchEnded(touch, event);
}
