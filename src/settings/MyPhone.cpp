#include "settings/MyPhone.h"

#include <cstdio>
#include <string>

#include "core/ApiReply.h"
#include "core/ApiRequest.h"
#include "core/Messages.h"
#include "core/NodeBuilders.h"
#include "core/OpenScreen.h"
#include "core/Palette.h"
#include "core/QV_Header.h"
#include "core/Texts.h"
#include "engine/Director.h"
#include "engine/Event.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Sprite.h"
#include "settings/FormBox.h"
#include "settings/SecurityPage.h"
#include "settings/SecuritySet.h"

using engine::Color4B;
using engine::Vec2;
using ulvet::addPicture;
using ulvet::addText;
using ulvet::uiText;
using ulvet::palette::kBlack;
using ulvet::palette::kWhite;

namespace {

using ulvet::kLeftMiddle;
using ulvet::palette::kPaleSlate;
using ulvet::palette::kPromptGrey;
using ulvet::palette::kWarningRed;
constexpr Vec2 kCentre{0.5f, 0.5f};

// The widths make the two boxes end at the same x although the first starts further right, after
// the calling code: init centres them on 332 and 262, and 332 + 344 / 2 = 504 = 262 + 484 / 2.
constexpr ulvet::FormBoxLook kPhoneBox{engine::Size(344, 96), "res/setting/e2.png", 35, kBlack};
constexpr ulvet::FormBoxLook kCodeBox{engine::Size(484, 96), "res/setting/e1.png", 35, kBlack};

std::string requestText() {
    return std::string(uiText("인증요청", "Request", "请求验证"));
}

// The completion and time-out messages say "Confirm" in English, the others "OK".
void showConfirmMessage(std::string_view message) {
    ulvet::showMessage(message, ulvet::confirmTitle(QV_Header::g()->language));
}

// Characters, not bytes, as the box counts them.
std::size_t characterCount(const std::string& value) {
    std::size_t count = 0;
    for (unsigned char byte : value) {
        // In UTF-8 a byte of the form 10xxxxxx continues a character, so counting the other bytes
        // counts characters: "확인" is six bytes long and gives 2.
        if ((byte & 0xC0) != 0x80) ++count;
    }
    return count;
}

// The countdown label's text for `seconds` left: "유효시간 02:59".
std::string countdownText(int seconds) {
    char clock[16];
    std::snprintf(clock, sizeof clock, " %02d:%02d", seconds / 60, seconds % 60);
    return std::string(uiText("유효시간", "Effective time", "有效时间")) + clock;
}

void openSecurityMenu() {
    ulvet::replaceRunningScreen(SecuritySet::createScene());
}

// A missing parent or child is passed over, because init leaves out controls whose pictures or
// labels could not be made.
void setChildVisible(engine::Node* parent, int tag, bool visible) {
    if (engine::Node* child = parent ? parent->getChildByTag(tag) : nullptr) child->setVisible(visible);
}

}  // namespace

MyPhone* MyPhone::createScene() {
    return engine::createNode<MyPhone>();
}

bool MyPhone::init() {
    if (!Scene::init()) return false;
    const engine::Size visible = ulvet::visibleSize();
    const float w = visible.width;
    const float h = visible.height;
    const int language = QV_Header::g()->language;
    const auto onButton = [this](engine::Ref* sender) {
        if (auto* item = dynamic_cast<engine::Node*>(sender)) menuCallback(sender, item->getTag());
    };

    auto* layer = ulvet::securityPage(
        std::string(uiText("휴대폰 본인 인증", "Mobile phone identity authentication", "手机身份验证")),
        language == UiLanguage::English ? 30.0f : 42.5f, onButton);

    const float phoneLine = h - 277;
    const float codeLine = h - 400;
    addText(
        layer,
        std::string(uiText("휴대폰 번호를 입력하세요.", "Enter your mobile number.", "请输入您的电话号码。")),
        "fonts/2.ttf", 35.5f, kPromptGrey, Vec2(41, h - 189), kLeftMiddle);
    addPicture(layer, "res/setting/e1.png", Vec2(262, phoneLine));
    // The calling code is fixed: its button neither grows when pressed nor does anything.
    engine::Sprite* codeFace = engine::Sprite::create("res/setting/e3.png");
    engine::Sprite* codePressed = engine::Sprite::create("res/setting/e3.png");
    if (codeFace && codePressed) {
        engine::MenuItemSprite* codeButton = engine::MenuItemSprite::create(codeFace, codePressed, onButton);
        codeButton->setTag(kCallingCodeTag);
        codeButton->setPosition(Vec2(90, phoneLine));
        layer->addChild(ulvet::menuAtOrigin(codeButton));
    }
    if (engine::Label* code =
            addText(layer, "+82", "fonts/2.ttf", 35.5f, kBlack, Vec2(25, phoneLine), kLeftMiddle))
        code->setTag(kCallingCodeLabelTag);

    if (engine::EditBox* box = ulvet::addFormBox(layer, kPhoneBox, Vec2(332, phoneLine), kCentre, this)) {
        box->setMaxLength(11);
        box->setReturnType(engine::EditBox::ReturnType::Next);
        box->setInputMode(engine::EditBox::InputMode::PhoneNumber);
        box->setText(QV_Header::g()->GetMyPhoneNum(false));
        box->setEnabled(false);
        phoneBox = box;
    }
    if (engine::MenuItemSprite* request = ulvet::pictureButton("res/setting/b1.png", onButton)) {
        request->setTag(kRequestTag);
        request->setPosition(Vec2(608, phoneLine));
        layer->addChild(ulvet::menuAtOrigin(request), 0, kRequestMenuTag);
    }
    if (engine::Label* label = addText(layer, requestText(), "fonts/2.ttf", 37, kWhite, Vec2(608, phoneLine)))
        label->setTag(kRequestLabelTag);

    if (engine::EditBox* box = ulvet::addFormBox(layer, kCodeBox, Vec2(262, codeLine), kCentre, this)) {
        box->setMaxLength(8);
        // Shown in the clear on the screen, the code is still nothing to log or print.
        box->setHoldsSecret(true);
        box->setReturnType(engine::EditBox::ReturnType::Next);
        box->setInputMode(engine::EditBox::InputMode::PhoneNumber);
        box->setVisible(false);
        codeBox = box;
    }
    if (engine::MenuItemSprite* confirm = ulvet::pictureButton("res/setting/b1.png", onButton)) {
        confirm->setTag(kConfirmTag);
        confirm->setPosition(Vec2(608, codeLine));
        layer->addChild(ulvet::menuAtOrigin(confirm), 0, kConfirmMenuTag);
    }
    if (engine::Label* label = addText(layer, std::string(uiText("인증하기", "Confirm", "身份验证")),
                                       "fonts/2.ttf", 37, kWhite, Vec2(608, codeLine)))
        label->setTag(kConfirmLabelTag);
    if (engine::Label* countdown = addText(layer, countdownText(kSecondsToType), "fonts/2.ttf", 32,
                                           kWarningRed, Vec2(23, h - 490), kLeftMiddle))
        countdown->setTag(kCountdownTag);
    setChildVisible(layer, kConfirmMenuTag, false);
    setChildVisible(layer, kConfirmLabelTag, false);
    setChildVisible(layer, kCountdownTag, false);
    addPicture(layer, "res/pemo-logo.png", Vec2(w / 2, 328));
    addChild(layer, 0, ScreenTag::ContentLayer);

    engine::EventListenerKeyboard* keys = engine::EventListenerKeyboard::create();
    // Over the amount screen the pop-up takes the back key whole: the screen behind must not act on
    // the same press.
    keys->onKeyPressed = [this](int keyCode, engine::Event* event) {
        if (keyCode == BackKeyCode && verifyType == MyPhoneType::Popup) event->stopPropagation();
    };
    keys->onKeyReleased = [this](int keyCode, engine::Event* event) {
        if (keyCode != BackKeyCode) return;
        if (verifyType == MyPhoneType::Popup) event->stopPropagation();
        leave();
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
    return true;
}

void MyPhone::SetType(int type) {
    verifyType = type;
    if (verifyType != MyPhoneType::Popup || getChildByTag(ScreenTag::TapSwallower)) return;
    // Taps on the pop-up's free space must not reach the amount screen's buttons behind it.
    const engine::Size visible = ulvet::visibleSize();
    engine::MenuItem* swallower = engine::MenuItem::create(visible);
    swallower->setPosition(Vec2(visible.width / 2, visible.height / 2));
    // At z -1 it lies beneath the content layer at 0, so the pop-up's own buttons still get their
    // taps first.
    addChild(ulvet::menuAtOrigin(swallower), -1, ScreenTag::TapSwallower);
}

void MyPhone::menuCallback(engine::Ref*, int tag) {
    switch (tag) {
        case kBackTag:
            leave();
            break;
        case kRequestTag:
            requestCode();
            break;
        case kConfirmTag:
            checkCode();
            break;
        default:
            break;
    }
}

void MyPhone::CheckCon() {
    engine::Node* layer = content();
    if (!layer) return;
    const engine::Size visible = ulvet::visibleSize();
    const float phoneLine = visible.height - 277;
    setChildVisible(layer, kRequestMenuTag, false);
    setChildVisible(layer, kRequestLabelTag, false);
    setChildVisible(layer, kConfirmMenuTag, true);
    setChildVisible(layer, kConfirmLabelTag, true);
    setChildVisible(layer, kCountdownTag, true);
    if (engine::EditBox* box = phoneBox.get()) box->setEnabled(false);
    if (engine::EditBox* box = codeBox.get()) box->setVisible(true);
    if (engine::Sprite* greyed = engine::Sprite::create("res/setting/b2.png")) {
        greyed->setPosition(Vec2(608, phoneLine));
        layer->addChild(greyed, 0, kRequestMenuTag);
    }
    if (engine::Label* label =
            addText(layer, requestText(), "fonts/2.ttf", 37, kPaleSlate, Vec2(608, phoneLine)))
        label->setTag(kRequestLabelTag);
    // Scheduled again, the running countdown keeps its phase and its seconds.
    schedule(&MyPhone::myTick, 1.0f);
}

void MyPhone::requestCode() {
    CheckCon();
    const std::string number = ulvet::boxText(phoneBox);
    if (characterCount(number) != 11) {
        ulvet::showMessage({});
        return;
    }
    ulvet::sendApiRequest(
        this, &MyPhone::HttpRequestCompleted, "sendConfirmCode", std::to_string(kRequestTag),
        "token=%s&media=mobile&mobile_number=82%s&mobile_country_code=KR", {QV_Header::g()->token, number});
}

void MyPhone::checkCode() {
    if (checkInFlight_) return;
    const std::string code = ulvet::boxText(codeBox);
    if (characterCount(code) != 6) {
        ulvet::showMessage({});
        return;
    }
    checkInFlight_ = ulvet::sendApiRequest(this, &MyPhone::HttpRequestCompleted, "checkConfirmCode",
                                           std::to_string(kConfirmTag),
                                           "token=%s&media=mobile&confirm_number=%s&mobile_number=82%s",
                                           {QV_Header::g()->token, code, ulvet::boxText(phoneBox)});
}

void MyPhone::myTick(float) {
    const int seconds = secondsLeft;
    secondsLeft = seconds - 1;
    if (seconds <= 0) {
        unschedule(&MyPhone::myTick);
        showConfirmMessage(uiText("인증시간을 초과했습니다.", "Authentication timed out.", "验证超时"));
        openSecurityMenu();
        return;
    }
    if (engine::Node* layer = content()) {
        if (auto* countdown = dynamic_cast<engine::Label*>(layer->getChildByTag(kCountdownTag)))
            countdown->setString(countdownText(seconds - 1));
    }
}

void MyPhone::HttpRequestCompleted(engine::HttpClient*, engine::HttpResponse* response) {
    const ulvet::ApiReply reply = ulvet::ApiReply::open(this, response);
    if (!response || reply.tag() == kConfirmTag) checkInFlight_ = false;
    if (!reply.succeeded()) return;
    switch (reply.tag()) {
        case kRequestTag:
            CheckCon();
            break;
        case kConfirmTag:
            if (verifyType == MyPhoneType::Popup) {
                QV_Header::g()->phoneVerifyResult = PhoneVerifyResult::Verified;
                removeFromParentAndCleanup(true);
                break;
            }
            showConfirmMessage(
                uiText("인증을 완료하셨습니다.", "You have completed verification.", "您已完成验证。"));
            QV_Header::g()->securityStepDone[1] = true;
            openSecurityMenu();
            break;
        default:
            break;
    }
}

// None has to be in place before the pop-up goes, and the return keeps the pop-up from also
// replacing the scene behind it.
void MyPhone::leave() {
    if (verifyType == MyPhoneType::Popup) {
        QV_Header::g()->phoneVerifyResult = PhoneVerifyResult::None;
        removeFromParentAndCleanup(true);
        return;
    }
    openSecurityMenu();
}

void MyPhone::closeM(int) {
    removeChildByTag(ScreenTag::PickerPopup, true);
}
