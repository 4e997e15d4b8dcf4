// An RGBA pixel buffer with the few drawing operations placeholders need, written out as a PNG.
// Rows run from the top of the image down, as in the PNG file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace make_assets {

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
};

// The colour scaled towards black (factor 0..1), alpha kept: the border of a placeholder.
Rgba darker(Rgba colour, double factor);

class Canvas {
public:
    Canvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }

    void fill(Rgba colour);
    // Fills the rectangle clipped to the canvas.
    void fillRect(int x, int y, int width, int height, Rgba colour);
    // Paints a frame of the given thickness just inside the rectangle's edges.
    void strokeRect(int x, int y, int width, int height, int thickness, Rgba colour);
    // Fills a disc with its centre at (cx, cy).
    void fillDisc(double cx, double cy, double radius, Rgba colour);
    Rgba pixel(int x, int y) const;

    // Writes an 8-bit RGBA PNG, creating parent folders. Returns false and sets error on failure.
    bool writePng(const std::filesystem::path& file, std::string& error) const;

private:
    void put(int x, int y, Rgba colour);

    int width_;
    int height_;
    std::vector<std::uint8_t> pixels_;  // width * height * 4 bytes
};

}  // namespace make_assets
