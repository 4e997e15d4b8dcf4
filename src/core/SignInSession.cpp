#include "core/SignInSession.h"

#include "core/QV_Header.h"
#include "engine/Director.h"
#include "engine/Scene.h"

namespace ulvet {

void endSignIn() {
    QV_Header* shared = QV_Header::g();
    ++shared->signInGeneration;
    shared->signedOutScreen = engine::Director::getInstance()->getRunningScene();
}

std::uint64_t signInGeneration() {
    return QV_Header::g()->signInGeneration;
}

bool leftAtLogout(const engine::Node* node) {
    const engine::Node* signedOut = QV_Header::g()->signedOutScreen.get();
    if (!signedOut) return false;
    for (; node; node = node->getParent()) {
        if (node == signedOut) return true;
    }
    return false;
}

}  // namespace ulvet
