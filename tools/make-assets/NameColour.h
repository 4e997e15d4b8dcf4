// A placeholder's fill colour derived from its package path: the same name always gives the same colour,
// and neighbouring names (bm0, bm1 ...) differ enough in hue to tell the images apart on screen.
#pragma once

#include <string_view>

#include "Canvas.h"

namespace make_assets {

Rgba colourForName(std::string_view name);

}  // namespace make_assets
