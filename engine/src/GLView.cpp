/*
 * Keeps the frame size in pixels, the requested design resolution and the design size in effect,
 * and converts points between the first and the last. Both conversions read what recompute stored,
 * so a change to the frame, request or policy must be followed by it.
 */
#include "engine/GLView.h"

namespace engine {

namespace {
GLContextAttrs contextAttrs;
}

GLView* GLView::create(const std::string& title) {
    return createWithFrameSize(title, kDefaultFrameSize);
}

GLView* GLView::createWithFrameSize(const std::string& title, Size frameSize) {
    auto* view = new GLView();
    view->title_ = title;
    view->frameSize_ = frameSize;
    view->recompute();
    view->autorelease();
    return view;
}

void GLView::setGLContextAttrs(const GLContextAttrs& attrs) {
    contextAttrs = attrs;
}
GLContextAttrs GLView::getGLContextAttrs() {
    return contextAttrs;
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    requestedDesign_ = Size(width, height);
    policy_ = policy;
    recompute();
}

void GLView::recompute() {
    // Starts from the request each time, so repeated calls never build on an already adjusted
    // height. Under FixedWidth, a 960x640 request on a 1080x1920 frame gives 960 * 1920 / 1080,
    // about 1707 high.
    designSize_ = requestedDesign_;
    if (policy_ == ResolutionPolicy::FixedWidth && frameSize_.width > 0) {
        designSize_.height = requestedDesign_.width * frameSize_.height / frameSize_.width;
    }
    visibleSize_ = designSize_;
}

Vec2 GLView::screenToDesign(Vec2 pixel) const {
    // An empty frame side scales by 1 instead of dividing by zero.
    const float sx = frameSize_.width > 0 ? designSize_.width / frameSize_.width : 1;
    const float sy = frameSize_.height > 0 ? designSize_.height / frameSize_.height : 1;
    // Screens count pixels from the top; design units grow upwards.
    return {pixel.x * sx, designSize_.height - pixel.y * sy};
}

Vec2 GLView::designToScreen(Vec2 design) const {
    const float sx = designSize_.width > 0 ? frameSize_.width / designSize_.width : 1;
    const float sy = designSize_.height > 0 ? frameSize_.height / designSize_.height : 1;
    return {design.x * sx, (designSize_.height - design.y) * sy};
}

}  // namespace engine
