/*
 * Records shapes in shapes_ in the order they are drawn; the draw methods themselves paint
 * nothing. getDrawnBounds measures the recorded list, and rasterize paints it into a pixel image
 * on the CPU. Only the fills of polygons, solid rectangles and dots reach that image: lines,
 * outlined rectangles and polygon borders are recorded but not painted there.
 */
#include "engine/DrawNode.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// The corners go round the rectangle, so consecutive ones form its sides. The two given points may
// be any pair of opposite corners.
std::vector<Vec2> rectCorners(const Vec2& origin, const Vec2& destination) {
    return {origin, Vec2(destination.x, origin.y), destination, Vec2(origin.x, destination.y)};
}

// Even-odd rule, so a polygon may be given in either winding.
bool insidePolygon(const std::vector<Vec2>& corners, float x, float y) {
    bool inside = false;
    // j trails i by one and starts at the last corner, which brings in the closing edge. With no
    // corners the loop never runs, so the wrapped start value is not used.
    for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
        const Vec2& a = corners[i];
        const Vec2& b = corners[j];
        // Counts the edges crossed to the right of the point. In a square from (0,0) to (4,4), the
        // point (1,2) crosses only the side at x = 4, so it flips once and is inside. The first
        // test also skips horizontal edges, for which the division would be by zero.
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

// Puts the colour over a pixel whose channels are not multiplied by alpha, hence the division by
// outAlpha. Half-transparent red over opaque blue gives an outAlpha of 1 and the pixel 128, 0,
// 128, 255.
void blendOver(std::uint8_t* pixel, const Color4F& colour) {
    const float sourceAlpha = std::clamp(colour.a, 0.0f, 1.0f);
    const float targetAlpha = pixel[3] / 255.0f;
    const float outAlpha = sourceAlpha + targetAlpha * (1 - sourceAlpha);
    // Both layers are fully transparent: the pixel stays as it is, and the division below is
    // avoided.
    if (outAlpha <= 0) return;
    const float channels[3] = {colour.r, colour.g, colour.b};
    for (int c = 0; c < 3; ++c) {
        const float value = (std::clamp(channels[c], 0.0f, 1.0f) * sourceAlpha +
                             pixel[c] / 255.0f * targetAlpha * (1 - sourceAlpha)) /
                            outAlpha;
        pixel[c] = static_cast<std::uint8_t>(std::lround(value * 255));
    }
    pixel[3] = static_cast<std::uint8_t>(std::lround(outAlpha * 255));
}

}  // namespace

DrawNode* DrawNode::create(float defaultLineWidth) {
    return createNode<DrawNode>(defaultLineWidth);
}

bool DrawNode::init(float defaultLineWidth) {
    lineWidth_ = defaultLineWidth;
    return true;
}

std::string DrawNode::debugImage() const {
    return std::to_string(shapes_.size()) + " shapes";
}

void DrawNode::drawPolygon(const Vec2* points, int count, const Color4F& fill, float borderWidth,
                           const Color4F& borderColor) {
    // Fewer than three corners enclose no area, so nothing is recorded. This also covers an empty
    // vector, whose data() may be null.
    if (!points || count < 3) return;
    DrawnShape shape;
    shape.kind = DrawnShape::Kind::Polygon;
    // The points are copied, so the caller's array need not outlive the call.
    shape.points.assign(points, points + count);
    shape.fill = fill;
    shape.borderWidth = std::max(0.0f, borderWidth);
    shape.border = borderColor;
    shapes_.push_back(std::move(shape));
}

void DrawNode::drawPolygon(const std::vector<Vec2>& points, const Color4F& fill, float borderWidth,
                           const Color4F& borderColor) {
    drawPolygon(points.data(), static_cast<int>(points.size()), fill, borderWidth, borderColor);
}

void DrawNode::drawPolygon(const Vec2* points, int count, const Color4B& fill, float borderWidth,
                           const Color4B& borderColor) {
    drawPolygon(points, count, Color4F(fill), borderWidth, Color4F(borderColor));
}

void DrawNode::drawSolidPolygon(const Vec2* points, int count, const Color4F& color) {
    drawPolygon(points, count, color, 0, color);
}

void DrawNode::drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color) {
    DrawnShape shape;
    shape.kind = DrawnShape::Kind::SolidRect;
    shape.points = rectCorners(origin, destination);
    shape.fill = color;
    shape.border = color;
    shapes_.push_back(std::move(shape));
}

void DrawNode::drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4B& color) {
    drawSolidRect(origin, destination, Color4F(color));
}

void DrawNode::drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color) {
    DrawnShape shape;
    shape.kind = DrawnShape::Kind::Rect;
    shape.points = rectCorners(origin, destination);
    shape.fill = Color4F(0, 0, 0, 0);
    shape.borderWidth = lineWidth_;
    shape.border = color;
    shapes_.push_back(std::move(shape));
}

void DrawNode::drawLine(const Vec2& from, const Vec2& to, const Color4F& color) {
    DrawnShape shape;
    shape.kind = DrawnShape::Kind::Line;
    shape.points = {from, to};
    shape.fill = color;
    shape.border = color;
    // For a line, size holds the width; for a dot it holds the radius.
    shape.size = lineWidth_;
    shapes_.push_back(std::move(shape));
}

void DrawNode::drawDot(const Vec2& centre, float radius, const Color4F& color) {
    DrawnShape shape;
    shape.kind = DrawnShape::Kind::Dot;
    shape.points = {centre};
    shape.fill = color;
    shape.border = color;
    shape.size = std::max(0.0f, radius);
    shapes_.push_back(std::move(shape));
}

// A dot reaches out by its radius, so one of radius 2 at (5,5) gives a rectangle at (3,3)
// measuring 4 by 4. Line and border widths are not counted.
Rect DrawNode::getDrawnBounds() const {
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    float minX = kInfinity, minY = kInfinity, maxX = -kInfinity, maxY = -kInfinity;
    for (const DrawnShape& shape : shapes_) {
        const float reach = shape.kind == DrawnShape::Kind::Dot ? shape.size : 0;
        for (const Vec2& point : shape.points) {
            minX = std::min(minX, point.x - reach);
            minY = std::min(minY, point.y - reach);
            maxX = std::max(maxX, point.x + reach);
            maxY = std::max(maxY, point.y + reach);
        }
    }
    // Without any points the limits are still the inverted infinities, and subtracting them would
    // give an infinite size.
    if (minX > maxX) return Rect();
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

// The area is in the same units as the shapes, and row 0 of the image is its top edge, maxY. An
// unusable scale or size returns the image without pixels.
Image DrawNode::rasterize(const Rect& area, float pixelsPerUnit) const {
    Image image;
    // Written as a negation so that NaN is turned away too.
    if (!(pixelsPerUnit > 0)) return image;
    // Rounded up so a partly covered last pixel is kept: 2.5 units at 3 pixels per unit make 8
    // pixels.
    const double wide = std::ceil(static_cast<double>(area.size.width) * pixelsPerUnit);
    const double high = std::ceil(static_cast<double>(area.size.height) * pixelsPerUnit);
    // Checked while still double, because converting a value too large for int is undefined.
    if (!(wide >= 1 && high >= 1) || wide > kMaxImageSide || high > kMaxImageSide) return image;
    image.width = static_cast<int>(wide);
    image.height = static_cast<int>(high);
    // Four bytes a pixel, starting as transparent black.
    image.pixels.assign(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4,
                        0);

    // Pixel (px, py) samples the point at its centre; only pixels under a shape's bounds are tested.
    const auto sampleX = [&](int px) {
        return area.minX() + (static_cast<float>(px) + 0.5f) / pixelsPerUnit;
    };
    const auto sampleY = [&](int py) {
        // Rows count downwards while y grows upwards: with maxY 10 and 2 pixels per unit, row 0
        // samples y = 9.75.
        return area.maxY() - (static_cast<float>(py) + 0.5f) / pixelsPerUnit;
    };
    const auto column = [&](float x) {
        return static_cast<int>(std::floor((x - area.minX()) * pixelsPerUnit));
    };
    const auto row = [&](float y) { return static_cast<int>(std::floor((area.maxY() - y) * pixelsPerUnit)); };

    for (const DrawnShape& shape : shapes_) {
        const bool isDot = shape.kind == DrawnShape::Kind::Dot;
        if (!isDot && shape.kind != DrawnShape::Kind::Polygon && shape.kind != DrawnShape::Kind::SolidRect)
            continue;
        if (shape.points.empty()) continue;
        float minX = shape.points[0].x, maxX = minX, minY = shape.points[0].y, maxY = minY;
        for (const Vec2& p : shape.points) {
            minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
        }
        if (isDot) minX -= shape.size, maxX += shape.size, minY -= shape.size, maxY += shape.size;
        // The limits are clipped to the image, so a shape lying wholly outside gets a first index
        // beyond its last and is not painted.
        const int firstColumn = std::max(0, column(minX));
        const int lastColumn = std::min(image.width - 1, column(maxX));
        // The highest y gives the first row. The range may take in a row or column too many at its
        // edge, which the coverage test then rejects.
        const int firstRow = std::max(0, row(maxY));
        const int lastRow = std::min(image.height - 1, row(minY));
        for (int py = firstRow; py <= lastRow; ++py) {
            const float y = sampleY(py);
            for (int px = firstColumn; px <= lastColumn; ++px) {
                const float x = sampleX(px);
                const bool covered =
                    isDot ? std::hypot(x - shape.points[0].x, y - shape.points[0].y) <= shape.size
                          : insidePolygon(shape.points, x, y);
                if (!covered) continue;
                // Byte offset of the pixel: in an image 10 wide, row 2, column 3 starts at (20 +
                // 3) * 4 = 92.
                const std::size_t at = (static_cast<std::size_t>(py) * static_cast<std::size_t>(image.width) +
                                        static_cast<std::size_t>(px)) *
                                       4;
                // Blending in recording order puts later shapes over earlier ones.
                blendOver(&image.pixels[at], shape.fill);
            }
        }
    }
    return image;
}

}  // namespace engine
