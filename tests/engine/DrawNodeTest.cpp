/*
 * Exercises a DrawNode from recording to pixels: draw calls append shapes to a list, and the
 * bounds and the rasterizer are then checked against what was drawn. Where pixels are compared,
 * the order of the draw calls matters, because later shapes are painted over earlier ones. The
 * last case uses a DrawNode as the stencil of a ClippingNode and follows whether that stencil runs
 * as the clipping node enters and leaves the scene.
 */
#include <gtest/gtest.h>

#include "VisualScene.h"
#include "engine/Action.h"
#include "engine/ClippingNode.h"
#include "engine/DrawNode.h"

using engine::ClippingNode;
using engine::Color4B;
using engine::Color4F;
using engine::DrawNode;
using engine::DrawnShape;
using engine::Rect;
using engine::Vec2;

namespace {

class DrawNodeTest : public enginetest::VisualScene {
protected:
    // A filled square as six corners (its two triangles), the way the QR image draws its modules.
    static void square(DrawNode* node, float x, float y, float side, const Color4F& colour) {
        // The lower left and upper right corners come twice, as both triangles share that
        // diagonal. A square at (1, 1) with side 3 gives (1,1) (4,1) (4,4) and (1,1) (4,4) (1,4).
        const Vec2 corners[6] = {{x, y}, {x + side, y},        {x + side, y + side},
                                 {x, y}, {x + side, y + side}, {x, y + side}};
        // A border width of 0 keeps the square to its exact side, so neighbouring squares meet at
        // an edge without overlapping.
        node->drawPolygon(corners, 6, colour, 0, colour);
    }
};

TEST_F(DrawNodeTest, RecordsEveryShapeInOrder) {
    DrawNode* node = DrawNode::create();
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->typeName(), "DrawNode");
    const Vec2 triangle[3] = {{0, 0}, {10, 0}, {5, 8}};
    node->drawPolygon(triangle, 3, Color4F(1, 0, 0, 1), 2, Color4F(0, 0, 1, 0.5f));
    node->drawSolidRect(Vec2(20, 30), Vec2(40, 35), Color4B{0, 0, 0, 255});
    // Two corners make no polygon and a null corner list has nothing to read, so neither call may
    // add a shape.
    node->drawPolygon(triangle, 2, Color4F::black(), 0, Color4F::black());
    node->drawPolygon(nullptr, 3, Color4F::black(), 0, Color4F::black());

    const auto& shapes = node->getShapes();
    ASSERT_EQ(shapes.size(), 2u) << "a polygon needs three corners";
    EXPECT_EQ(shapes[0].kind, DrawnShape::Kind::Polygon);
    EXPECT_EQ(shapes[0].points, (std::vector<Vec2>{{0, 0}, {10, 0}, {5, 8}}));
    EXPECT_EQ(shapes[0].fill, Color4F(1, 0, 0, 1));
    EXPECT_EQ(shapes[0].borderWidth, 2);
    EXPECT_EQ(shapes[0].border, Color4F(0, 0, 1, 0.5f));
    EXPECT_EQ(shapes[1].kind, DrawnShape::Kind::SolidRect);
    // The two opposite corners are expanded to four, going round from the lower left.
    EXPECT_EQ(shapes[1].points, (std::vector<Vec2>{{20, 30}, {40, 30}, {40, 35}, {20, 35}}));
    EXPECT_EQ(shapes[1].fill.toColor4B(), (Color4B{0, 0, 0, 255}));
    // The triangle spans x 0 to 10 and y 0 to 8, the rectangle x 20 to 40 and y 30 to 35, so the
    // union is 40 by 35. The border width of 2 does not widen it.
    EXPECT_EQ(node->getDrawnBounds(), Rect(0, 0, 40, 35));
    EXPECT_EQ(node->debugImage(), "2 shapes");

    node->clear();
    EXPECT_TRUE(node->getShapes().empty());
    EXPECT_EQ(node->getDrawnBounds(), Rect());
}

TEST_F(DrawNodeTest, RasterizedSquaresLandOnTheirPixels) {
    // A 2 x 2 board of 3-unit squares over a white background with a 1-unit margin, like a QR image.
    DrawNode* board = DrawNode::create();
    // The background has to be drawn first, or it would cover the squares.
    board->drawSolidRect(Vec2(0, 0), Vec2(8, 8), Color4F::white());
    square(board, 1, 1, 3, Color4F::black());
    square(board, 4, 1, 3, Color4F::white());
    square(board, 1, 4, 3, Color4F::white());
    square(board, 4, 4, 3, Color4F(0, 0, 0, 0.5f));

    // At 2 pixels a unit, 8 units become 16 pixels. Column c starts at x = c / 2 and row r starts
    // at y = 8 - r / 2 and runs down. Pixel (3, 13) therefore covers x 1.5 to 2 and y 1 to 1.5,
    // just inside the lower left square.
    const engine::Image image = board->rasterize(Rect(0, 0, 8, 8), 2);
    ASSERT_EQ(image.width, 16);
    ASSERT_EQ(image.height, 16);
    const Color4B white{255, 255, 255, 255};
    const Color4B black{0, 0, 0, 255};
    // Row 0 is the top (y = 8): the margin, then the upper squares, then the lower ones.
    EXPECT_EQ(image.pixelAt(0, 0), white);
    EXPECT_EQ(image.pixelAt(15, 15), white);
    EXPECT_EQ(image.pixelAt(2, 14), white) << "bottom margin";
    EXPECT_EQ(image.pixelAt(3, 13), black) << "lower left square";
    EXPECT_EQ(image.pixelAt(7, 9), black);
    EXPECT_EQ(image.pixelAt(8, 9), white) << "lower right square";
    EXPECT_EQ(image.pixelAt(2, 5), white) << "upper left square";
    // Blending gives 255 * (1 - 0.5) = 127.5, which is rounded up to 128.
    EXPECT_EQ(image.pixelAt(10, 5), (Color4B{128, 128, 128, 255})) << "half black over white";

    // Only the asked area is painted; outside it is transparent.
    const engine::Image corner = board->rasterize(Rect(-2, -2, 4, 4), 1);
    const Color4B none{0, 0, 0, 0};
    // The area starts at (-2, -2), so column c covers x from c - 2 and row 0 covers y 1 to 2.
    // Pixel (2, 2) lies at y -1 to 0, below the board; (2, 1) is in the margin and (3, 0) in the
    // black square.
    EXPECT_EQ(corner.pixelAt(0, 0), none);
    EXPECT_EQ(corner.pixelAt(2, 2), none);
    EXPECT_EQ(corner.pixelAt(2, 1), white);
    EXPECT_EQ(corner.pixelAt(3, 1), white);
    EXPECT_EQ(corner.pixelAt(3, 0), black);
    EXPECT_TRUE(board->rasterize(Rect(0, 0, 8, 8), 0).pixels.empty());
}

TEST_F(DrawNodeTest, AFlippedDrawingHangsBelowItsPosition) {
    DrawNode* image = DrawNode::create();
    image->drawSolidRect(Vec2(0, 0), Vec2(100, 100), Color4F::white());
    image->setPosition(50, 700);
    image->setScaleY(-1);
    scene->addChild(image);
    const Rect bounds = image->getDrawnBounds();
    // The flip turns about the node's position: local y 100 lands at 700 - 100 = 600, while x
    // still grows to 50 + 100 = 150.
    EXPECT_EQ(image->convertToWorldSpace(Vec2(bounds.minX(), bounds.minY())), Vec2(50, 700));
    EXPECT_EQ(image->convertToWorldSpace(Vec2(bounds.maxX(), bounds.maxY())), Vec2(150, 600));
}

TEST_F(DrawNodeTest, ClippingNodeKeepsItsStencilRunningAlongside) {
    DrawNode* mask = DrawNode::create();
    // This reference keeps the mask alive for the checks made after another stencil has taken its
    // place.
    const engine::RefPtr<DrawNode> keepMask(mask);
    const Vec2 outline[4] = {{0, 0}, {100, 0}, {100, 50}, {0, 50}};
    mask->drawPolygon(outline, 4, Color4F::white(), 0, Color4F::white());
    ClippingNode* clip = ClippingNode::create(mask);
    ASSERT_NE(clip, nullptr);
    const engine::RefPtr<ClippingNode> keep(clip);
    EXPECT_EQ(clip->getStencil(), mask);
    EXPECT_EQ(clip->typeName(), "ClippingNode");
    EXPECT_EQ(mask->getParent(), nullptr) << "the stencil is not a child";
    clip->setInverted(true);
    clip->setAlphaThreshold(0.05f);
    EXPECT_TRUE(clip->isInverted());
    EXPECT_FLOAT_EQ(clip->getAlphaThreshold(), 0.05f);

    int stencilTicks = 0;
    // An interval of 0 ticks once a frame, so the count equals the number of frames in which the
    // stencil ran.
    mask->schedule([&](float) { ++stencilTicks; }, 0, "tick");
    frames(3);
    EXPECT_EQ(stencilTicks, 0) << "not running before the clipping node is in the scene";
    scene->addChild(clip);
    EXPECT_TRUE(mask->isRunning());
    frames(3);
    EXPECT_EQ(stencilTicks, 3);

    DrawNode* other = DrawNode::create();
    // Swapping while the clipping node runs must stop the old stencil and start the new one at
    // once, with no frame in between.
    clip->setStencil(other);
    EXPECT_FALSE(mask->isRunning());
    EXPECT_TRUE(other->isRunning());
    frames(3);
    EXPECT_EQ(stencilTicks, 3) << "a replaced stencil stops";

    clip->removeFromParent();
    // Though not a child, the stencil has to stop together with its clipping node, or its timers
    // would go on outside the scene.
    EXPECT_FALSE(other->isRunning());
    EXPECT_EQ(ClippingNode::create()->getStencil(), nullptr);
}

}  // namespace
