// Amounts as the screens show them: QV_Header::CommaNum of a double (thousands grouped, up to four
// decimals) as a string, for labels that are built from it.
#pragma once

#include <string>

namespace ulvet {

std::string amountText(double value, bool integerOnly = false);

}  // namespace ulvet
