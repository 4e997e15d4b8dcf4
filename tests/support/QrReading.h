// Reads a QR code that the app drew back as text: the drawing's squares are painted into a grey
// bitmap as the screen shows them (after any flip), one pixel per design point, and decoded with zbar.
#pragma once

#include <string>
#include <vector>

#include "engine/DrawNode.h"

namespace testkit {

// Every QR text zbar finds in the drawing; empty when it finds none.
std::vector<std::string> readDrawnQr(const engine::DrawNode& drawing);

}  // namespace testkit
