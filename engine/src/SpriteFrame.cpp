/*
 * Makes named frames out of rectangles of a texture and refuses a rectangle that is empty or
 * reaches outside it; the version taking a file name loads the texture and then goes through the
 * same check.
 */
#include "engine/SpriteFrame.h"

#include "engine/FileUtils.h"

namespace engine {

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect, std::string name, bool rotated) {
    if (!texture) return nullptr;
    // A rotated frame lies on its side in the texture: a rect of 30 by 50 covers 50 across and 30
    // down.
    const float coveredWidth = rotated ? rect.size.height : rect.size.width;
    const float coveredHeight = rotated ? rect.size.width : rect.size.height;
    // A rectangle may touch the texture's edge. A NaN fails these comparisons and is refused as
    // well.
    const bool inside = rect.origin.x >= 0 && rect.origin.y >= 0 && rect.size.width > 0 &&
                        rect.size.height > 0 &&
                        rect.origin.x + coveredWidth <= static_cast<float>(texture->getPixelsWide()) &&
                        rect.origin.y + coveredHeight <= static_cast<float>(texture->getPixelsHigh());
    if (!inside) return nullptr;
    auto* frame = new SpriteFrame();
    frame->texture_ = texture;
    frame->rect_ = rect;
    frame->originalSize_ = rect.size;
    frame->rotated_ = rotated;
    frame->name_ = std::move(name);
    frame->autorelease();
    return frame;
}

SpriteFrame* SpriteFrame::create(const std::string& filename, const Rect& rect) {
    const std::string path = FileUtils::instance().fullPathForFilename(filename);
    if (path.empty()) return nullptr;
    return create(TextureCache::instance().addImage(path), rect, filename);
}

}  // namespace engine
