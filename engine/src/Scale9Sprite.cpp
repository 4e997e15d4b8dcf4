/*
 * A sprite that holds on to a size set by its caller when the picture changes, and carries the
 * inner rectangle of a nine-part picture. A size set from outside marks the sprite as stretched,
 * and showFrame puts that size back after the base class has applied the picture's own.
 */
#include "engine/Scale9Sprite.h"

#include "engine/SpriteFrameCache.h"

namespace engine {

Scale9Sprite* Scale9Sprite::create() {
    return createNode<Scale9Sprite>();
}

Scale9Sprite* Scale9Sprite::create(const std::string& filename) {
    return createNode<Scale9Sprite>(filename);
}

Scale9Sprite* Scale9Sprite::create(const std::string& filename, const Rect& capInsets) {
    return createNode<Scale9Sprite>(filename, capInsets);
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    return frame ? createNode<Scale9Sprite>(frame) : nullptr;
}

bool Scale9Sprite::init(const std::string& filename, const Rect& capInsets) {
    if (!Sprite::init(filename)) return false;
    capInsets_ = capInsets;
    return true;
}

void Scale9Sprite::setContentSize(const Size& size) {
    if (!showingFrame_) stretched_ = true;
    Sprite::setContentSize(size);
}

// While showingFrame_ is set, setContentSize knows the size comes from the picture and does not
// count it as stretching.
void Scale9Sprite::showFrame(SpriteFrame* frame) {
    const Size kept = getContentSize();
    showingFrame_ = true;
    Sprite::showFrame(frame);
    showingFrame_ = false;
    if (stretched_) Sprite::setContentSize(kept);
}

// Without insets of positive size this is the middle third: a 90 by 60 picture gives (30, 20, 30,
// 20).
Rect Scale9Sprite::getCapInsets() const {
    if (capInsets_.size.width > 0 && capInsets_.size.height > 0) return capInsets_;
    const Size picture = getSpriteFrame() ? getSpriteFrame()->getOriginalSize() : Size();
    return Rect(picture.width / 3, picture.height / 3, picture.width / 3, picture.height / 3);
}

}  // namespace engine
