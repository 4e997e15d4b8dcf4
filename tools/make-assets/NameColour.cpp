#include "NameColour.h"

#include <cmath>
#include <cstdint>

namespace make_assets {

namespace {

// FNV-1a: tiny, stable across platforms and compilers, good enough spread for a hue.
std::uint32_t hashName(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    for (char c : name) {
        hash ^= static_cast<std::uint8_t>(c);
        hash *= 16777619u;
    }
    return hash;
}

Rgba fromHsv(double hueDegrees, double saturation, double value) {
    const double c = value * saturation;
    const double h = std::fmod(hueDegrees, 360.0) / 60.0;
    const double x = c * (1.0 - std::fabs(std::fmod(h, 2.0) - 1.0));
    double r = 0, g = 0, b = 0;
    if (h < 1) {
        r = c, g = x;
    } else if (h < 2) {
        r = x, g = c;
    } else if (h < 3) {
        g = c, b = x;
    } else if (h < 4) {
        g = x, b = c;
    } else if (h < 5) {
        r = x, b = c;
    } else {
        r = c, b = x;
    }
    const double m = value - c;
    auto channel = [m](double v) { return static_cast<std::uint8_t>(std::lround((v + m) * 255.0)); };
    return {channel(r), channel(g), channel(b), 255};
}

}  // namespace

Rgba colourForName(std::string_view name) {
    const std::uint32_t hash = hashName(name);
    const double hue = static_cast<double>(hash % 360u);
    // Saturation and value vary a little too, but stay in a light, readable band for text drawn on top.
    const double saturation = 0.35 + static_cast<double>((hash >> 9) % 30u) / 100.0;
    const double value = 0.80 + static_cast<double>((hash >> 17) % 15u) / 100.0;
    return fromHsv(hue, saturation, value);
}

}  // namespace make_assets
