/*
 * Manages the shared object through one raw pointer: lazy creation, a start-up reset of selected
 * fields, and deletion.
 */
#include "core/QV_Header.h"

#include "core/SharedState.h"

QV_Header* g_Header = nullptr;

QV_Header* QV_Header::g() {
    if (!g_Header) g_Header = new QV_Header();
    return g_Header;
}

QV_Header::QV_Header() {
    mainStartPending = true;
}

void QV_Header::Init() {
    versionCheckOn = true;
    language = GetLanguge();
    for (bool& flag : agreeFlags) flag = false;
    for (bool& flag : securityStepDone) flag = false;
    phoneChangePinEntered = false;
    pendingPhoneNumber.clear();
    openShopOnStart = false;
}

namespace ulvet {

void discardSharedState() {
    delete g_Header;
    // Null makes the next g() build a fresh object instead of returning the deleted one.
    g_Header = nullptr;
}

}  // namespace ulvet
