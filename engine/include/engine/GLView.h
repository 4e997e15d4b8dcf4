// The view: the screen in pixels and the design resolution the app lays itself out in. With the
// fixed-width policy the design width always spans the screen and the visible design height
// follows the screen's aspect ratio (720 wide on a 1080 x 2400 screen gives 720 x 1600).
#pragma once

#include <string>

#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace engine {

enum class ResolutionPolicy { FixedWidth, ExactFit };

struct GLContextAttrs {
    int redBits = 8, greenBits = 8, blueBits = 8, alphaBits = 8;
    int depthBits = 24, stencilBits = 8;
    int multisamplingCount = 0;
};

class GLView : public Ref {
public:
    static constexpr Size kDefaultFrameSize{1080, 2340};

    // A window view; headless here, so it only keeps its title and frame size.
    static GLView* create(const std::string& title);
    static GLView* createWithFrameSize(const std::string& title, Size frameSize);

    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static GLContextAttrs getGLContextAttrs();

    const std::string& getTitle() const { return title_; }
    Size getFrameSize() const { return frameSize_; }
    void setFrameSize(Size size) {
        frameSize_ = size;
        recompute();
    }

    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    Size getDesignResolutionSize() const { return designSize_; }
    Size getVisibleSize() const { return visibleSize_; }
    // Design units per screen pixel is width / frame width.
    Vec2 screenToDesign(Vec2 pixel) const;
    Vec2 designToScreen(Vec2 design) const;

private:
    void recompute();

    std::string title_;
    Size frameSize_ = kDefaultFrameSize;
    Size requestedDesign_ = kDefaultFrameSize;
    ResolutionPolicy policy_ = ResolutionPolicy::ExactFit;
    Size designSize_ = kDefaultFrameSize;
    Size visibleSize_ = kDefaultFrameSize;
};

}  // namespace engine
