// An amount as the screens show it: QV_Header::CommaNum with its decimals, as a text.
#pragma once

#include <string>

namespace ulvet {

std::string amountText(double value);

// The number an amount text of a reply reads as: what std::atof makes of it, for less.
double amountValue(const std::string& text);

}  // namespace ulvet
