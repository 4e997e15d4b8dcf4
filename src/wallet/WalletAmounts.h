// The two amount lines of a wallet, as its home-screen row and its history overlay show them: the
// balance with the symbol 10 units after it, and under it the value in won followed by "KRW".
#pragma once

#include "engine/Geometry.h"
#include "engine/Node.h"

namespace ulvet {

// Adds the lines of wallet `wallet` to `parent`, each label anchored at its left middle: the
// balance at `balanceAt`, the value at `valueAt`.
void addWalletAmounts(engine::Node* parent, int wallet, engine::Vec2 balanceAt, engine::Vec2 valueAt);

}  // namespace ulvet
