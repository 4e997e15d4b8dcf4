/*
 * Clips shapes to the canvas and then writes whole pixels through put, which does no checking of
 * its own. fill and strokeRect are built from fillRect, so the clipping lives in fillRect and
 * fillDisc alone. A colour replaces the pixel under it, alpha included, with no blending, so the
 * later of two overlapping calls wins. writePng hands the finished buffer to libpng in one call.
 */
#include "Canvas.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <system_error>

namespace make_assets {

Rgba darker(Rgba colour, double factor) {
    auto scale = [factor](std::uint8_t channel) {
        // The clamp keeps the product within 0..255, so the narrowing cast cannot wrap. Rounding
        // is to nearest: 201 at 0.6 is 120.6 and gives 121.
        return static_cast<std::uint8_t>(std::lround(channel * std::clamp(factor, 0.0, 1.0)));
    };
    return {scale(colour.r), scale(colour.g), scale(colour.b), colour.a};
}

// A negative side becomes 0, and the buffer is sized from the clamped members, which are declared
// before it. Zeroed bytes make a new canvas fully transparent.
Canvas::Canvas(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 0) {}

// Precondition: (x, y) lies inside the canvas.
void Canvas::put(int x, int y, Rgba colour) {
    const std::size_t at =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4;
    pixels_[at] = colour.r;
    pixels_[at + 1] = colour.g;
    pixels_[at + 2] = colour.b;
    pixels_[at + 3] = colour.a;
}

Rgba Canvas::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    const std::size_t at =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4;
    return {pixels_[at], pixels_[at + 1], pixels_[at + 2], pixels_[at + 3]};
}

void Canvas::fill(Rgba colour) {
    fillRect(0, 0, width_, height_, colour);
}

void Canvas::fillRect(int x, int y, int width, int height, Rgba colour) {
    const int left = std::max(x, 0);
    const int top = std::max(y, 0);
    const int right = std::min(x + width, width_);
    const int bottom = std::min(y + height, height_);
    for (int row = top; row < bottom; ++row) {
        for (int column = left; column < right; ++column) put(column, row, colour);
    }
}

void Canvas::strokeRect(int x, int y, int width, int height, int thickness, Rgba colour) {
    // A frame thicker than the rectangle would paint outside it, so the thickness is cut to the
    // shorter side: 10 by 1 with thickness 2 gives 1.
    const int t = std::min({thickness, width, height});
    if (t <= 0) return;
    fillRect(x, y, width, t, colour);
    fillRect(x, y + height - t, width, t, colour);
    fillRect(x, y, t, height, colour);
    fillRect(x + width - t, y, t, height, colour);
}

void Canvas::fillDisc(double cx, double cy, double radius, Rgba colour) {
    const int top = std::max(0, static_cast<int>(std::floor(cy - radius)));
    const int bottom = std::min(height_ - 1, static_cast<int>(std::ceil(cy + radius)));
    const int left = std::max(0, static_cast<int>(std::floor(cx - radius)));
    const int right = std::min(width_ - 1, static_cast<int>(std::ceil(cx + radius)));
    for (int row = top; row <= bottom; ++row) {
        for (int column = left; column <= right; ++column) {
            // Pixel centres, so a disc centred on a pixel boundary stays symmetric.
            const double dx = column + 0.5 - cx;
            const double dy = row + 0.5 - cy;
            if (dx * dx + dy * dy <= radius * radius) put(column, row, colour);
        }
    }
}

bool Canvas::writePng(const std::filesystem::path& file, std::string& error) const {
    if (width_ == 0 || height_ == 0) {
        error = "empty image";
        return false;
    }
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    // An existing folder is no error: create_directories then returns false but leaves ec clear,
    // so ec is what is tested.
    if (ec) {
        error = "cannot create folder " + file.parent_path().string() + ": " + ec.message();
        return false;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width_);
    image.height = static_cast<png_uint_32>(height_);
    image.format = PNG_FORMAT_RGBA;
    // The zero stride tells libpng that the rows are tightly packed, as put lays them out.
    const bool ok = png_image_write_to_file(&image, file.c_str(), 0, pixels_.data(), 0, nullptr) != 0;
    if (!ok) error = std::string("libpng: ") + image.message;
    png_image_free(&image);
    return ok;
}

}  // namespace make_assets
