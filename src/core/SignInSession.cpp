#include "core/SignInSession.h"

#include "core/QV_Header.h"
#include "engine/Director.h"
#include "engine/Scene.h"

namespace ulvet {

namespace {

// Paused nodes hear no touch or key and run no timer or action.
void pauseTree(engine::Node* node) {
    node->pause();
    for (engine::Node* child : node->getChildren()) pauseTree(child);
}

}  // namespace

void endSignIn() {
    QV_Header* shared = QV_Header::g();
    ++shared->signInGeneration;
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    shared->signedOutScreen = running;
    // The sign-in screen that the logout asks for takes over at the next frame; until then a tap
    // or key on the screen left behind could ask for another screen and override it, losing the
    // logout, which the host reports only once. That screen takes no more input and runs nothing.
    if (running) pauseTree(running);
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
