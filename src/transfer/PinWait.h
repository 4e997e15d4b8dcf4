// The PIN check before a transfer: the send screens add the PIN pad in its transfer mode over
// themselves and wait for it through QV_Header::pinResult. A screen takes PinVerified only from a
// pad it opened and has not yet heard from, so a late "checkPin" of a pad that was left (on this
// screen or an earlier one) starts no transfer: one PIN entry, at most one transfer.
#pragma once

#include "core/MyPass.h"
#include "engine/Node.h"
#include "engine/Ref.h"

namespace ulvet {

class PinWait {
public:
    // pinResult = None, then a new pad (PassMode::VerifyForTransfer) added as a child of `screen`.
    void open(engine::Node* screen);
    // True, once, when the pad opened here verified the PIN; the wait is then over. A pad that was
    // closed without a verified PIN ends the wait too.
    bool takeVerified();
    // A pad opened here is open, or its verified PIN waits to be taken.
    bool outstanding();

private:
    // Ends the wait for a pad that was closed without a verified PIN.
    void dropClosedPad();

    bool outstanding_ = false;
    engine::WeakPtr<MyPass> pad_;
};

}  // namespace ulvet
