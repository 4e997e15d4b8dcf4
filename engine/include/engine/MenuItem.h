// Menu items: the buttons a Menu presses. Every item has a tag, an enabled flag and a pressed
// (selected) state, and when activated calls back with itself as the sender, so one handler can
// serve many buttons by their tags. Items are placed by their centre.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Node.h"

namespace engine {

class MenuItem;

// The items of a null-terminated list, as menus and toggles take them: up to the first null.
std::vector<MenuItem*> itemsUntilNull(std::vector<MenuItem*> items);

// The base item has no image: with a content size it is an invisible button over other nodes.
class MenuItem : public Node {
public:
    using Callback = std::function<void(Ref* sender)>;

    static MenuItem* create(Callback callback = nullptr);
    // An invisible button of the given size.
    static MenuItem* create(const Size& size, Callback callback = nullptr);
    bool init() override;
    bool init(Callback callback);

    ENGINE_TYPE_NAME(MenuItem, Node);

    void setCallback(Callback callback) { callback_ = std::move(callback); }
    // Calls back with this item as sender, when enabled. The callback may remove the item or its menu.
    virtual void activate();
    virtual void selected();
    virtual void unselected();
    bool isSelected() const { return selected_; }
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    // The area a touch must hit: the item's box in world coordinates.
    Rect rect() const { return getWorldBoundingBox(); }

private:
    Callback callback_;
    bool selected_ = false;
    bool enabled_ = true;
};

// An item drawn by any nodes: a normal image, an optional pressed (selected) image and an optional
// disabled image, shown one at a time. One node may serve in several roles; it is then a child
// once. Controls inside an image node are drawn above the item and so get touches before it.
class MenuItemSprite : public MenuItem {
public:
    static MenuItemSprite* create(Node* normal, Node* selected, Callback callback = nullptr);
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled, Callback callback = nullptr);
    using MenuItem::init;
    bool init(Node* normal, Node* selected, Node* disabled, Callback callback);

    bool isType(std::string_view name) const override {
        return name == "MenuItemSprite" || MenuItem::isType(name);
    }

    // The item takes its content size from the normal image.
    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return normalImage_.get(); }
    Node* getSelectedImage() const { return selectedImage_.get(); }
    Node* getDisabledImage() const { return disabledImage_.get(); }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

private:
    void replaceImage(RefPtr<Node>& slot, Node* image);
    bool usedInAnotherRole(const Node* image, const RefPtr<Node>& slot) const;
    void showImageForState();

    RefPtr<Node> normalImage_;
    RefPtr<Node> selectedImage_;
    RefPtr<Node> disabledImage_;
};

// An image button from package files: the normal picture and the pressed one (and optionally a
// disabled one). Null when the normal picture cannot be loaded.
class MenuItemImage : public MenuItemSprite {
public:
    static MenuItemImage* create(const std::string& normalPath, const std::string& selectedPath,
                                 Callback callback = nullptr);
    static MenuItemImage* create(const std::string& normalPath, const std::string& selectedPath,
                                 const std::string& disabledPath, Callback callback = nullptr);
    using MenuItemSprite::init;
    bool init(const std::string& normalPath, const std::string& selectedPath, const std::string& disabledPath,
              Callback callback);

    bool isType(std::string_view name) const override {
        return name == "MenuItemImage" || MenuItemSprite::isType(name);
    }
    std::string debugImage() const override { return normalPath_; }

private:
    std::string normalPath_;
};

// An item whose face is a label (or any node with a text); its text is the label's.
class MenuItemLabel : public MenuItem {
public:
    static MenuItemLabel* create(Node* label, Callback callback = nullptr);
    using MenuItem::init;
    bool init(Node* label, Callback callback);

    bool isType(std::string_view name) const override {
        return name == "MenuItemLabel" || MenuItem::isType(name);
    }
    std::string debugText() const override { return label_ ? label_->debugText() : std::string(); }

    // Replaces the face; the item takes the new label's size.
    void setLabel(Node* label);
    Node* getLabel() const { return label_.get(); }
    // Changes the text of a Label face and takes its new size.
    void setString(const std::string& text);
    // Takes the label's current size again (after its text changed).
    void updateSizeFromLabel();

private:
    RefPtr<Node> label_;
};

// A button with two or more states, each shown by a sub-item. Activation first advances the state,
// then calls back, so the handler reads the new state.
class MenuItemToggle : public MenuItem {
public:
    static MenuItemToggle* createWithCallback(Callback callback, const std::vector<MenuItem*>& items);
    // The items end at the first null, as in `createWithCallback(cb, off, on, nullptr)`.
    template <typename... Items>
    static MenuItemToggle* createWithCallback(Callback callback, MenuItem* first, Items... more) {
        return createWithCallback(std::move(callback),
                                  itemsUntilNull({first, static_cast<MenuItem*>(more)...}));
    }
    using MenuItem::init;
    bool init(Callback callback, const std::vector<MenuItem*>& items);

    bool isType(std::string_view name) const override {
        return name == "MenuItemToggle" || MenuItem::isType(name);
    }
    std::string debugText() const override;

    void addSubItem(MenuItem* item);
    const std::vector<RefPtr<MenuItem>>& getSubItems() const { return items_; }
    std::size_t getSelectedIndex() const { return index_; }
    // Shows the state; an index past the last state is ignored. Does not call back.
    void setSelectedIndex(std::size_t index);
    MenuItem* getSelectedItem() const;

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

private:
    std::vector<RefPtr<MenuItem>> items_;
    std::size_t index_ = 0;
};

}  // namespace engine
