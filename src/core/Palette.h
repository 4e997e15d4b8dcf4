// The colours that many screens share: white pages, black text, the dark ink of titles and body
// text, and the clear containers of lists. A colour only one screen uses stays in that screen.
#pragma once

#include "engine/Geometry.h"

namespace ulvet::palette {

inline constexpr engine::Color4B kWhite{255, 255, 255, 255};
inline constexpr engine::Color4B kBlack{0, 0, 0, 255};
inline constexpr engine::Color4B kInk{51, 61, 75, 255};
// The transparent containers of scrolled lists.
inline constexpr engine::Color4B kClear{0, 0, 0, 0};

}  // namespace ulvet::palette
