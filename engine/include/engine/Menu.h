// A menu holds menu items and presses the one under a touch. It claims a touch that begins on an
// enabled, visible item while the menu and all its ancestors are visible and the menu is enabled;
// the pressed item follows the finger; on release the item still pressed is activated, on cancel
// nothing is. By default it swallows the touches it claims, so nothing below it sees them.
#pragma once

#include <vector>

#include "engine/Event.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"

namespace engine {

class Menu : public Layer {
public:
    static Menu* create();
    // The items end at the first null: `Menu::create(a, b, nullptr)` and `Menu::create(a, b)` are alike.
    template <typename... Items>
    static Menu* create(MenuItem* first, Items... more) {
        return createWithArray(itemsUntilNull({first, static_cast<MenuItem*>(more)...}));
    }
    static Menu* createWithItem(MenuItem* item);
    static Menu* createWithArray(const std::vector<MenuItem*>& items);

    // An empty menu.
    bool init() override;
    // Placed at (0, 0) by its lower-left corner, as big as the visible area; the items become
    // children with z orders 0, 1, 2 ... in list order. A subclass may extend it.
    virtual bool initWithArray(const std::vector<MenuItem*>& items);

    ENGINE_TYPE_NAME(Menu, Layer);

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    // A menu inside a scroll view lets the scroll view see its touches too.
    void setSwallowsTouches(bool swallow);
    bool isSwallowsTouches() const;

    // The steps of a touch; a subclass may wrap them and call these.
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

    // The item being pressed, or null.
    MenuItem* getSelectedItem() const { return selectedItem_.get(); }
    bool isTrackingTouch() const { return tracking_; }

    void onExit() override;

protected:
    // The topmost enabled, visible item whose box holds the touch, or null.
    MenuItem* getItemForTouch(const Touch* touch) const;

private:
    RefPtr<EventListenerTouchOneByOne> listener_;
    RefPtr<MenuItem> selectedItem_;
    bool enabled_ = true;
    bool tracking_ = false;
};

}  // namespace engine
