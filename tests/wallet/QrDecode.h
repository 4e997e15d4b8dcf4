// Reads a QR code drawn by the app back as text: the drawing's squares are painted into a grey
// bitmap as the screen shows them (its vertical flip applied) and decoded with zbar.
#pragma once

#include <optional>
#include <string>

#include "engine/DrawNode.h"

namespace wallet_test {

// The decoded text, or nothing when zbar finds no QR code.
std::optional<std::string> decodeDrawnQr(const engine::DrawNode& drawing);

}  // namespace wallet_test
