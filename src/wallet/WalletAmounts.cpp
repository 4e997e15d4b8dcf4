/*
 * Reads one wallet's balance, symbol and value from the shared arrays and draws them as two lines,
 * each an amount with its unit set by the amount's measured width.
 */
#include "wallet/WalletAmounts.h"

#include "core/AmountText.h"
#include "core/NodeBuilders.h"
#include "core/Palette.h"
#include "core/QV_Header.h"
#include "engine/Label.h"

namespace ulvet {

namespace {

using ulvet::palette::kGrey;

// A label, then `unit` 10 units after its right end.
void addAmountWithUnit(engine::Node* parent, const std::string& amount, const std::string& unit, float size,
                       engine::Color4B colour, engine::Vec2 at) {
    const engine::Label* shown = addText(parent, amount, "fonts/3.ttf", size, colour, at, kLeftMiddle);
    // The unit's place depends on the drawn width: an amount at x = 100 that is 80 wide puts the
    // unit at 190. Without a label the width is 0.
    const float width = shown ? shown->getContentSize().width : 0;
    addText(parent, unit, "fonts/3.ttf", size, colour, engine::Vec2(at.x + width + 10, at.y), kLeftMiddle);
}

}  // namespace

// `wallet` indexes the shared arrays as it is, so the caller must pass an existing wallet.
void addWalletAmounts(engine::Node* parent, int wallet, engine::Vec2 balanceAt, engine::Vec2 valueAt) {
    const QV_Header* shared = QV_Header::g();
    addAmountWithUnit(parent, amountText(amountValue(shared->walletBalances[wallet])),
                      shared->walletSymbols[wallet], 48, palette::kInk, balanceAt);
    addAmountWithUnit(parent, amountText(amountValue(shared->walletEvaluated[wallet])), "KRW", 36, kGrey,
                      valueAt);
}

}  // namespace ulvet
