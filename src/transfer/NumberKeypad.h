// The keypad on which the contacts mode takes a phone number that is in no list: a panel over the
// lists with the calling-code button, the typed number, twelve keys (1 to 9, clear, 0, backspace),
// a close button and Next. The keys only report their tags; the screen keeps the number.
#pragma once

#include <string>

#include "engine/Label.h"
#include "engine/MenuItem.h"
#include "engine/Node.h"

namespace ulvet {

struct KeypadTags {
    static constexpr int Panel = 99;
    static constexpr int NumberLabel = 999;
    // Digit k + 1 for k = 0 to 8, digit 0 at FirstKey + 10, backspace at FirstKey + 11.
    static constexpr int FirstKey = 40000;
    static constexpr int Clear = 33;
    static constexpr int Next = 35;
    static constexpr int Close = 37;
    static constexpr int CallingCode = 99999;
};

struct KeypadNodes {
    engine::Label* number = nullptr;
    engine::Label* callingCode = nullptr;
};

// Adds the panel (child Panel) and the number label (child NumberLabel) to `content`, above its
// lists; every control calls `onKey` with its tag as the sender's tag.
KeypadNodes addNumberKeypad(engine::Node* content, const std::string& callingCode, const std::string& number,
                            engine::MenuItem::Callback onKey);

// Removes the panel and the number label from `content`, where present.
void removeNumberKeypad(engine::Node* content);

}  // namespace ulvet
