/*
 * Opens the PIN pad and turns the shared pinResult into one answer for the screen that polls
 * takeVerified().
 */
#include "transfer/PinWait.h"

#include "core/QV_Header.h"
#include "core/ValueSets.h"

namespace ulvet {

void PinWait::open(engine::Node* screen) {
    // Cleared before the pad exists, so a PIN verified earlier cannot count for this one.
    QV_Header::g()->pinResult = PinResult::None;
    MyPass* pad = MyPass::createScene();
    if (!pad) return;
    pad->SetType(PassMode::VerifyForTransfer);
    screen->addChild(pad);
    pad_ = pad;
    outstanding_ = true;
}

bool PinWait::takeVerified() {
    if (!outstanding_) return false;
    if (QV_Header::g()->pinResult == PinResult::PinVerified) {
        outstanding_ = false;
        return true;
    }
    dropClosedPad();
    return false;
}

bool PinWait::outstanding() {
    dropClosedPad();
    return outstanding_;
}

void PinWait::dropClosedPad() {
    if (!outstanding_ || QV_Header::g()->pinResult == PinResult::PinVerified) return;
    // Closed by its back control: nothing more can come from it.
    MyPass* pad = pad_.get();
    // A pad that was destroyed or taken off its parent counts as closed.
    if (!pad || !pad->getParent()) outstanding_ = false;
}

}  // namespace ulvet
