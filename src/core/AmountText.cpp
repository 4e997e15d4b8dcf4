#include "core/AmountText.h"

#include "core/QV_Header.h"

namespace ulvet {

std::string amountText(double value, bool integerOnly) {
    // CommaNum writes at most 31 characters and the NUL.
    char text[32];
    QV_Header::g()->CommaNum(value, text, integerOnly);
    return text;
}

}  // namespace ulvet
