/*
 * Checks drawn QR images and rounded masks by their geometry, reading the shapes a DrawNode has
 * recorded instead of pixels. The QR tests pass the fixture's layer to QRGenerator or QRGenerator2
 * and then fetch the node that was added to it, the first call's at index 0. Such a node holds one
 * leading shape followed by one for each module, and is flipped vertically so that row 0 ends up
 * on top. The remaining tests cover the Bezier helper, which fills part of a point vector, and the
 * mask, whose outline has the same start-without-end pattern at each corner.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "CoreTest.h"
#include "engine/ClippingNode.h"
#include "engine/DrawNode.h"

namespace coretest {
namespace {

class QrImage : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        layer = engine::Layer::create();
        runTestScreen()->addChild(layer);
    }
    // Null if the layer has no such child or the child is no DrawNode, so callers assert on the
    // result before they use it.
    engine::DrawNode* drawing(std::size_t i = 0) const {
        if (layer->getChildrenCount() <= i) return nullptr;
        return dynamic_cast<engine::DrawNode*>(layer->getChildren()[i]);
    }
    // Whether module (x, y) of an n x n symbol is drawn dark.
    static bool dark(const engine::DrawNode& node, int n, int x, int y) {
        // Modules are stored column by column after the leading shape. With n = 21, module (3, 3)
        // is shape 1 + 3 * 21 + 3 = 67. at() throws if the symbol is smaller than the caller
        // thinks.
        return node.getShapes().at(static_cast<std::size_t>(1 + x * n + y)).fill.r < 0.5f;
    }

    engine::Layer* layer = nullptr;
};

// Fits version 1 (21 x 21 modules) at level L.
constexpr const char* kShortText = "HELLO WORLD";

TEST_F(QrImage, VersionOneWithTwelvePointModules) {
    shared().QRGenerator(layer, kShortText, engine::Vec2(999, 900), 12, 0, 0);
    engine::DrawNode* node = drawing();
    ASSERT_NE(node, nullptr);
    const int n = 21;
    ASSERT_EQ(node->getShapes().size(), static_cast<std::size_t>(1 + n * n));
    // 21 modules plus a margin of one on each side make 23, and 23 * 12 = 276.
    EXPECT_EQ(node->getDrawnBounds(), engine::Rect(0, 0, 276, 276));
    EXPECT_EQ(node->getPosition(), engine::Vec2(26, 895));
    // The shapes are laid out with y growing by row, so the negative scale turns that into
    // downward on the screen.
    EXPECT_FLOAT_EQ(node->getScaleY(), -1);
    for (const engine::DrawnShape& shape : node->getShapes()) {
        EXPECT_EQ(shape.points.size(), 6u);
        EXPECT_EQ(shape.borderWidth, 0);
    }

    // The image hangs below pos.y - 5, row 0 on top.
    const engine::Vec2 topLeft = node->convertToWorldSpace(engine::Vec2(0, 0));
    const engine::Vec2 bottomRight = node->convertToWorldSpace(engine::Vec2(276, 276));
    EXPECT_EQ(topLeft, engine::Vec2(26, 895));
    EXPECT_EQ(bottomRight, engine::Vec2(302, 895 - 276));

    // Finder patterns at the top left, top right and bottom left; a light ring inside each.
    for (int i = 0; i < 7; ++i) {
        EXPECT_TRUE(dark(*node, n, i, 0));
        EXPECT_TRUE(dark(*node, n, 0, i));
        EXPECT_TRUE(dark(*node, n, n - 7 + i, 0));
        EXPECT_TRUE(dark(*node, n, 0, n - 7 + i));
    }
    EXPECT_FALSE(dark(*node, n, 1, 1));
    // The dark centre of the finder pattern, inside the light ring just checked at (1, 1).
    EXPECT_TRUE(dark(*node, n, 3, 3));
    EXPECT_FALSE(dark(*node, n, n - 2, 1));
    EXPECT_FALSE(dark(*node, n, 7, 7));  // the separator
    EXPECT_FALSE(dark(*node, n, n - 1, n - 1 - 7) && dark(*node, n, n - 1, n - 1) &&
                 dark(*node, n, n - 7, n - 1) && dark(*node, n, n - 1, n - 7));  // no fourth finder
}

TEST_F(QrImage, ModuleSizeAndCentringWidthPlaceTheImage) {
    shared().QRGenerator(layer, kShortText, engine::Vec2(0, 500), 8, 0, 0);
    const engine::DrawNode* first = drawing(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getDrawnBounds(), engine::Rect(0, 0, 184, 184));
    // A smaller image starts further right: against 12-point modules the x rises from 26 to 70,
    // which is 11 for each of the 4 points less. QRGenerator2 centres on a narrower width, so at
    // 12 points it starts 38 further left, at -12.
    EXPECT_EQ(first->getPosition(), engine::Vec2(70, 495));

    shared().QRGenerator2(layer, kShortText, engine::Vec2(0, 500), 12, 0);
    const engine::DrawNode* second = drawing(1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->getPosition(), engine::Vec2(-12, 495));
}

TEST_F(QrImage, TheXOfThePositionIsNotUsed) {
    shared().QRGenerator(layer, kShortText, engine::Vec2(0, 500), 12, 0, 0);
    // Besides x, the last two arguments differ from the first call as well; neither may change the
    // place or the colours.
    shared().QRGenerator(layer, kShortText, engine::Vec2(400, 500), 12, 7, 9);
    const engine::DrawNode* first = drawing(0);
    const engine::DrawNode* second = drawing(1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->getPosition(), second->getPosition());
    ASSERT_EQ(first->getShapes().size(), second->getShapes().size());
    for (std::size_t i = 0; i < first->getShapes().size(); ++i) {
        EXPECT_EQ(first->getShapes()[i].fill, second->getShapes()[i].fill);
    }
}

TEST_F(QrImage, TextsThatCannotBeEncodedDrawNothing) {
    // Empty, null and overlong texts must not leave even an empty node behind. That also makes the
    // wallet image below the layer's first child, which drawing() relies on.
    shared().QRGenerator(layer, "", engine::Vec2(0, 500), 12, 0, 0);
    shared().QRGenerator(layer, nullptr, engine::Vec2(0, 500), 12, 0, 0);
    const std::string tooLong(3000, 'x');  // more than version 40 holds at level L in bytes
    shared().QRGenerator(layer, tooLong.c_str(), engine::Vec2(0, 500), 12, 0, 0);
    EXPECT_EQ(layer->getChildrenCount(), 0u);

    // The wallet text the receive screens show.
    shared().QRGenerator(layer, "0x52908400098527886E0F7030069857D2E4169EE7/821012345678/BTC/Quor",
                         engine::Vec2(0, 500), 8, 0, 0);
    const engine::DrawNode* wallet = drawing();
    ASSERT_NE(wallet, nullptr);
    // Works back from the drawn width to the symbol size: width over module size, less the two
    // margin modules.
    const std::size_t n = static_cast<std::size_t>((wallet->getDrawnBounds().size.width / 8) - 2);
    EXPECT_EQ(wallet->getShapes().size(), 1 + n * n);
    // QR symbols measure 17 + 4 * version modules a side, 21 for version 1, so the remainder shows
    // that a whole symbol was drawn.
    EXPECT_EQ((n - 17) % 4, 0u);
}

TEST_F(QrImage, BezierWritesItsSegmentsWithoutTheEndPoint) {
    std::vector<engine::Vec2> verts(6, engine::Vec2(-1, -1));
    // The first argument is the index to start at and the last the number of segments. Four
    // segments from index 1 fill indices 1 to 4 and leave 0 and 5 as they were. At t = 0.25, x is
    // 3 * 0.75 * 0.0625 * 4 + 0.015625 * 4 = 0.625.
    shared().appendCubicBezier(1, verts, {0, 0}, {0, 4}, {4, 4}, {4, 0}, 4);
    EXPECT_EQ(verts[0], engine::Vec2(-1, -1));
    EXPECT_EQ(verts[1], engine::Vec2(0, 0));
    EXPECT_FLOAT_EQ(verts[3].x, 2);  // t = 0.5: the middle of the symmetric curve
    EXPECT_FLOAT_EQ(verts[3].y, 3);
    EXPECT_FLOAT_EQ(verts[2].x, 0.625f);        // t = 0.25
    EXPECT_EQ(verts[5], engine::Vec2(-1, -1));  // t = 1 is not written

    // Zero segments write nothing, not even the start point.
    shared().appendCubicBezier(0, verts, {9, 9}, {9, 9}, {9, 9}, {9, 9}, 0);
    EXPECT_EQ(verts[0], engine::Vec2(-1, -1));

    // Too short for its points: the vector grows instead of being written past its end.
    shared().appendCubicBezier(4, verts, {9, 9}, {9, 9}, {9, 9}, {9, 9}, 4);
    // Start 4 plus 4 points needs 8 places. The points already written below the start must
    // survive the growth, as index 3 does.
    ASSERT_EQ(verts.size(), 8u);
    EXPECT_EQ(verts[3], engine::Vec2(2, 3));
    EXPECT_EQ(verts[7], engine::Vec2(9, 9));
}

TEST_F(QrImage, RoundedMaskOutlinesTheRectangle) {
    // The mask has no parent here, so the reference is what keeps it alive during the test.
    engine::RefPtr<engine::ClippingNode> mask(
        shared().createRoundedRectMaskNode(engine::Size(200, 100), 20, 0, 4));
    ASSERT_TRUE(mask);
    auto* stencil = dynamic_cast<engine::DrawNode*>(mask->getStencil());
    ASSERT_NE(stencil, nullptr);
    ASSERT_EQ(stencil->getShapes().size(), 1u);
    const std::vector<engine::Vec2>& outline = stencil->getShapes()[0].points;
    // Four corners of 4 points each plus one that closes the outline on its start. Index 4
    // therefore begins the second corner, at x = 200 - 20 = 180.
    ASSERT_EQ(outline.size(), 17u);
    EXPECT_EQ(outline.front(), engine::Vec2(0, 20));
    EXPECT_EQ(outline.back(), engine::Vec2(0, 20));
    EXPECT_EQ(outline[4], engine::Vec2(180, 0));
    EXPECT_EQ(stencil->getDrawnBounds(), engine::Rect(0, 0, 200, 100));

    engine::RefPtr<engine::ClippingNode> square(
        shared().createRoundedRectMaskNode(engine::Size(50, 30), 0, 0, 3));
    auto* plain = dynamic_cast<engine::DrawNode*>(square->getStencil());
    ASSERT_NE(plain, nullptr);
    // With a radius of 0 each corner's curve shrinks to a point, but its points are still computed
    // in floats, so they are compared with a small tolerance.
    const auto near = [](float a, float b) { return std::abs(a - b) < 1e-3f; };
    for (const engine::Vec2& p : plain->getShapes()[0].points) {
        EXPECT_TRUE((near(p.x, 0) || near(p.x, 50)) && (near(p.y, 0) || near(p.y, 30))) << p.x << "," << p.y;
    }

    // Fewer than one point per corner counts as one.
    for (int n : {0, -3}) {
        engine::RefPtr<engine::ClippingNode> coarse(
            shared().createRoundedRectMaskNode(engine::Size(50, 30), 5, 0, n));
        ASSERT_TRUE(coarse);
        auto* outline4 = dynamic_cast<engine::DrawNode*>(coarse->getStencil());
        ASSERT_NE(outline4, nullptr);
        // One point per corner leaves just the start of each curve, so the corners are cut
        // straight: 50 - 5 = 45 on the first edge, 30 - 5 = 25 on the next.
        EXPECT_EQ(outline4->getShapes()[0].points,
                  (std::vector<engine::Vec2>{{0, 5}, {45, 0}, {50, 25}, {5, 30}, {0, 5}}));
    }
}

}  // namespace
}  // namespace coretest
