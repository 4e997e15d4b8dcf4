#include "signin/SignInSteps.h"

#include <string_view>

#include "core/ApiReply.h"
#include "core/Messages.h"
#include "core/MyPass.h"
#include "core/OpenScreen.h"
#include "core/RecordFill.h"
#include "core/ValueSets.h"
#include "engine/Director.h"
#include "signin/MyName.h"

namespace ulvet {

namespace {

// The sign-in cannot go on: the member is back on the login screen with the overlay gone.
void abandonSignIn(engine::Node* screen) {
    QV_Header::g()->Loading(screen, false, ScreenTag::BusyBlocker, ScreenTag::BusyBlocker);
    showMessage({});
}

engine::Scene* nameScreen(NameScreenLayout layout) {
    MyName* next = MyName::createScene();
    if (next && layout == NameScreenLayout::NameLayout) next->SetType(0);
    return next;
}

engine::Scene* pinScreen() {
    MyPass* next = MyPass::createScene();
    if (next) next->SetType(PassMode::SetPin);
    return next;
}

}  // namespace

bool takeSignInToken(QV_Header& shared, const engine::json::Value& payload) {
    // Read in place: a token is longer than a short string, and a copy would cost an allocation
    // on every sign-in reply.
    const engine::json::Value* token = engine::json::find(payload, "token");
    const std::string_view tokenText = token && token->IsString()
                                           ? std::string_view(token->GetString(), token->GetStringLength())
                                           : std::string_view();
    if (!storeToken(shared, tokenText)) return false;
    // The record belongs to the member who signed in before; a sign-in that goes through the
    // display-name screen or the PIN pad must not show it. Emptied text by text: nothing is freed
    // or built, and the member's details reply fills the same buffers.
    clearMyInfo(shared.myInfo);
    shared.pushEnabled = false;
    return true;
}

int signInNextStep(const engine::json::Value& payload) {
    const engine::json::Value* next = engine::json::find(payload, "next_step");
    const long step = next && next->IsString()
                          ? decimalValue(std::string_view(next->GetString(), next->GetStringLength()))
                          : 0;
    // Out-of-range values only need to stay out of 1 to 5.
    return step < 0 || step > SignInStep::AccountComplete ? 0 : static_cast<int>(step);
}

bool followSignInReply(engine::Node* screen, const engine::json::Value& payload, NameScreenLayout layout) {
    // Going on without the new token would send the previous session's.
    if (!takeSignInToken(*QV_Header::g(), payload)) {
        abandonSignIn(screen);
        return false;
    }
    engine::Scene* next = nullptr;
    switch (signInNextStep(payload)) {
        case SignInStep::ChooseName:
        case SignInStep::ChooseNameToo:
            next = nameScreen(layout);
            break;
        case SignInStep::SetPin:
        case SignInStep::SetPinToo:
            next = pinScreen();
            break;
        case SignInStep::AccountComplete:
            return true;
        default:
            break;
    }
    // The busy overlay goes with the sign-in screen.
    if (!ulvet::replaceRunningScreen(next)) abandonSignIn(screen);
    return false;
}

void openHomeAfterSignIn(engine::Node* screen) {
    if (!ulvet::replaceRunningScreen(ulvet::screens::kMain)) abandonSignIn(screen);
}

}  // namespace ulvet
