// An amount as the screens show it: QV_Header::CommaNum with its decimals, as a text.
#pragma once

#include <cstddef>
#include <string>

namespace ulvet {

// The bytes an amount text of QV_Header::CommaNum may need, its terminator included: a sign and the
// 309 digits of the largest double with their 102 separators. Smaller values need far less (below
// 2^53, where decimals can show, at most 27 characters).
inline constexpr std::size_t kAmountTextBytes = 413;

std::string amountText(double value);

// The number an amount text of a reply reads as: what std::atof makes of it, for less.
double amountValue(const std::string& text);

}  // namespace ulvet
