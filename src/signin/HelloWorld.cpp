#include "signin/HelloWorld.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "core/ApiReply.h"
#include "core/ApiRequest.h"
#include "core/BackKey.h"
#include "core/Delays.h"
#include "core/Messages.h"
#include "core/NodeBuilders.h"
#include "core/OpenScreen.h"
#include "core/Palette.h"
#include "core/QV_Header.h"
#include "core/RecordFill.h"
#include "core/SetLanguage.h"
#include "core/Texts.h"
#include "core/ValueSets.h"
#include "engine/Director.h"
#include "engine/LocalClock.h"
#include "engine/UserDefault.h"
#include "signin/Agree.h"
#include "signin/SignInSteps.h"

using engine::Color4B;
using engine::Vec2;
using ulvet::addPicture;
using ulvet::addText;
using ulvet::palette::kBlack;
using ulvet::palette::kWhite;

namespace {

using ulvet::palette::kMidGrey;
constexpr Color4B kOverlayBlue{230, 243, 253, 255};
// Loading, Loading2 and endKill are all given this tag, so the call that ends a cover names the
// one that was put up.
constexpr int kBusyTag = ScreenTag::BusyBlocker;

// The permission overlay below its button, in the order it is built: text, y from the top (h - y),
// font, size, colour; a null text is the separator line.
struct OverlayLine {
    const char* text;
    float fromTop;
    const char* font;
    float size;
    Color4B colour;
};

constexpr OverlayLine kOverlayLines[] = {
    {"Quor Wallet 이용안내", 60, "fonts/3.ttf", 40, kBlack},
    {"Quor Wallet을 이용하려면\n아래의 권한을 허용해주세요.", 150, "fonts/2.ttf", 28, kMidGrey},
    {"주소록 및 전화", 290, "fonts/3.ttf", 32, kBlack},
    {"내 기기에 저장된 주소록을 친구목록 및 친구에게 보내기를\n위하여 주소록 권한 허용이 필요합니다.\n\n"
     "내 기기에서 받은 인증 상태를 유지하고 Quor Wallet을 지속적으로\n이용하기 위하여 기기정보 접근 허용이 "
     "필요합니다.",
     390, "fonts/2.ttf", 24, kMidGrey},
    {nullptr, 500, nullptr, 0, {}},
    {"사진 및 동영상", 560, "fonts/3.ttf", 32, kBlack},
    {"내 기기에서 QR 정보를 인식할 수 있도록\n사진 및 동영상 촬영 기능 허용이 필요합니다.", 660,
     "fonts/2.ttf", 24, kMidGrey},
    {nullptr, 730, nullptr, 0, {}},
    {"저장", 830, "fonts/3.ttf", 32, kBlack},
    {"내 기기에 게임설정내용을 저장하기 위하여\n저장 접근 허용이 필요합니다.", 930, "fonts/2.ttf", 24,
     kMidGrey},
    {nullptr, 1000, nullptr, 0, {}},
};

// Each code has two characters, and storeOwnNumber relies on that when it cuts the number at + 2.
constexpr std::array<std::string_view, 3> kRecognisedCodes = {"82", "63", "86"};

}  // namespace

engine::Scene* HelloWorld::createScene() {
    return engine::createNode<HelloWorld>();
}

bool HelloWorld::init() {
    if (!Scene::init()) return false;
    Reflash();
    QV_Header::g()->autoLogin = engine::UserDefault::instance().getBoolForKey("Auto", false);
    ulvet::listenForBackKey(this, [this] { StartBMsg(); });
    return true;
}

void HelloWorld::closeM(int) {
    removeChildByTag(ScreenTag::PickerPopup);
}

// The picker closes on any answer, but only an index inside CallingCodeTable changes phoneCode; -1
// leaves the old code. The range test comes before the cast, which would turn -1 into a huge
// number.
void HelloWorld::closeM2(int, int index) {
    removeChildByTag(ScreenTag::PickerPopup);
    if (index < 0 || index >= static_cast<int>(CallingCodeTable.size())) return;
    std::snprintf(phoneCode, sizeof phoneCode, "%d", CallingCodeTable[static_cast<std::size_t>(index)].code);
}

void HelloWorld::Reflash() {
    removeChildByTag(ScreenTag::ContentLayer);
    const engine::Size visible = ulvet::visibleSize();
    const float w = visible.width;
    const float h = visible.height;

    auto* content = engine::LayerColor::create(kWhite, w, h);
    addPicture(content, "res/bg.png", Vec2(w / 2, h / 2));
    addPicture(content, "res/title_logo.png", Vec2(w / 2, h - 260));
    addPicture(content, "res/logo.png", Vec2(w / 2, h / 2 + 200));
    addPicture(content, "res/title.png", Vec2(w / 2, h / 2));
    addPicture(content, "res/title2.png", Vec2(w / 2, h / 2 - 85));
    ulvet::addPictureButton(content, "res/btn.png", kStartTag, Vec2(w / 2, 78),
                            [this](engine::Ref* sender) { menuLoginCallback(sender, kStartTag); });
    addText(content, std::string(ulvet::uiText("시작하기", "Start with cellphone", "在手机上以开始")),
            "fonts/3.ttf", 32, kWhite, Vec2(w / 2, 78));
    addChild(content, 0, ScreenTag::ContentLayer);

    if (!QV_Header::g()->GetOK().empty()) return;
    showPermissionOverlay();
}

void HelloWorld::showPermissionOverlay() {
    const engine::Size visible = ulvet::visibleSize();
    const float w = visible.width;
    const float h = visible.height;
    // Korean in every language. Its button lies exactly over the start button.
    auto* overlay = engine::LayerColor::create(kOverlayBlue, w, h);
    ulvet::addPictureButton(overlay, "e-BTN_red.png", kPermissionTag, Vec2(w / 2, 78),
                            [this](engine::Ref* sender) { menuCallback(sender, kPermissionTag); });
    addText(overlay, "허용하기", "fonts/3.ttf", 40, kWhite, Vec2(w / 2, 78));
    addText(overlay, "권한 허용 후 Quor Wallet을 시작합니다.\n아래 '허용하기'를 눌러 권한을 허용해 주세요.",
            "fonts/2.ttf", 26, kMidGrey, Vec2(w / 2, 200), Vec2(0.5f, 0.5f), engine::TextHAlignment::Center);
    for (const OverlayLine& line : kOverlayLines) {
        const Vec2 at(w / 2, h - line.fromTop);
        if (!line.text) {
            addPicture(overlay, "l.png", at);
            continue;
        }
        addText(overlay, line.text, line.font, line.size, line.colour, at, Vec2(0.5f, 0.5f),
                engine::TextHAlignment::Center);
    }
    addChild(overlay, 999, ScreenTag::PermissionPage);
}

// The answer is polled: CallCheck asks the host, and onCheckPer looks for the result. The cover
// and the poll are set up before the question, so a quick answer is simply found at the next tick.
void HelloWorld::menuCallback(engine::Ref*, int tag) {
    if (tag != kPermissionTag) return;
    QV_Header* shared = QV_Header::g();
    removeChildByTag(ScreenTag::PermissionPage);
    shared->Loading2(this, true, kBusyTag, kBusyTag);
    schedule(&HelloWorld::onCheckPer, 0.1f);
    shared->CallCheck();
}

void HelloWorld::onCheckPer(float) {
    QV_Header* shared = QV_Header::g();
    // With only one of the two answers present the poll stays scheduled and looks again 0.1 s
    // later.
    if (shared->GetOK().empty() || shared->GetOK2().empty()) return;
    shared->endKill(this, kBusyTag);
    // Without this the poll would go on and call endKill at every tick.
    unschedule(&HelloWorld::onCheckPer);
}

void HelloWorld::menuLoginCallback(engine::Ref*, int) {
    QV_Header* shared = QV_Header::g();
    if (shared->GetOK().empty()) {
        engine::Director::getInstance()->end();
        return;
    }
    engine::UserDefault& settings = engine::UserDefault::instance();
    if (settings.getStringForKey("MYPHONENUM").empty()) {
        if (settings.getStringForKey("MYCHECK").empty()) {
            ulvet::replaceRunningScreen(Agree::createScene());
            return;
        }
        const std::string number = shared->GetMyPhoneNum(true);
        if (number.empty()) {
            ulvet::showMessage(ulvet::byLanguage(shared->language, "전화번호 읽어오기 실패",
                                                 "Failed to read phone number", "无法读取电话号码。"));
            return;
        }
        storeOwnNumber(number);
    }
    shared->Loading(this, true, kBusyTag, kBusyTag);
    shared->loginProvider = LoginProvider::OwnAccount;
    signUpSent_ = false;
    sendSignIn();
}

// Splits the number at a leading country code. "+82-10-1234-5678" loses its hyphens, "82" is found
// at position 1, and the parts become "82" and "1012345678".
void HelloWorld::storeOwnNumber(const std::string& number) {
    std::string digits = number;
    std::erase(digits, '-');

    std::string rest = digits;
    const std::string countryCode = QV_Header::g()->countryCode;
    // The default when no recognised code stands at the front: "010-1234-5678" contains none of
    // them, so it gets countryCode and keeps all its digits, "01012345678".
    std::snprintf(phoneCode, sizeof phoneCode, "%s", countryCode.c_str());
    for (std::string_view code : kRecognisedCodes) {
        const std::size_t at = digits.size() >= 2 ? digits.find(code) : std::string::npos;
        // Position 0 is a bare code, position 1 one that follows a plus sign. A code that is not
        // found gives npos, the largest size_t, and fails the test like one further inside the
        // number.
        if (at <= 1) {
            // The length is passed along because a string_view need not end in a null character.
            std::snprintf(phoneCode, sizeof phoneCode, "%.*s", static_cast<int>(code.size()), code.data());
            rest = digits.substr(at + 2);
            break;
        }
    }
    // A code typed twice in a row counts once.
    if (rest.size() >= 4) {
        for (std::string_view code : {"86", "63", "82"}) {
            if (rest.starts_with(std::string(code) + std::string(code))) {
                rest.erase(0, 2);
                break;
            }
        }
    }

    std::fill(std::begin(phoneDigits), std::end(phoneDigits), '\0');
    std::snprintf(phoneDigits, sizeof phoneDigits, "%s", rest.c_str());
    // Counted from the buffer and not from rest, so the count agrees with what was kept if
    // snprintf had to cut the text to 49 characters.
    phoneDigitCount = static_cast<std::int32_t>(std::char_traits<char>::length(phoneDigits));

    engine::UserDefault& settings = engine::UserDefault::instance();
    // The parts are joined without a separator, "82" and "1012345678" giving "821012345678". Once
    // this is stored, later presses go straight to the sign-in.
    settings.setStringForKey("MYPHONENUM", std::string(phoneCode) + phoneDigits);
    settings.flush();
}

// Serves both the first attempt and the one after a sign-up. The number is asked from QV_Header
// each time, because phoneDigits stays empty when the press found "MYPHONENUM" already stored.
void HelloWorld::sendSignIn() {
    QV_Header* shared = QV_Header::g();
    ulvet::sendApiRequest(this, &HelloWorld::HttpRequestCompleted, "socialLogin", std::to_string(kSignInTag),
                          "social_id=%s&social_name=mobile&uuid=%s&os=Android&fcm_tokenid=%s",
                          {shared->GetMyPhoneNum(true), shared->GetUUID(), shared->GetFCM()});
}

void HelloWorld::HttpRequestCompleted(engine::HttpClient*, engine::HttpResponse* response) {
    // The overlay stays up through the whole chain, the sign-up after a refused sign-in included,
    // so this handler hides it itself wherever the chain ends.
    ulvet::ReplyRules rules;
    rules.messageWhenUnreadable = false;
    rules.hideOverlay = false;
    // One automatic sign-up per press: a sign-in refused again after it ends the chain with the
    // server's message, instead of signing up and in for as long as the server refuses.
    const bool signUpDue = !signUpSent_;
    // The predicate picks out the one refusal that this handler follows up itself, a sign-in with
    // no sign-up sent yet in this press. The branch below tests the same condition, so the two
    // must change together.
    const ulvet::ApiReply reply = ulvet::ApiReply::open(
        this, response, rules,
        [signUpDue](const ulvet::ApiReply& refused) { return signUpDue && refused.tag() == kSignInTag; });
    if (!reply.succeeded()) {
        if (reply.outcome() == ulvet::ApiReply::Outcome::Refused && reply.tag() == kSignInTag && signUpDue) {
            // Set before the step is queued, so a second refusal finds it true. The longest
            // refused chain is thus sign-in 999, sign-up 998, sign-in 999, then hideBusy.
            signUpSent_ = true;
            runStep(&HelloWorld::myInfoCallback5);
            return;
        }
        hideBusy();
        return;
    }

    QV_Header* shared = QV_Header::g();
    const engine::json::Value& payload = reply.payload();
    switch (reply.tag()) {
        case kSignInTag:
            // The chain goes on only when followSignInReply returns true; on false this handler
            // queues no further step.
            if (ulvet::followSignInReply(this, payload, ulvet::NameScreenLayout::NameLayout))
                runStep(&HelloWorld::myInfoCallback1117);
            break;
        case kSignUpTag:
            runStep(&HelloWorld::myInfoCallback3);
            break;
        case kLanguageTag:
            runStep(&HelloWorld::myInfoCallback1);
            break;
        case kMyInfoTag:
            // Must come before the next step, which reads myInfo.userid for the OTP request.
            ulvet::fillMyInfo(*shared, payload);
            runStep(&HelloWorld::myInfoCallback222);
            break;
        case kOtpTag:
            shared->myInfo.otpkey = engine::json::text(payload, "otpkey");
            runStep(&HelloWorld::myInfoCallback2);
            break;
        case kAttendanceTag:
            // Done before the last step is queued, so attendedToday is up to date when the home
            // screen opens.
            checkAttendance(payload);
            runStep(&HelloWorld::myInfoCallback4);
            break;
        default:
            break;
    }
}

// Compares with the date kept by myInfoCallback2 and not with the clock, so a reply that arrives
// after midnight is still matched to the day of the request. 5 March 2025 becomes "2025-03-05",
// which matches a regdate of "2025-03-05 08:15:00".
void HelloWorld::checkAttendance(const engine::json::Value& items) {
    char today[32];
    std::snprintf(today, sizeof today, "%04d-%02d-%02d", attendYear, attendMonth, attendDay);
    const std::string_view wanted(today);
    for (const engine::json::Value& item : engine::json::array(items).GetArray()) {
        const std::string regdate = engine::json::text(item, "regdate");
        // substr from 0 does not throw on a short or empty text; it gives fewer characters, which
        // cannot equal the ten of the date. Without a match attendedToday keeps its earlier value,
        // since nothing here clears it.
        if (std::string_view(regdate).substr(0, 10) == wanted) QV_Header::g()->attendedToday = true;
    }
}

// The member pointer lets the handler name the next step without a closure of its own. It is
// captured by value because the step runs after this call has returned.
void HelloWorld::runStep(void (HelloWorld::*step)()) {
    ulvet::runAfter(this, 0.1f, [this, step] { (this->*step)(); });
}

void HelloWorld::hideBusy() {
    QV_Header::g()->Loading(this, false, kBusyTag, kBusyTag);
}

// social_id and mobile carry the same number. The values fill the format by position, so a new
// field needs its value at the same place in the list.
void HelloWorld::myInfoCallback5() {
    QV_Header* shared = QV_Header::g();
    const std::string number = shared->GetMyPhoneNum(true);
    ulvet::sendApiRequest(
        this, &HelloWorld::HttpRequestCompleted, "socialJoin", std::to_string(kSignUpTag),
        "social_id=%s&social_name=mobile&mobile=%s&email=%s&uuid=%s&os=Android&fcm_tokenid=%s",
        {number, shared->GetMyPhoneNum(true), shared->GetLogin(2), shared->GetUUID(), shared->GetFCM()});
}

// The sign-up reply itself is not used to enter; the new account goes through the ordinary
// sign-in, whose reply decides how the chain goes on.
void HelloWorld::myInfoCallback3() {
    sendSignIn();
}

// The language goes in through the format that setLanguageFormat returns, which leaves the token
// as the one value to fill in.
void HelloWorld::myInfoCallback1117() {
    const QV_Header* shared = QV_Header::g();
    ulvet::sendApiRequest(this, &HelloWorld::HttpRequestCompleted, "setLanguage",
                          std::to_string(kLanguageTag), ulvet::setLanguageFormat(shared->language),
                          {shared->token});
}

void HelloWorld::myInfoCallback1() {
    ulvet::sendApiRequest(this, &HelloWorld::HttpRequestCompleted, "getMyInfo", std::to_string(kMyInfoTag),
                          "token=%s", {QV_Header::g()->token});
}

// Needs the account record in place, as userid comes from the getMyInfo reply.
void HelloWorld::myInfoCallback222() {
    const QV_Header* shared = QV_Header::g();
    ulvet::sendApiRequest(this, &HelloWorld::HttpRequestCompleted, "getOTP", std::to_string(kOtpTag),
                          "token=%s&userid=%s", {shared->token, shared->myInfo.userid});
}

void HelloWorld::myInfoCallback2() {
    const std::tm today = engine::clock::localTime(engine::clock::now());
    // std::tm counts years from 1900 and months from 0, so March 2025 arrives as 125 and 2 and is
    // stored as 2025 and 3.
    attendYear = today.tm_year + 1900;
    attendMonth = today.tm_mon + 1;
    attendDay = today.tm_mday;
    // The request covers a whole month; attendDay is not sent but kept for checkAttendance to pick
    // out the day.
    ulvet::sendApiRequest(this, &HelloWorld::HttpRequestCompleted, "getAttendanceList",
                          std::to_string(kAttendanceTag), "token=%s&year=%d&month=%d",
                          {QV_Header::g()->token, attendYear, attendMonth});
}

// The end of a successful chain. The reply handler leaves the overlay up, so it is hidden here
// before the home screen opens.
void HelloWorld::myInfoCallback4() {
    hideBusy();
    ulvet::openHomeAfterSignIn(this);
}

void HelloWorld::StartBMsg() {
    // The closure sends the end of the toast through EndBMsg, which ignores the band and ends the
    // toast by way of the scene.
    ulvet::startBackToast(this, [this](engine::Node* band) { EndBMsg(band); });
}

void HelloWorld::EndBMsg(engine::Node*) {
    ulvet::endBackToast(this);
}
