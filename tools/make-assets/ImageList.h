// The list of placeholder images (assets/images.txt): one image a line, "PATH WIDTH HEIGHT [R G B [A]]".
// Parsing refuses anything that is not a plain relative path inside the package or a sane size, so a
// typo in the list fails the build instead of writing somewhere unexpected.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Canvas.h"

namespace make_assets {

struct ImageSpec {
    std::string path;  // relative to the package root, e.g. "res/coin/ETH.png"
    int width = 0;
    int height = 0;
    std::optional<Rgba> fill;  // derived from the path when absent
};

struct ImageListError {
    int line = 0;
    std::string message;
};

struct ImageList {
    std::vector<ImageSpec> images;
    std::vector<ImageListError> errors;
};

// Largest side we accept; the tallest real image (a scrolled guide page) is far below it.
inline constexpr int kMaxImageSide = 4096;

ImageList parseImageList(const std::string& text);

// A package path: relative, of "/"-separated non-empty components made of letters, digits, '_', '-' and
// '.', with no "." or ".." component, ending in ".png".
bool isSafePackagePath(const std::string& path);

}  // namespace make_assets
