// What the first screen's two files share: the colours of its pages and the tag of its busy overlay.
#pragma once

#include "core/Palette.h"
#include "core/ValueSets.h"
#include "engine/Geometry.h"

namespace ulvet::first_screen {

using engine::Color4B;
using palette::kGrey;
using palette::kInk;
using palette::kPaleInk;
using palette::kSoftInk;
using palette::kStoneGrey;
using palette::kWhite;

inline constexpr Color4B kSeparatorInk{178, 189, 204, 255};

inline constexpr int kBusyTag = ScreenTag::BusyBlocker;

}  // namespace ulvet::first_screen
