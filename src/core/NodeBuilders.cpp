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

engine::MenuItemSprite* addPictureButton(engine::Node* parent, const char* file, engine::Vec2 position,
                                         int tag, engine::MenuItem::Callback callback) {
    engine::MenuItemSprite* button = pictureButton(file, std::move(callback));
    if (!button) return nullptr;
    button->setTag(tag);
    button->setPosition(position);
    engine::Menu* menu = engine::Menu::create(button);
    menu->setPosition(engine::Vec2(0, 0));
    parent->addChild(menu);
    return button;
}

}  // namespace ulvet
