// The busy animation's sprite sheet: one texture holding the twelve timer frames, and the property list
// that names each frame's rectangle in it. The list's format is described at the top of main.cpp.
#pragma once

#include <string>
#include <vector>

#include "Canvas.h"

namespace make_assets {

struct FrameRect {
    std::string name;  // "001_Timer-hd.png" .. "012_Timer-hd.png"
    int x = 0;         // left edge in texture pixels
    int y = 0;         // top edge in texture pixels, counted down from the first row
    int width = 0;
    int height = 0;
};

struct LoadingSheet {
    Canvas texture;
    std::vector<FrameRect> frames;
};

inline constexpr int kTimerFrameCount = 12;
inline constexpr int kTimerFrameSide = 128;
inline constexpr int kSheetColumns = 4;

// Draws the frames: twelve dots on a ring, frame i lighting dot i, so playing them reads as a turning timer.
LoadingSheet drawLoadingSheet();

// The property list text for the sheet; texturePath is stored as given (package-relative).
std::string loadingPlist(const LoadingSheet& sheet, const std::string& texturePath);

}  // namespace make_assets
