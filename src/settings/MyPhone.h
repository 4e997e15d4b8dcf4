// The phone verification: the member's own number behind the fixed calling code +82, a code the
// server sends by SMS and checks, all within a countdown of 180 seconds. As a screen of the security
// menu a success marks security step 2 done; as a pop-up over the amount screen it leaves its result
// in `QV_Header::phoneVerifyResult` and removes itself:
// - the opener writes PhoneVerifyResult::None, creates the screen, calls SetType(MyPhoneType::Popup)
//   and adds it as a child (z 0, no tag);
// - the pop-up writes Verified on a successful check and None when the member leaves it, each time
//   removing itself; on a time-out it writes nothing and the security menu replaces the whole screen;
// - the opener's timer, on seeing Verified, writes None and goes on.
// In the pop-up the back key closes the pop-up and goes no further.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/QVSelDelegate.h"
#include "core/ValueSets.h"
#include "engine/EditBox.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"

namespace engine {
class HttpClient;
class HttpResponse;
}  // namespace engine

class MyPhone : public engine::Scene,
                public engine::EditBoxDelegate,
                public engine::ScrollViewDelegate,
                public QVSelDelegate {
public:
    // A new screen of type Standalone in the phone-entry state, or null when its initialisation
    // fails. It does not show itself.
    static MyPhone* createScene();

    bool init() override;

    ENGINE_TYPE_NAME(MyPhone, Scene);

    // This screen opens no picker: only removes one.
    void closeM(int v) override;

    // MyPhoneType; the amount screen sets Popup right after createScene, before adding it.
    void SetType(int type);
    // Tag 0: leave; 1: request a code; 2: check the code; 99 (the calling code): nothing.
    void menuCallback(engine::Ref* sender, int tag);
    // Switches to the code entry and starts the countdown; again, it changes nothing further.
    void CheckCon();
    // The countdown, every second once the code entry has started.
    void myTick(float dt);
    // The reply handler of the code request (tag 1) and the code check (tag 2).
    void HttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response);

    static constexpr int kBackTag = 0;
    static constexpr int kRequestTag = 1;
    static constexpr int kConfirmTag = 2;
    static constexpr int kCallingCodeTag = 99;
    // Child tags in the content layer.
    static constexpr int kCallingCodeLabelTag = 10;
    static constexpr int kRequestMenuTag = 50;
    static constexpr int kRequestLabelTag = 51;
    static constexpr int kConfirmMenuTag = 60;
    static constexpr int kConfirmLabelTag = 61;
    static constexpr int kCountdownTag = 70;
    static constexpr int kSecondsToType = 180;

    std::int32_t verifyType = MyPhoneType::Standalone;
    std::int32_t secondsLeft = kSecondsToType;
    engine::WeakPtr<engine::EditBox> phoneBox;
    engine::WeakPtr<engine::EditBox> codeBox;

    MyPhone() = default;

protected:
    ~MyPhone() override = default;

private:
    engine::Node* content() const { return getChildByTag(ScreenTag::ContentLayer); }
    void requestCode();
    void checkCode();
    // The back button and the back key: the pop-up closes with None, the screen returns to the menu.
    void leave();
    // A check is out: Confirm sends nothing more until its reply is handled.
    bool checkInFlight_ = false;
};
