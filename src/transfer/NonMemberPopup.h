// The pop-up of the contacts mode for a number outside the service: "send to <name>", a notice that
// an invitation SMS goes with the transfer, Cancel and OK. It lies over the whole content layer,
// whose other controls it blocks, until Cancel removes it or OK replaces the screen.
#pragma once

#include <string>

#include "engine/MenuItem.h"
#include "engine/Node.h"

namespace ulvet {

struct NonMemberPopupTags {
    static constexpr int Popup = 199;
    static constexpr int Backdrop = 99;
    static constexpr int OkForRow = 30;
    static constexpr int OkForTypedNumber = 29;
    static constexpr int Cancel = 31;
};

// Adds the pop-up to `content` (child Popup at z 9); its OK carries `okTag`. Every control calls
// `onButton`, which reads the sender's tag.
void addNonMemberPopup(engine::Node* content, const std::string& name, int okTag,
                       const engine::MenuItem::Callback& onButton);

}  // namespace ulvet
