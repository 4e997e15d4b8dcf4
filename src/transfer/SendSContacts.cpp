// The recipient screen's contacts and recent-recipients mode. Until its list is built the mode
// shows the common part only; the calling-code picker reports here.
#include <cstdio>

#include "core/QV_Header.h"
#include "core/ValueSets.h"
#include "transfer/SendS.h"

void SendS::buildContactsContent(engine::Node*) {}

void SendS::contactsMenuCallback(engine::Ref*, int) {}

void SendS::closeM(int) {
    removeChildByTag(ScreenTag::PickerPopup);
}

void SendS::closeM2(int, int row) {
    removeChildByTag(ScreenTag::PickerPopup);
    if (row < 0 || row >= static_cast<int>(CallingCodeTable.size())) return;
    std::snprintf(callingCode, sizeof callingCode, "%d",
                  CallingCodeTable[static_cast<std::size_t>(row)].code);
    if (callingCodeLabel) callingCodeLabel->setString(callingCode);
}

void SendS::editBoxTextChanged(engine::EditBox*, const std::string&) {}

void SendS::editBoxReturn(engine::EditBox*) {}
