/*
 * Builds the sprites, labels, buttons, lists and covering pages that screens are laid out with.
 * The file-name and frame variants share one path: a button from a file looks up its frame, then
 * goes through the frame overload. The tagged buttons all end in placeInOwnMenu, which wraps the
 * item in a menu at (0, 0) and attaches it. The functions keep no state of their own, and where a
 * picture or font is checked, the check comes before anything is added to the parent.
 */
#include "core/NodeBuilders.h"

#include <utility>

#include "core/ValueSets.h"
#include "engine/Director.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"

namespace ulvet {

engine::Size visibleSize() {
    return engine::Director::getInstance()->getVisibleSize();
}

engine::Sprite* addPicture(engine::Node* parent, const char* file, engine::Vec2 position) {
    engine::Sprite* sprite = engine::Sprite::create(file);
    if (!sprite) return nullptr;
    sprite->setPosition(position);
    parent->addChild(sprite);
    return sprite;
}

// The sprite serves only to find the frame. The RefPtr holds its own reference, so the caller can
// keep the frame while building rows without keeping this sprite.
engine::RefPtr<engine::SpriteFrame> pictureFrame(const char* file) {
    engine::Sprite* sprite = engine::Sprite::create(file);
    return engine::RefPtr<engine::SpriteFrame>(sprite ? sprite->getSpriteFrame() : nullptr);
}

engine::Sprite* addPicture(engine::Node* parent, engine::SpriteFrame* frame, engine::Vec2 position) {
    if (!frame) return nullptr;
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrame(frame);
    sprite->setPosition(position);
    parent->addChild(sprite);
    return sprite;
}

engine::Label* addText(engine::Node* parent, const std::string& text, const char* font, float size,
                       engine::Color4B colour, engine::Vec2 position, engine::Vec2 anchor,
                       engine::TextHAlignment alignment) {
    // The empty size sets no fixed box, so the anchor decides which point of the text lands on
    // `position`: kRightMiddle (1, 0.5) puts the right edge there and the text extends to the
    // left.
    engine::Label* label = engine::Label::createWithTTF(text, font, size, engine::Size(), alignment);
    if (!label) return nullptr;
    label->setTextColor(colour);
    label->setAnchorPoint(anchor);
    label->setPosition(position);
    parent->addChild(label);
    return label;
}

engine::MenuItemSprite* pictureButton(const char* file, engine::MenuItem::Callback callback) {
    engine::Sprite* normal = engine::Sprite::create(file);
    return normal ? pictureButton(normal->getSpriteFrame(), std::move(callback)) : nullptr;
}

engine::MenuItemSprite* pictureButton(engine::SpriteFrame* picture, engine::MenuItem::Callback callback) {
    engine::Sprite* normal = engine::Sprite::createWithSpriteFrame(picture);
    // The pressed face needs a sprite of its own because it is scaled and moved, while both
    // sprites share one frame.
    engine::Sprite* pressed = engine::Sprite::createWithSpriteFrame(picture);
    if (!normal || !pressed) return nullptr;
    const engine::Size size = pressed->getContentSize();
    pressed->setScale(1.05f);
    // For a 200 by 80 picture the pressed face measures 210 by 84, so it moves by (-5, -2) and
    // grows equally on all sides.
    pressed->setPosition(engine::Vec2(-size.width * 0.025f, -size.height * 0.025f));
    return engine::MenuItemSprite::create(normal, pressed, std::move(callback));
}

engine::Menu* menuAtOrigin(engine::MenuItem* item) {
    engine::Menu* menu = engine::Menu::create(item);
    menu->setPosition(engine::Vec2(0, 0));
    return menu;
}

namespace {

// Templated so that callers get back the concrete item type they passed in. `menuZ` orders the
// wrapping menu among the parent's children, not the item inside it.
template <typename Item>
Item* placeInOwnMenu(engine::Node* parent, Item* item, int tag, engine::Vec2 position, int menuZ = 0) {
    item->setTag(tag);
    item->setPosition(position);
    parent->addChild(menuAtOrigin(item), menuZ);
    return item;
}

}  // namespace

engine::MenuItemSprite* addPictureButton(engine::Node* parent, const char* file, int tag,
                                         engine::Vec2 position, engine::MenuItem::Callback callback,
                                         int menuZ) {
    engine::MenuItemSprite* button = pictureButton(file, std::move(callback));
    return button ? placeInOwnMenu(parent, button, tag, position, menuZ) : nullptr;
}

engine::MenuItem* addInvisibleButton(engine::Node* parent, engine::Size size, int tag, engine::Vec2 position,
                                     engine::MenuItem::Callback callback, int menuZ) {
    return placeInOwnMenu(parent, engine::MenuItem::create(size, std::move(callback)), tag, position, menuZ);
}

engine::MenuItemLabel* addTextButton(engine::Node* parent, const std::string& text, const char* font,
                                     float size, engine::Color4B colour, int tag, engine::Vec2 position,
                                     engine::Vec2 anchor, engine::MenuItem::Callback callback) {
    engine::Label* face = engine::Label::createWithTTF(text, font, size);
    if (!face) return nullptr;
    face->setTextColor(colour);
    engine::MenuItemLabel* item = engine::MenuItemLabel::create(face, std::move(callback));
    // The anchor goes on the item, not on the label, because the item is what placeInOwnMenu
    // positions.
    item->setAnchorPoint(anchor);
    return placeInOwnMenu(parent, item, tag, position);
}

engine::ScrollView* addListFromTop(engine::Node* parent, engine::Size viewSize, engine::Vec2 origin,
                                   engine::Node* container, float contentHeight,
                                   engine::ScrollViewDelegate* delegate, int z, int tag) {
    engine::ScrollView* view = engine::ScrollView::create(viewSize, container);
    view->setDirection(engine::ScrollView::Direction::Vertical);
    view->setBounceable(true);
    view->setContentSize(engine::Size(viewSize.width, contentHeight));
    // The offset lines up the top of the content with the top of the view: 2000 of content in an
    // 800 high view gives -1200, and 300 of content gives 500. The delegate is set afterwards, so
    // this first placement is not reported to it.
    view->setContentOffset(engine::Vec2(0, viewSize.height - contentHeight), false);
    view->setDelegate(delegate);
    view->setPosition(origin);
    parent->addChild(view, z, tag);
    return view;
}

engine::Menu* addPageOver(engine::Node* screen, engine::Node* page, int z, int tag,
                          engine::MenuItem::Callback callback) {
    const engine::Size visible = visibleSize();
    // The same node is both the normal and the pressed face, so a tap on the page does not change
    // its look.
    auto* swallower = engine::MenuItemSprite::create(page, page, std::move(callback));
    swallower->setTag(ScreenTag::TapSwallower);
    swallower->setPosition(engine::Vec2(visible.width / 2, visible.height / 2));
    engine::Menu* menu = menuAtOrigin(swallower);
    screen->addChild(menu, z, tag);
    return menu;
}

}  // namespace ulvet
