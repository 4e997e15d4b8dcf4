/*
 * Rasterises the drawing's shapes into an 8-bit grey bitmap and has zbar read it. A first pass
 * over the points finds the bounds that set the bitmap size, and a second paints each shape's
 * bounding box in drawing order, so later shapes cover earlier ones.
 */
#include "wallet/QrDecode.h"

#include <zbar.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace wallet_test {

using namespace zbar;

std::optional<std::string> decodeDrawnQr(const engine::DrawNode& drawing) {
    const auto& shapes = drawing.getShapes();
    if (shapes.empty()) return std::nullopt;
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    for (const auto& shape : shapes) {
        for (const engine::Vec2& p : shape.points) {
            minX = std::min(minX, p.x);
            minY = std::min(minY, p.y);
            maxX = std::max(maxX, p.x);
            maxY = std::max(maxY, p.y);
        }
    }
    // A quiet zone around the symbol, as a scanner needs.
    constexpr int kMargin = 48;
    // One drawing unit becomes one pixel: a symbol 210 units wide gives 210 + 2 * 48 = 306
    // columns.
    const int width = static_cast<int>(std::lround(maxX - minX)) + 2 * kMargin;
    const int height = static_cast<int>(std::lround(maxY - minY)) + 2 * kMargin;
    std::vector<std::uint8_t> grey(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 255);
    const bool flipped = drawing.getScaleY() < 0;
    for (const auto& shape : shapes) {
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const engine::Vec2& p : shape.points) {
            x0 = std::min(x0, p.x);
            y0 = std::min(y0, p.y);
            x1 = std::max(x1, p.x);
            y1 = std::max(y1, p.y);
        }
        // Only the red channel decides between black and white, which is enough for grey tones.
        const std::uint8_t value = shape.fill.r < 0.5f ? 0 : 255;
        // The end is exclusive and shared edges round alike, so neighbours neither overlap nor
        // leave a gap: spans 0 to 4.6 and 4.6 to 9.2 paint 0-4 and 5-8.
        for (int y = static_cast<int>(std::lround(y0 - minY)); y < static_cast<int>(std::lround(y1 - minY)); ++y) {
            // Bitmap rows run top down: flipped, the drawing's lowest row is shown on top.
            const int row = kMargin + (flipped ? y : static_cast<int>(std::lround(maxY - minY)) - 1 - y);
            for (int x = static_cast<int>(std::lround(x0 - minX)); x < static_cast<int>(std::lround(x1 - minX)); ++x) {
                grey[static_cast<std::size_t>(row) * static_cast<std::size_t>(width) +
                     static_cast<std::size_t>(kMargin + x)] = value;
            }
        }
    }

    zbar_image_scanner_t* scanner = zbar_image_scanner_create();
    // Every symbology is switched off first; in the reverse order this call would disable QR codes
    // again.
    zbar_image_scanner_set_config(scanner, ZBAR_NONE, ZBAR_CFG_ENABLE, 0);
    zbar_image_scanner_set_config(scanner, ZBAR_QRCODE, ZBAR_CFG_ENABLE, 1);
    zbar_image_t* image = zbar_image_create();
    zbar_image_set_format(image, zbar_fourcc('Y', '8', '0', '0'));
    zbar_image_set_size(image, static_cast<unsigned>(width), static_cast<unsigned>(height));
    // With no cleanup handler the pixels stay owned by `grey`, which must outlive the image.
    zbar_image_set_data(image, grey.data(), grey.size(), nullptr);
    std::optional<std::string> text;
    if (zbar_scan_image(scanner, image) > 0) {
        if (const zbar_symbol_t* symbol = zbar_image_first_symbol(image)) {
            // The text is copied out by length before the image that holds the symbol is
            // destroyed.
            text = std::string(zbar_symbol_get_data(symbol), zbar_symbol_get_data_length(symbol));
        }
    }
    zbar_image_destroy(image);
    zbar_image_scanner_destroy(scanner);
    return text;
}

}  // namespace wallet_test
