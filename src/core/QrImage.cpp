// The wallet QR image drawn with vector squares, and the rounded-rectangle stencil for content cut
// to that shape. The QR modules come from libqrencode (level L, version and mask chosen by it).
#include <qrencode.h>

#include <memory>
#include <vector>

#include "core/QV_Header.h"
#include "engine/ClippingNode.h"
#include "engine/DrawNode.h"

namespace {

// Curve control points sit this fraction of the radius in from a corner.
constexpr float kCornerInset = 0.44777155f;

struct QrDeleter {
    void operator()(QRcode* code) const { QRcode_free(code); }
};

// One square as a filled polygon of its two triangles, without border.
void drawSquare(engine::DrawNode* node, float x0, float y0, float x1, float y1,
                const engine::Color4F& colour) {
    const engine::Vec2 corners[6] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y0}, {x1, y1}, {x0, y1}};
    node->drawPolygon(corners, 6, colour, 0, colour);
}

void drawQr(engine::Node* layer, const char* text, engine::Vec2 pos, int module, float centringWidth) {
    if (!layer || !text || !*text || module <= 0) return;
    std::unique_ptr<QRcode, QrDeleter> code(QRcode_encodeString(text, 0, QR_ECLEVEL_L, QR_MODE_8, 1));
    if (!code) return;
    const int n = code->width;
    const auto m = static_cast<float>(module);

    engine::DrawNode* node = engine::DrawNode::create();
    const engine::Color4F white = engine::Color4F::white();
    const engine::Color4F black(0, 0, 0, 1);
    drawSquare(node, 0, 0, m * static_cast<float>(n + 2), m * static_cast<float>(n + 2), white);
    for (int x = 0; x < n; ++x) {
        for (int y = 0; y < n; ++y) {
            const bool dark = (code->data[y * n + x] & 1) != 0;
            drawSquare(node, m * static_cast<float>(x + 1), m * static_cast<float>(y + 1),
                       m * static_cast<float>(x + 2), m * static_cast<float>(y + 2), dark ? black : white);
        }
    }
    node->setPosition((centringWidth - (m * static_cast<float>(n + 1) + 12)) / 2, pos.y - 5);
    // Row 0 is drawn at the bottom of the node; the flip puts it on top, hanging below pos.y - 5.
    node->setScaleY(-1);
    layer->addChild(node);
}

}  // namespace

void QV_Header::QRGenerator(engine::Node* layer, const char* text, engine::Vec2 pos, int module, int, int) {
    drawQr(layer, text, pos, module, 328);
}

void QV_Header::QRGenerator2(engine::Node* layer, const char* text, engine::Vec2 pos, int module, int) {
    drawQr(layer, text, pos, module, 252);
}

void QV_Header::appendCubicBezier(int start, std::vector<engine::Vec2>& verts, engine::Vec2 from,
                                  engine::Vec2 c1, engine::Vec2 c2, engine::Vec2 to, unsigned segments) {
    if (segments == 0 || start < 0) return;
    // A caller that counted too few points gets them added instead of a write past the end.
    const std::size_t end = static_cast<std::size_t>(start) + segments;
    if (verts.size() < end) verts.resize(end);
    const float step = 1.0f / static_cast<float>(segments);
    float t = 0;
    for (unsigned i = 0; i < segments; ++i) {
        const float u = 1 - t;
        const float a = u * u * u;
        const float b = 3 * t * u * u;
        const float c = 3 * t * t * u;
        const float d = t * t * t;
        verts[static_cast<std::size_t>(start) + i] = engine::Vec2(
            a * from.x + b * c1.x + c * c2.x + d * to.x, a * from.y + b * c1.y + c * c2.y + d * to.y);
        t += step;
    }
}

engine::ClippingNode* QV_Header::createRoundedRectMaskNode(engine::Size size, float r, float, int n) {
    // Without a point per corner the outline would be empty: one point per corner at least.
    if (n < 1) n = 1;
    const float w = size.width;
    const float h = size.height;
    const float k = r * kCornerInset;
    const auto segments = static_cast<unsigned>(n);
    std::vector<engine::Vec2> points(4 * segments + 1);
    appendCubicBezier(0, points, {0, r}, {0, k}, {k, 0}, {r, 0}, segments);
    appendCubicBezier(n, points, {w - r, 0}, {w - k, 0}, {w, k}, {w, r}, segments);
    appendCubicBezier(2 * n, points, {w, h - r}, {w, h - k}, {w - k, h}, {w - r, h}, segments);
    appendCubicBezier(3 * n, points, {r, h}, {k, h}, {0, h - k}, {0, h - r}, segments);
    points[4 * segments] = engine::Vec2(0, r);

    engine::DrawNode* stencil = engine::DrawNode::create();
    const engine::Color4F white = engine::Color4F::white();
    stencil->drawPolygon(points, white, 0, white);
    return engine::ClippingNode::create(stencil);
}
