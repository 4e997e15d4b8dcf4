// An amount as the screens show it: QV_Header::CommaNum with its decimals, as a text.
#pragma once

#include <string>

namespace ulvet {

std::string amountText(double value);

}  // namespace ulvet
