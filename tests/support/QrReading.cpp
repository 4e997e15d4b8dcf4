/*
 * Reads back the QR codes in a drawing as a scanner would, so a test can check the text and not
 * the shapes. paint() turns the node's filled shapes into a grey bitmap in memory, and decode()
 * runs zbar over it. No view or rendered frame is involved.
 */
#include "support/QrReading.h"

#include <zbar.h>

#include <algorithm>
#include <cmath>

namespace testkit {

namespace {

// A grey bitmap of the layer's drawing nodes, one pixel per design point, white where nothing is drawn.
struct Bitmap {
    int width = 0, height = 0;
    std::vector<unsigned char> pixels;
};

Bitmap paint(const engine::DrawNode& node) {
    const engine::Vec2 a = node.convertToWorldSpace({0, 0});
    const engine::Rect bounds = node.getDrawnBounds();
    const engine::Vec2 b = node.convertToWorldSpace({bounds.maxX(), bounds.maxY()});
    // Leaves 20 white pixels on each side, because a QR reader needs a quiet border. A drawing
    // from (100, 500) to (300, 700) gives left 80, top 720 and a 240 x 240 image.
    const float left = std::min(a.x, b.x) - 20, top = std::max(a.y, b.y) + 20;
    Bitmap image;
    image.width = static_cast<int>(std::abs(b.x - a.x)) + 40;
    image.height = static_cast<int>(std::abs(b.y - a.y)) + 40;
    image.pixels.assign(static_cast<std::size_t>(image.width * image.height), 255);
    for (const engine::DrawnShape& shape : node.getShapes()) {
        // Starts inside out, so the first point sets all four edges; a shape without points keeps
        // x0 above x1 and paints nothing.
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const engine::Vec2& p : shape.points) {
            const engine::Vec2 w = node.convertToWorldSpace(p);
            x0 = std::min(x0, w.x - left), x1 = std::max(x1, w.x - left);
            // World y grows upwards and image rows grow downwards, hence the subtraction from top:
            // y = 700 with top 720 is row 20.
            y0 = std::min(y0, top - w.y), y1 = std::max(y1, top - w.y);
        }
        // Takes the red channel as the grey level, which is exact for black, white and grey fills.
        const auto grey = static_cast<unsigned char>(std::lround(shape.fill.r * 255));
        // Fills the shape's bounding box and leaves out the far edge, so modules that touch do not
        // overlap. Later shapes paint over earlier ones.
        for (int y = static_cast<int>(y0); y < static_cast<int>(y1); ++y) {
            for (int x = static_cast<int>(x0); x < static_cast<int>(x1); ++x) {
                image.pixels[static_cast<std::size_t>(y * image.width + x)] = grey;
            }
        }
    }
    return image;
}

// Every QR text zbar finds in the bitmap.
std::vector<std::string> decode(const Bitmap& bitmap) {
    using namespace zbar;  // the C interface, which the header puts in a namespace for C++
    zbar_image_scanner_t* scanner = zbar_image_scanner_create();
    // Switches every symbology off before QR is switched on; in the other order this line would
    // disable QR as well.
    zbar_image_scanner_set_config(scanner, ZBAR_NONE, ZBAR_CFG_ENABLE, 0);
    zbar_image_scanner_set_config(scanner, ZBAR_QRCODE, ZBAR_CFG_ENABLE, 1);
    zbar_image_t* image = zbar_image_create();
    zbar_image_set_format(image, zbar_fourcc('Y', '8', '0', '0'));
    zbar_image_set_size(image, static_cast<unsigned>(bitmap.width), static_cast<unsigned>(bitmap.height));
    // With no clean-up handler zbar does not free the pixels. They still belong to the bitmap,
    // which outlives the image here.
    zbar_image_set_data(image, bitmap.pixels.data(), bitmap.pixels.size(), nullptr);
    std::vector<std::string> texts;
    if (zbar_scan_image(scanner, image) > 0) {
        for (const zbar_symbol_t* symbol = zbar_image_first_symbol(image); symbol;
             symbol = zbar_symbol_next(symbol)) {
            // Copies by length, so a zero byte does not cut the text short, and does so before the
            // image that holds the symbols is destroyed.
            texts.emplace_back(zbar_symbol_get_data(symbol), zbar_symbol_get_data_length(symbol));
        }
    }
    zbar_image_destroy(image);
    zbar_image_scanner_destroy(scanner);
    return texts;
}

}  // namespace

std::vector<std::string> readDrawnQr(const engine::DrawNode& drawing) {
    // The result is empty when no code can be read, and has one entry for each symbol found.
    return decode(paint(drawing));
}

}  // namespace testkit
