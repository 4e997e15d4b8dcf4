#include "core/NodeBuilders.h"

#include <utility>

#include "engine/Menu.h"
#include "engine/Sprite.h"

namespace ulvet {

engine::Sprite* addPicture(engine::Node* parent, const char* file, engine::Vec2 position) {
    engine::Sprite* sprite = engine::Sprite::create(file);
    if (!sprite) return nullptr;
    sprite->setPosition(position);
    parent->addChild(sprite);
    return sprite;
}

engine::Label* addText(engine::Node* parent, const std::string& text, const char* font, float size,
                       engine::Color4B colour, engine::Vec2 position, engine::Vec2 anchor,
                       engine::TextHAlignment alignment) {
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
    engine::Sprite* pressed = engine::Sprite::create(file);
    if (!normal || !pressed) return nullptr;
    const engine::Size size = pressed->getContentSize();
    pressed->setScale(1.05f);
    pressed->setPosition(engine::Vec2(-size.width * 0.025f, -size.height * 0.025f));
    return engine::MenuItemSprite::create(normal, pressed, std::move(callback));
}

namespace {

void addInMenu(engine::Node* parent, engine::MenuItem* item, engine::Vec2 position) {
    item->setPosition(position);
    engine::Menu* menu = engine::Menu::create(item);
    menu->setPosition(engine::Vec2(0, 0));
    parent->addChild(menu);
}

}  // namespace

engine::MenuItemSprite* addPictureButton(engine::Node* parent, const char* file, engine::Vec2 position,
                                         engine::MenuItem::Callback callback) {
    engine::MenuItemSprite* button = pictureButton(file, std::move(callback));
    if (button) addInMenu(parent, button, position);
    return button;
}

engine::MenuItem* addHitArea(engine::Node* parent, engine::Size size, engine::Vec2 position,
                             engine::MenuItem::Callback callback) {
    engine::MenuItem* area = engine::MenuItem::create(size, std::move(callback));
    addInMenu(parent, area, position);
    return area;
}

}  // namespace ulvet
