/*
 * Compares whole version labels for equality, so a newer version is refused just like an older
 * one.
 */
#include "core/VersionCheck.h"

#include <string>

#include "core/AppVersion.h"

namespace ulvet {

bool isAcceptedVersion(const engine::json::Value& payload) {
    return "ver" + engine::json::text(payload, "version") == appVersionLabel();
}

std::string appVersionLabel() {
    return std::string("ver") + kAppVersion;
}

}  // namespace ulvet
