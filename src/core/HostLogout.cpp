#include "core/HostLogout.h"

#include "core/OpenScreen.h"
#include "core/QV_Header.h"

namespace ulvet {

bool leaveOnHostLogout() {
    if (QV_Header::g()->GetLogout().empty()) return false;
    replaceRunningScreen(screens::kHelloWorld);
    return true;
}

}  // namespace ulvet
