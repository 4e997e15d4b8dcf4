// The receipt page a send screen lays over itself after a successful transfer: who sent to whom
// (where the screen shows it), the completion lines, the amount, the fee and what left the wallet,
// and an OK button. It is the screen's child 9999 at z 99; a second receipt lies over the first.
#pragma once

#include <string>
#include <string_view>

#include "engine/MenuItem.h"
#include "engine/Node.h"
#include "transfer/TransferFee.h"

namespace ulvet {

inline constexpr int kReceiptTag = 9999;
inline constexpr int kReceiptZ = 99;
inline constexpr int kReceiptOkTag = 777;

struct ReceiptLook {
    // The parties line ("" for none) and its font size.
    std::string parties;
    float partiesSize = 32;
    // The first completion line lies this far below the top, the second 50 further down.
    float firstLineDepth = 272;
    float rowSize = 33;
    const char* okImage = "res/btn.png";
    // The fee text when the coin has no fee.
    std::string_view freeText;
    // The page takes every tap its OK button does not take.
    bool swallowTaps = true;
};

struct ReceiptFigures {
    double amount = 0;
    TransferFee fee;
    std::string symbol;
};

// Adds the receipt to `screen`; `onOk` is the OK button's callback (its tag is kReceiptOkTag).
engine::Node* addTransferReceipt(engine::Node* screen, const ReceiptLook& look, const ReceiptFigures& figures,
                                 engine::MenuItem::Callback onOk);

}  // namespace ulvet
