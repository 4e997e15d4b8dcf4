/*
 * Implements pressable menu items: a base that holds a callback with enabled and selected flags,
 * and variants that show images, a label or one of several sub-items. State changes go through the
 * virtual selected, unselected and setEnabled, which the image and toggle variants extend to
 * update what is displayed. Content size follows the displayed normal image, label or sub-item,
 * because the size determines where the item can be touched. Images and labels are held both in a
 * slot and as children, so replacing one has to update the two together.
 */
#include "engine/MenuItem.h"

#include <algorithm>

#include "engine/Label.h"
#include "engine/Sprite.h"

namespace engine {

// Cuts the list at its first null: {a, null, b} becomes {a}. Without a null, find returns the end
// and nothing is erased.
std::vector<MenuItem*> itemsUntilNull(std::vector<MenuItem*> items) {
    items.erase(std::find(items.begin(), items.end(), nullptr), items.end());
    return items;
}

// --- MenuItem -------------------------------------------------------------------------------------

MenuItem* MenuItem::create(Callback callback) {
    return createNode<MenuItem>(std::move(callback));
}

MenuItem* MenuItem::create(const Size& size, Callback callback) {
    MenuItem* item = create(std::move(callback));
    if (item) item->setContentSize(size);
    return item;
}

bool MenuItem::init() {
    return init(nullptr);
}

bool MenuItem::init(Callback callback) {
    // The anchor is the centre, so the item's position names its middle, unlike its images and
    // label, which are anchored at their lower-left corner.
    setAnchorPoint(Vec2(0.5f, 0.5f));
    callback_ = std::move(callback);
    return true;
}

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    // The callback may remove this item (or its menu) from the tree; it must outlive the call, and
    // so must the callback object itself if the handler replaces it.
    RefPtr<MenuItem> keep(this);
    Callback callback = callback_;
    callback(this);
}

void MenuItem::selected() {
    selected_ = true;
}

void MenuItem::unselected() {
    selected_ = false;
}

void MenuItem::setEnabled(bool enabled) {
    enabled_ = enabled;
}

// --- MenuItemSprite -------------------------------------------------------------------------------

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Callback callback) {
    return create(normal, selected, nullptr, std::move(callback));
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, Callback callback) {
    return createNode<MenuItemSprite>(normal, selected, disabled, std::move(callback));
}

bool MenuItemSprite::init(Node* normal, Node* selected, Node* disabled, Callback callback) {
    if (!MenuItem::init(std::move(callback))) return false;
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

// The slot being changed is skipped by address, not by content, since the same node may fill
// several roles, such as normal and selected.
bool MenuItemSprite::usedInAnotherRole(const Node* image, const RefPtr<Node>& slot) const {
    for (const RefPtr<Node>* other : {&normalImage_, &selectedImage_, &disabledImage_}) {
        if (other != &slot && other->get() == image) return true;
    }
    return false;
}

void MenuItemSprite::replaceImage(RefPtr<Node>& slot, Node* image) {
    if (slot.get() == image) return;
    // Keeps the old node alive once the slot lets go of it, so the checks and the removal below
    // can still use it.
    RefPtr<Node> old = slot;
    slot = image;
    // If A is both the normal and the selected image, setting the normal image to B leaves A
    // attached for its selected role. When its last role goes, A is removed with clean-up.
    if (old && !usedInAnotherRole(old.get(), slot) && old->getParent() == this) removeChild(old.get(), true);
    // A node that already fills another role is a child by now, so its anchor stays as the caller
    // left it and it is not added twice.
    if (image && image->getParent() != this) {
        // An image covers the item from its lower-left corner; where it sits (a pressed image is
        // often shifted to stay centred when scaled) is up to the caller.
        image->setAnchorPoint(Vec2(0, 0));
        addChild(image);
    }
    showImageForState();
}

void MenuItemSprite::setNormalImage(Node* image) {
    replaceImage(normalImage_, image);
    // The normal image alone sets the item's size, so the touch area doesn't change on a press.
    // Clearing the image keeps the last size.
    if (image) setContentSize(image->getContentSize());
}

void MenuItemSprite::setSelectedImage(Node* image) {
    replaceImage(selectedImage_, image);
}

void MenuItemSprite::setDisabledImage(Node* image) {
    replaceImage(disabledImage_, image);
}

// Disabled wins over selected: a disabled item shows its disabled image, or the normal one if it
// has none, even while pressed. An enabled, pressed item without a selected image also stays on
// the normal one.
void MenuItemSprite::showImageForState() {
    Node* shown = normalImage_.get();
    if (!isEnabled()) {
        if (disabledImage_) shown = disabledImage_.get();
    } else if (isSelected() && selectedImage_) {
        shown = selectedImage_.get();
    }
    for (Node* image : {normalImage_.get(), selectedImage_.get(), disabledImage_.get()}) {
        // Nodes are compared, not roles, so an image shared by two roles stays visible when either
        // is shown. With no image to show, the remaining ones are hidden.
        if (image) image->setVisible(image == shown);
    }
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    showImageForState();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    showImageForState();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    showImageForState();
}

// --- MenuItemImage --------------------------------------------------------------------------------

MenuItemImage* MenuItemImage::create(const std::string& normalPath, const std::string& selectedPath,
                                     Callback callback) {
    return create(normalPath, selectedPath, std::string(), std::move(callback));
}

MenuItemImage* MenuItemImage::create(const std::string& normalPath, const std::string& selectedPath,
                                     const std::string& disabledPath, Callback callback) {
    return createNode<MenuItemImage>(normalPath, selectedPath, disabledPath, std::move(callback));
}

bool MenuItemImage::init(const std::string& normalPath, const std::string& selectedPath,
                         const std::string& disabledPath, Callback callback) {
    Sprite* normal = Sprite::create(normalPath);
    // The normal image is required, and without it creation fails. An empty path for the other two
    // just leaves that role without an image.
    if (!normal) return false;
    normalPath_ = normalPath;
    Sprite* selected = selectedPath.empty() ? nullptr : Sprite::create(selectedPath);
    Sprite* disabled = disabledPath.empty() ? nullptr : Sprite::create(disabledPath);
    return MenuItemSprite::init(normal, selected, disabled, std::move(callback));
}

// --- MenuItemLabel --------------------------------------------------------------------------------

MenuItemLabel* MenuItemLabel::create(Node* label, Callback callback) {
    return createNode<MenuItemLabel>(label, std::move(callback));
}

bool MenuItemLabel::init(Node* label, Callback callback) {
    if (!MenuItem::init(std::move(callback))) return false;
    setLabel(label);
    return true;
}

void MenuItemLabel::setLabel(Node* label) {
    if (label_.get() == label) return;
    // The old label is detached while label_ still refers to it; assigning the slot first would
    // lose track of which child to remove.
    if (label_ && label_->getParent() == this) removeChild(label_.get(), true);
    label_ = label;
    if (label && label->getParent() != this) {
        label->setAnchorPoint(Vec2(0, 0));
        label->setPosition(Vec2(0, 0));
        addChild(label);
    }
    updateSizeFromLabel();
}

void MenuItemLabel::setString(const std::string& text) {
    // The label may be any node; if it isn't a Label, the text is ignored and the size stays as it
    // was.
    if (auto* label = dynamic_cast<Label*>(label_.get())) {
        label->setString(text);
        updateSizeFromLabel();
    }
}

void MenuItemLabel::updateSizeFromLabel() {
    // Without a label the item keeps its last size.
    if (label_) setContentSize(label_->getContentSize());
}

// --- MenuItemToggle -------------------------------------------------------------------------------

MenuItemToggle* MenuItemToggle::createWithCallback(Callback callback, const std::vector<MenuItem*>& items) {
    return createNode<MenuItemToggle>(std::move(callback), items);
}

bool MenuItemToggle::init(Callback callback, const std::vector<MenuItem*>& items) {
    if (!MenuItem::init(std::move(callback))) return false;
    for (MenuItem* item : items) addSubItem(item);
    return true;
}

void MenuItemToggle::addSubItem(MenuItem* item) {
    if (!item) return;
    items_.emplace_back(item);
    // The first item becomes the displayed one at once. Later items are stored without being
    // attached until they are chosen.
    if (items_.size() == 1) setSelectedIndex(0);
}

MenuItem* MenuItemToggle::getSelectedItem() const {
    // The range check covers a toggle with no items, where even index 0 is invalid and the result
    // is null.
    return index_ < items_.size() ? items_[index_].get() : nullptr;
}

void MenuItemToggle::setSelectedIndex(std::size_t index) {
    if (index >= items_.size()) return;
    MenuItem* current = getSelectedItem();
    MenuItem* next = items_[index].get();
    // Removed without clean-up, so the sub-item keeps its actions and timers for when its turn
    // comes again. The test against next keeps re-selecting the current item from detaching it.
    if (current && current != next && current->getParent() == this) removeChild(current, false);
    index_ = index;
    if (next->getParent() != this) addChild(next);
    // The toggle is as big as the state it shows, with that state's item centred on it.
    setContentSize(next->getContentSize());
    next->setPosition(Vec2(getContentSize().width / 2, getContentSize().height / 2));
}

void MenuItemToggle::activate() {
    if (!isEnabled()) return;
    // Advances before the callback, so the handler reads the new state. With three items, index 2
    // moves to (2 + 1) % 3 = 0. The step happens even when no callback is set.
    if (!items_.empty()) setSelectedIndex((index_ + 1) % items_.size());
    MenuItem::activate();
}

void MenuItemToggle::selected() {
    MenuItem::selected();
    if (MenuItem* item = getSelectedItem()) item->selected();
}

void MenuItemToggle::unselected() {
    MenuItem::unselected();
    // Menu calls this before activate, so the sub-item that was highlighted is the one restored;
    // after activate the index would already point at the next.
    if (MenuItem* item = getSelectedItem()) item->unselected();
}

void MenuItemToggle::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    // Applied to all sub-items, not just the displayed one, so that whichever is shown next
    // matches the toggle.
    for (auto& item : items_) item->setEnabled(enabled);
}

std::string MenuItemToggle::debugText() const {
    MenuItem* item = getSelectedItem();
    return item ? item->debugText() : std::string();
}

}  // namespace engine
