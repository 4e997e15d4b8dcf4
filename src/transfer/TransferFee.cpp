/*
 * Turns a coin's catalogue texts into the fee figures shown to the member. A symbol goes through
 * coinIndexOf to an index, and feeOfCoin parses that entry's two texts into a TransferFee. From
 * there feeText and withdrawalTotal both test the ratio before the fixed fee, so the caption and
 * the total follow the same one.
 */
#include "transfer/TransferFee.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/AmountText.h"
#include "core/QV_Header.h"

namespace ulvet {

int coinIndexOf(const std::string& symbol) {
    const QV_Header* shared = QV_Header::g();
    const int count = std::clamp(shared->coinCount, 0, QV_Header::kMaxCoins);
    for (int i = 0; i < count; ++i) {
        if (shared->coins[i].symbol == symbol) return i;
    }
    return 0;
}

TransferFee feeOfCoin(int coinIndex) {
    if (coinIndex < 0 || coinIndex >= QV_Header::kMaxCoins) return {};
    const _J_COIN& coin = QV_Header::g()->coins[coinIndex];
    return {std::atof(coin.feeOutRatio.c_str()), std::atof(coin.feeOut.c_str())};
}

int feePercent(double ratio) {
    // Rounds down for display only: a ratio of 0.015 reads 1%, while withdrawalTotal adds the full
    // 1.5%.
    const double percent = std::floor(ratio * 100 + 1e-9);
    // A ratio no server sends (above 2^31 %) still gives a number, not undefined behaviour.
    return static_cast<int>(std::clamp(percent, 0.0, 2147483647.0));
}

std::string feeText(const TransferFee& fee, std::string_view symbol, std::string_view freeText) {
    if (fee.ratio > 0) {
        char text[16];
        std::snprintf(text, sizeof text, "%d%%", feePercent(fee.ratio));
        return text;
    }
    if (fee.fixed > 0) return amountWithSymbol(fee.fixed, symbol);
    return std::string(freeText);
}

double withdrawalTotal(const TransferFee& fee, double amount) {
    // Ratio 0.02 on 100 gives 102.
    if (fee.ratio > 0) return fee.ratio * amount + amount;
    if (fee.fixed > 0) return fee.fixed + amount;
    return amount;
}

std::string amountWithSymbol(double amount, std::string_view symbol) {
    std::string text = amountText(amount);
    text += ' ';
    text.append(symbol);
    return text;
}

}  // namespace ulvet
