/*
 * Turns single touches into presses on the menu's child items. A touch is claimed when it begins
 * on a usable item; from then until it ends or is cancelled, tracking_ is set and selectedItem_ is
 * the item under the finger, or null between items. Moving shifts the highlight, and lifting the
 * finger activates the item that is highlighted at that time.
 */
#include "engine/Menu.h"

#include "engine/Director.h"

namespace engine {

Menu* Menu::create() {
    return createWithArray({});
}

Menu* Menu::createWithItem(MenuItem* item) {
    // A null item ends the list at once, so the result is an empty menu rather than a failure.
    return createWithArray(itemsUntilNull({item}));
}

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
    auto* menu = new Menu();
    if (!menu->initWithArray(items)) {
        menu->release();
        return nullptr;
    }
    menu->autorelease();
    return menu;
}

bool Menu::init() {
    return initWithArray({});
}

bool Menu::initWithArray(const std::vector<MenuItem*>& items) {
    if (!Layer::init()) return false;
    enabled_ = true;
    setPosition(Vec2(0, 0));
    int z = 0;
    for (MenuItem* item : items) {
        // z advances for real items alone: {a, null, b} gives a order 0 and b order 1, so later
        // items are drawn above earlier ones.
        if (item) addChild(item, z++);
    }
    listener_ = EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(true);
    // The handlers go through the virtual steps so that a subclass's overrides take the touch.
    listener_->onTouchBegan = [this](Touch* touch, Event* event) { return onTouchBegan(touch, event); };
    listener_->onTouchMoved = [this](Touch* touch, Event* event) { onTouchMoved(touch, event); };
    listener_->onTouchEnded = [this](Touch* touch, Event* event) { onTouchEnded(touch, event); };
    listener_->onTouchCancelled = [this](Touch* touch, Event* event) { onTouchCancelled(touch, event); };
    // The node keeps the listener and registers it whenever it is running, so a menu can be built
    // before it is in a scene.
    addOwnListener(listener_.get());
    return true;
}

void Menu::setSwallowsTouches(bool swallow) {
    if (listener_) listener_->setSwallowTouches(swallow);
}

bool Menu::isSwallowsTouches() const {
    return listener_ && listener_->isSwallowTouches();
}

void Menu::onExit() {
    // A touch in progress ends with the menu leaving the scene: nothing stays pressed.
    if (tracking_) {
        tracking_ = false;
        if (RefPtr<MenuItem> item = std::move(selectedItem_)) item->unselected();
    }
    Layer::onExit();
}

MenuItem* Menu::getItemForTouch(const Touch* touch) const {
    const Vec2 location = touch->getLocation();
    const auto& children = getChildren();
    // Topmost first: the item drawn last is the one the finger sees.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (item && item->isVisible() && item->isEnabled() && item->rect().containsPoint(location))
            return item;
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch* touch, Event*) {
    // While one finger is tracked a second is refused, so selectedItem_ belongs to a single touch.
    if (tracking_ || !enabled_ || !isVisibleInTree()) return false;
    MenuItem* item = getItemForTouch(touch);
    if (!item) return false;
    selectedItem_ = item;
    tracking_ = true;
    item->selected();
    return true;
}

void Menu::onTouchMoved(Touch* touch, Event*) {
    if (!tracking_) return;
    MenuItem* item = getItemForTouch(touch);
    // Moving within one item changes nothing. Sliding off leaves a null selection but keeps
    // tracking, so sliding back on highlights again.
    if (item == selectedItem_.get()) return;
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_ = item;
    if (item) item->selected();
}

void Menu::onTouchEnded(Touch*, Event*) {
    if (!tracking_) return;
    // The item's callback may drop the last outside reference to this menu, which is still needed
    // until the handler returns.
    RefPtr<Menu> keep(this);
    RefPtr<MenuItem> item = std::move(selectedItem_);
    selectedItem_.reset();
    // Tracking is cleared before the callback runs, so a handler that removes the menu finds
    // onExit with nothing left to undo.
    tracking_ = false;
    if (!item) return;
    item->unselected();
    // An item taken out of the menu while the finger was down presses nothing.
    if (item->getParent() == this) item->activate();
}

void Menu::onTouchCancelled(Touch*, Event*) {
    if (!tracking_) return;
    tracking_ = false;
    if (RefPtr<MenuItem> item = std::move(selectedItem_)) item->unselected();
}

}  // namespace engine
