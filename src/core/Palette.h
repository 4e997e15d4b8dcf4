// The colours that several screens share, each named once: whites and clears, the shades laid under
// pop-ups, the inks of text from the darkest, the greys and the blues. A colour only one screen uses
// stays in that screen.
#pragma once

#include "engine/Geometry.h"

namespace ulvet::palette {

inline constexpr engine::Color4B kWhite{255, 255, 255, 255};
// The background of the wallet pages and of the QR tab's card.
inline constexpr engine::Color4B kOffWhite{249, 250, 251, 255};
// The transparent containers of scrolled lists.
inline constexpr engine::Color4B kClear{0, 0, 0, 0};
// Text of edit boxes that a label shows instead, and header bars without a band of their own.
inline constexpr engine::Color4B kClearWhite{255, 255, 255, 0};

// Black shades over a screen, from the lightest.
inline constexpr engine::Color4B kDim{0, 0, 0, 150};
inline constexpr engine::Color4B kDimmer{0, 0, 0, 180};
inline constexpr engine::Color4B kDimmest{0, 0, 0, 200};

// Inks, from the darkest.
inline constexpr engine::Color4B kBlack{0, 0, 0, 255};
inline constexpr engine::Color4B kDarkInk{42, 45, 49, 255};
inline constexpr engine::Color4B kInk{51, 61, 75, 255};
inline constexpr engine::Color4B kSoftInk{78, 89, 104, 255};
inline constexpr engine::Color4B kSlate{85, 96, 128, 255};
inline constexpr engine::Color4B kPaleSlate{134, 143, 168, 255};
inline constexpr engine::Color4B kPaleInk{178, 183, 195, 255};

// Greys, from the darkest.
// The line of a list that has no entries.
inline constexpr engine::Color4B kEmptyListGrey{99, 99, 99, 255};
inline constexpr engine::Color4B kStoneGrey{107, 118, 132, 255};
inline constexpr engine::Color4B kDimGrey{112, 112, 112, 255};
inline constexpr engine::Color4B kAshGrey{126, 126, 126, 255};
inline constexpr engine::Color4B kMidGrey{128, 128, 128, 255};
inline constexpr engine::Color4B kGrey{139, 149, 161, 255};
// The prompt above an entry.
inline constexpr engine::Color4B kPromptGrey{156, 156, 156, 255};

// Blues and a red.
inline constexpr engine::Color4B kDeepBlue{23, 93, 173, 255};
inline constexpr engine::Color4B kBrightBlue{27, 84, 240, 255};
inline constexpr engine::Color4B kBlue{40, 80, 185, 255};
// Warnings: a hint under a wrong entry, a countdown.
inline constexpr engine::Color4B kWarningRed{190, 45, 0, 255};

}  // namespace ulvet::palette
