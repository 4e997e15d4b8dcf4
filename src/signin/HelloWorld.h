// The phone-number login that follows the host's logout request: one start button that signs the
// member in with the phone's own number, a permission overlay while the host reports no permissions,
// and the terms screens for a member who has neither an own number nor the terms accepted yet. Its
// reply handler follows the sign-in: a sign-up for a new number, the server's next step, and for a
// complete account the language, the account record, the OTP key and the attendance before the
// home screen.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/QVSelDelegate.h"
#include "engine/Json.h"
#include "engine/Ref.h"
#include "engine/Scene.h"

namespace engine {
class HttpClient;
class HttpResponse;
}  // namespace engine

class HelloWorld : public engine::Scene, public QVSelDelegate {
public:
    // A new screen, or null when its initialisation fails. It does not show itself.
    static engine::Scene* createScene();

    // Builds the layout, reads "Auto" and listens for the back key; sends nothing.
    bool init() override;

    // The calling-code picker's answers; the screen itself opens no picker.
    void closeM(int v) override;
    void closeM2(int mode, int index) override;

    ENGINE_TYPE_NAME(HelloWorld, Scene);

    // (Re)builds the content layer, and the permission overlay while the host reports none.
    void Reflash();
    // The start button (tag 99).
    void menuLoginCallback(engine::Ref* sender, int tag);
    // The permission overlay's button (tag 67).
    void menuCallback(engine::Ref* sender, int tag);
    // The permission poll, every 0.1 s after the permission button.
    void onCheckPer(float dt);

    void StartBMsg();
    void EndBMsg(engine::Node* node);

    // The reply handler of every request of this screen, dispatched on the request's tag.
    void HttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response);

    // The chain's steps, each run 0.1 s after the reply before it.
    void myInfoCallback5();     // "socialJoin" after a refused sign-in
    void myInfoCallback3();     // "socialLogin" again after the sign-up
    void myInfoCallback1117();  // "setLanguage"
    void myInfoCallback1();     // "getMyInfo"
    void myInfoCallback222();   // "getOTP"
    void myInfoCallback2();     // today's date, "getAttendanceList"
    void myInfoCallback4();     // the home screen

    // Tags of the buttons and of the requests.
    static constexpr int kStartTag = 99;
    static constexpr int kPermissionTag = 67;
    static constexpr int kSignInTag = 999;
    static constexpr int kSignUpTag = 998;
    static constexpr int kLanguageTag = 1117;
    static constexpr int kMyInfoTag = 1111;
    static constexpr int kOtpTag = 2222;
    static constexpr int kAttendanceTag = 1112;

    // The own number, split when the start button first stores it. The national part is the
    // member's sign-in ID, so it is kept whole: room for the 49 characters of an own number.
    char phoneCode[20] = {};
    char phoneDigits[50] = {};
    std::int32_t phoneDigitCount = 0;
    // The local date that the attendance request asked for.
    std::int32_t attendYear = 0;
    std::int32_t attendMonth = 0;
    std::int32_t attendDay = 0;

    HelloWorld() = default;

protected:
    ~HelloWorld() override = default;

private:
    void showPermissionOverlay();
    // Splits the own number into phoneCode and phoneDigits and stores it as "MYPHONENUM".
    void storeOwnNumber(const std::string& number);
    void sendSignIn();
    // Sets attendedToday when an item's "regdate" begins with the date the request asked for.
    void checkAttendance(const engine::json::Value& items);
    void runStep(void (HelloWorld::*step)());
    void hideBusy();

    // Whether this press of the start button has already signed the number up once.
    bool signUpSent_ = false;
};
