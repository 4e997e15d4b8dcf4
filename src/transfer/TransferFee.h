// The fee of a transfer as the send screens show it: the wallet's coin in the catalogue, its ratio
// or fixed fee, the fee text and the withdrawal total of the receipt. The server computes the real
// transfer; these are the figures the member sees.
#pragma once

#include <string>
#include <string_view>

struct QV_Header;

namespace ulvet {

struct TransferFee {
    double ratio = 0;  // "fee_out_ratio"; above 0 it wins over the fixed fee
    double fixed = 0;  // "fee_out", in the wallet's token
};

// The first catalogue entry whose symbol is exactly `symbol`, or 0 when none is (its fees apply).
int coinIndexOf(const std::string& symbol);
// The fees of catalogue entry `coinIndex` (a text that is no number reads as 0).
TransferFee feeOfCoin(int coinIndex);

// Whether the coin charges anything: a ratio or a fixed fee above 0.
inline bool chargesFee(const TransferFee& fee) {
    return fee.ratio > 0 || fee.fixed > 0;
}

// The ratio as a whole percentage; the small nudge keeps 0.29 at 29 where 0.29 x 100 is 28.999...
int feePercent(double ratio);
// "29%", or "2.5 ETH" for a fixed fee, or `freeText` when there is neither.
std::string feeText(const TransferFee& fee, std::string_view symbol, std::string_view freeText);
// What leaves the wallet: the amount with its fee.
double withdrawalTotal(const TransferFee& fee, double amount);

// "%s %s" of the amount and the symbol.
std::string amountWithSymbol(double amount, std::string_view symbol);

}  // namespace ulvet
