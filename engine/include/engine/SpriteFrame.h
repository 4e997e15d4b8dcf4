// A named rectangle of a texture that a sprite can show: one picture of a sprite sheet, or a whole
// picture file. Rectangles are in texture pixels with y counted down from the top row.
#pragma once

#include <string>

#include "engine/Geometry.h"
#include "engine/Image.h"
#include "engine/Ref.h"

namespace engine {

class SpriteFrame : public Ref {
public:
    // `rect` must lie inside the texture; null otherwise or without a texture. A rotated frame is
    // stored a quarter turn clockwise: it covers rect.height x rect.width pixels of the texture.
    static SpriteFrame* create(Texture2D* texture, const Rect& rect, std::string name = {},
                               bool rotated = false);
    // A frame of a picture file (package-relative or absolute); null when it cannot be decoded.
    static SpriteFrame* create(const std::string& filename, const Rect& rect);

    Texture2D* getTexture() const { return texture_.get(); }
    const Rect& getRect() const { return rect_; }
    bool isRotated() const { return rotated_; }
    // The size the frame is shown at, in design units: the untrimmed size when the sheet gives one.
    Size getOriginalSize() const { return originalSize_; }
    void setOriginalSize(const Size& size) { originalSize_ = size; }
    // The frame's name in the cache, or the picture's path for a frame made from a file.
    const std::string& getName() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

private:
    SpriteFrame() = default;
    RefPtr<Texture2D> texture_;
    Rect rect_;
    Size originalSize_;
    bool rotated_ = false;
    std::string name_;
};

}  // namespace engine
