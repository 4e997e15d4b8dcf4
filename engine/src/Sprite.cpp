/*
 * Gives a node its picture in the form of a sprite frame. Whether the picture comes from a file, a
 * texture or the frame cache, it is first turned into a frame and then handed to showFrame, which
 * keeps it and sizes the node. A picture that cannot be found makes init fail on a new sprite and
 * leaves an existing one as it was.
 */
#include "engine/Sprite.h"

#include "engine/FileUtils.h"
#include "engine/SpriteFrameCache.h"

namespace engine {

// The frame spans the whole texture and is named after the file as given, not the resolved path,
// so debugImage returns the caller's name.
SpriteFrame* spriteFrameForFile(const std::string& filename) {
    const std::string path = FileUtils::instance().fullPathForFilename(filename);
    if (path.empty()) return nullptr;
    Texture2D* texture = TextureCache::instance().addImage(path);
    if (!texture) return nullptr;
    return SpriteFrame::create(texture, Rect(Vec2(), texture->getContentSize()), filename);
}

Sprite* Sprite::create() {
    return createNode<Sprite>();
}

Sprite* Sprite::create(const std::string& filename) {
    return createNode<Sprite>(filename);
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    if (!texture) return nullptr;
    return createWithSpriteFrame(
        SpriteFrame::create(texture, Rect(Vec2(), texture->getContentSize()), texture->getPath()));
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return createNode<Sprite>(frame);
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    return createWithSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName));
}

bool Sprite::init() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

bool Sprite::init(const std::string& filename) {
    return init(spriteFrameForFile(filename));
}

bool Sprite::init(SpriteFrame* frame) {
    // Failed lookups arrive here as null, so the callers need no check of their own.
    if (!frame) return false;
    init();
    showFrame(frame);
    return true;
}

std::string Sprite::debugImage() const {
    return frame_ ? frame_->getName() : std::string();
}

bool Sprite::setTexture(const std::string& filename) {
    SpriteFrame* frame = spriteFrameForFile(filename);
    if (!frame) return false;
    showFrame(frame);
    return true;
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (frame) showFrame(frame);
}

void Sprite::setSpriteFrame(const std::string& frameName) {
    setSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName));
}

// The frame must not be null. The size is the original one, which can differ from the rectangle in
// the texture. Scale9Sprite overrides this to keep a stretched size.
void Sprite::showFrame(SpriteFrame* frame) {
    frame_ = frame;
    setContentSize(frame->getOriginalSize());
}

}  // namespace engine
