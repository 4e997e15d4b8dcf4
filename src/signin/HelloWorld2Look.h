// What the first screen's two files share: the colours of its pages and the tag of its busy overlay.
#pragma once

#include "core/Palette.h"
#include "core/ValueSets.h"
#include "engine/Geometry.h"

namespace ulvet::first_screen {

using engine::Color4B;
using palette::kInk;
using palette::kWhite;

inline constexpr Color4B kGrey{107, 118, 132, 255};
inline constexpr Color4B kLightGrey{139, 149, 161, 255};
inline constexpr Color4B kLinkInk{78, 89, 104, 255};
inline constexpr Color4B kSeparatorInk{178, 189, 204, 255};
inline constexpr Color4B kPaleInk{178, 183, 195, 255};

inline constexpr int kBusyTag = ScreenTag::BusyBlocker;

}  // namespace ulvet::first_screen
