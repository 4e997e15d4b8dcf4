// A node that draws vector shapes: filled polygons with an optional border, filled and outlined
// rectangles, lines and dots, in its own coordinates. It keeps the list of what it drew, in order,
// for tests and for turning the drawing into pixels (`rasterize`).
#pragma once

#include <string>
#include <vector>

#include "engine/Color4F.h"
#include "engine/Image.h"
#include "engine/Node.h"

namespace engine {

struct DrawnShape {
    enum class Kind { Polygon, SolidRect, Rect, Line, Dot };
    Kind kind = Kind::Polygon;
    // Polygon: its corners in order; SolidRect and Rect: the four corners from the origin
    // counter-clockwise; Line: the two ends; Dot: the centre.
    std::vector<Vec2> points;
    Color4F fill;
    float borderWidth = 0;
    Color4F border;
    // Line: its width; Dot: its radius.
    float size = 0;
};

class DrawNode : public Node {
public:
    static DrawNode* create(float defaultLineWidth = 1);
    bool init() override { return init(1); }
    bool init(float defaultLineWidth);

    ENGINE_TYPE_NAME(DrawNode, Node);
    // "N shapes".
    std::string debugImage() const override;

    // A filled polygon; a border is drawn when borderWidth > 0. Fewer than 3 points draw nothing.
    void drawPolygon(const Vec2* points, int count, const Color4F& fill, float borderWidth,
                     const Color4F& borderColor);
    void drawPolygon(const std::vector<Vec2>& points, const Color4F& fill, float borderWidth,
                     const Color4F& borderColor);
    void drawPolygon(const Vec2* points, int count, const Color4B& fill, float borderWidth,
                     const Color4B& borderColor);
    void drawSolidPolygon(const Vec2* points, int count, const Color4F& color);
    // The rectangle between two opposite corners.
    void drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    void drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4B& color);
    void drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    void drawLine(const Vec2& from, const Vec2& to, const Color4F& color);
    void drawDot(const Vec2& centre, float radius, const Color4F& color);
    // Forgets everything drawn.
    void clear() { shapes_.clear(); }

    const std::vector<DrawnShape>& getShapes() const { return shapes_; }
    float getLineWidth() const { return lineWidth_; }
    void setLineWidth(float width) { lineWidth_ = width; }
    // The smallest rectangle holding every point drawn (dots with their radius), in the node's own
    // coordinates; empty when nothing is drawn.
    Rect getDrawnBounds() const;

    // Paints the filled shapes (polygons, solid rectangles, dots) of the node's area `area` into a
    // picture of `pixelsPerUnit` pixels a unit, over a transparent background, sampling each pixel
    // at its centre; row 0 is the top of the area (highest y). Borders and lines are left out.
    Image rasterize(const Rect& area, float pixelsPerUnit = 1) const;

    DrawNode() = default;

protected:
    ~DrawNode() override = default;

private:
    std::vector<DrawnShape> shapes_;
    float lineWidth_ = 1;
};

}  // namespace engine
