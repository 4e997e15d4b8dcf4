// A picture on screen: a PNG of the app package, a PNG at an absolute path (downloaded icons) or a
// named frame of the sprite-frame cache. Creation fails (null) when the file is missing or is not a
// decodable PNG, or the frame is unknown. The content size is the picture's; the anchor is the centre.
#pragma once

#include <string>

#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/SpriteFrame.h"

namespace engine {

class Sprite : public Node {
public:
    // A sprite with no picture yet (an animation gives it frames).
    static Sprite* create();
    // `filename` is package-relative (resolved through the search paths) or absolute.
    static Sprite* create(const std::string& filename);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithSpriteFrameName(const std::string& frameName);

    bool init() override;
    bool init(const std::string& filename);
    bool init(SpriteFrame* frame);

    ENGINE_TYPE_NAME(Sprite, Node);
    // The file as the caller named it, or the frame's name.
    std::string debugImage() const override;

    // Shows another picture file; the content size becomes its size. False (picture unchanged)
    // when the file cannot be decoded.
    bool setTexture(const std::string& filename);
    Texture2D* getTexture() const { return frame_ ? frame_->getTexture() : nullptr; }

    // Shows a frame; the content size becomes the frame's size. Null is ignored.
    void setSpriteFrame(SpriteFrame* frame);
    // A frame of the cache by name; an unknown name changes nothing.
    void setSpriteFrame(const std::string& frameName);
    // The name animations use for the same thing.
    void setDisplayFrame(SpriteFrame* frame) { setSpriteFrame(frame); }
    SpriteFrame* getSpriteFrame() const { return frame_.get(); }
    bool isFrameDisplayed(const SpriteFrame* frame) const { return frame_.get() == frame; }
    // The shown rectangle of the texture, in texture pixels (empty without a picture).
    Rect getTextureRect() const { return frame_ ? frame_->getRect() : Rect(); }

    // Mirrors the picture when drawn; sizes and hit areas stay the same.
    void setFlippedX(bool flipped) { flippedX_ = flipped; }
    void setFlippedY(bool flipped) { flippedY_ = flipped; }
    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }

    Sprite() = default;

protected:
    ~Sprite() override = default;
    // Sets the frame and, unless the caller keeps its own size, the content size.
    virtual void showFrame(SpriteFrame* frame);

private:
    RefPtr<SpriteFrame> frame_;
    bool flippedX_ = false;
    bool flippedY_ = false;
};

// A frame covering a whole picture file, named by the file as given; null when it cannot be decoded.
SpriteFrame* spriteFrameForFile(const std::string& filename);

}  // namespace engine
