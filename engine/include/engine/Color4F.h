// A colour with float channels from 0 to 1, as vector drawing takes it. Converts to and from the
// byte colours of the rest of the engine, rounding to the nearest byte.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/Geometry.h"

namespace engine {

struct Color4F {
    float r = 1, g = 1, b = 1, a = 1;

    constexpr Color4F() = default;
    constexpr Color4F(float red, float green, float blue, float alpha)
        : r(red), g(green), b(blue), a(alpha) {}
    explicit Color4F(const Color4B& c) : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(c.a / 255.0f) {}
    explicit Color4F(const Color3B& c, float alpha = 1)
        : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(alpha) {}

    Color4B toColor4B() const { return Color4B{toByte(r), toByte(g), toByte(b), toByte(a)}; }
    constexpr bool operator==(const Color4F&) const = default;

    static constexpr Color4F white() { return {1, 1, 1, 1}; }
    static constexpr Color4F black() { return {0, 0, 0, 1}; }

private:
    static std::uint8_t toByte(float channel) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
    }
};

}  // namespace engine
