#include "core/MyPass.h"

#include <cstring>
#include <string>

#include "core/ApiReply.h"
#include "core/ApiRequest.h"
#include "core/Delays.h"
#include "core/HeaderBar.h"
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

using engine::Color4B;
using engine::Vec2;
using ulvet::replaceRunningScreen;
using ulvet::palette::kWhite;

namespace {

// Also the index of the terminating zero, so each digit buffer needs room for at least seven
// characters.
constexpr int kDigits = 6;
constexpr int kKeyCount = 12;

using ulvet::palette::kBlue;
using ulvet::palette::kSoftInk;

struct PadTexts {
    std::string_view title;
    std::string_view prompt;
};

PadTexts textsFor(int mode, int language) {
    using ulvet::byLanguage;
    switch (mode) {
        case PassMode::SetPin:
            return {byLanguage(language, "비밀번호 설정하기", "Password setting", "设置密码"),
                    byLanguage(language, "비밀번호 6자리를 입력해 주세요.",
                               "Enter 6 digit password for transaction", "请输入6位数的交易密码")};
        case PassMode::ConfirmPin:
            return {byLanguage(language, "비밀번호 설정하기", "Password setting", "设置密码"),
                    byLanguage(language, "비밀번호를 한 번 더 입력해주세요.", "Enter password again",
                               "请再次输入密码")};
        case PassMode::VerifyForPhoneChange:
            return {byLanguage(language, "비밀번호", "Enter Password", "输入密码"),
                    byLanguage(language, "기존 비밀번호 숫자 6자리를 입력하세요", "Enter a 6 digit password",
                               "请输入6位数密码")};
        case PassMode::Otp:
            return {"OTP 입력", "OTP 6자리를 입력하세요"};
        // Serves the settings and transfer checks, which have no case of their own.
        default:
            return {byLanguage(language, "비밀번호", "Enter Password", "输入密码"),
                    byLanguage(language, "개인정보 보호를 위해\n\n비밀번호를 입력해주세요.",
                               "Enter a 6 digit password", "请输入6位数密码")};
    }
}

std::string_view mismatchText(int language) {
    return ulvet::byLanguage(language, "PIN이 일치하지 않습니다.", "The PINs do not match.",
                             "两次输入的PIN码不一致。");
}

// The key label of key k: "1" to "9", then blank, "0", blank.
std::string keyLabel(int k) {
    if (k < 9) return std::string(1, static_cast<char>('1' + k));
    return k == 10 ? "0" : "";
}

// The digit of a keypad tag, or 0 for the blank keys.
char digitOfKey(int tag) {
    // Offsets 0 to 8 give '1' to '9', and offset 10 gives the character '0', which is not the '\0'
    // of a blank key. Callers must therefore compare with '\0', not with '0'.
    const int k = tag - MyPass::kFirstKeyTag;
    if (k >= 0 && k < 9) return static_cast<char>('1' + k);
    return k == 10 ? '0' : '\0';
}

}  // namespace

MyPass* MyPass::createScene() {
    return engine::createNode<MyPass>();
}

bool MyPass::init() {
    if (!Scene::init()) return false;
    const engine::Size visible = ulvet::visibleSize();
    auto* page = engine::LayerColor::create(kWhite, visible.width, visible.height);
    if (!page) return false;
    addChild(page, 0, ScreenTag::ContentLayer);

    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    engine::EventListenerKeyboard* keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](int keyCode, engine::Event* event) {
        if (keyCode != BackKeyCode) return;
        // Over an amount screen the same press must not also take that screen back.
        if (event) event->stopPropagation();
        menuCallback(nullptr, kBackTag);
    };
    dispatcher->addEventListenerWithSceneGraphPriority(keys, this);

    // Over an amount screen the pad covers it whole: a tap between the keys must not reach the
    // buttons underneath. The pad's own buttons lie above this and take their taps first.
    engine::EventListenerTouchOneByOne* cover = engine::EventListenerTouchOneByOne::create();
    cover->setSwallowTouches(true);
    cover->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    dispatcher->addEventListenerWithSceneGraphPriority(cover, this);
    return true;
}

// The confirming entry has its own buffer because the first PIN must stay in pinDigits for the
// comparison. The OTP is kept apart from the PIN too, and the remaining modes share pinDigits.
char* MyPass::entryDigits() {
    QV_Header* shared = QV_Header::g();
    if (mode == PassMode::ConfirmPin) return confirmDigits;
    if (mode == PassMode::Otp) return shared->otpDigits;
    return shared->pinDigits;
}

// Must choose by the same modes as entryDigits, or a digit would be stored in one buffer and
// counted in another. It returns a reference so that pressKey can advance the stored count.
std::int32_t& MyPass::entryCount() {
    QV_Header* shared = QV_Header::g();
    if (mode == PassMode::ConfirmPin) return confirmCount;
    if (mode == PassMode::Otp) return shared->otpCount;
    return shared->pinCount;
}

// Clearing resets the count and sets the end mark but leaves old digits in place; they are
// overwritten one by one, so a buffer holds a valid entry only once its count is six. The mode
// must be set before buildPage, which takes its texts from it.
void MyPass::SetType(int newMode) {
    QV_Header* shared = QV_Header::g();
    if (newMode == PassMode::ConfirmPin) {
        confirmCount = 0;
        confirmDigits[kDigits] = '\0';
    } else if (newMode == PassMode::Otp) {
        shared->otpCount = 0;
        shared->otpDigits[kDigits] = '\0';
    } else {
        shared->pinCount = 0;
        shared->pinDigits[kDigits] = '\0';
    }
    mode = newMode;
    buildPage();
}

void MyPass::buildPage() {
    const engine::Size visible = ulvet::visibleSize();
    const float w = visible.width;
    const float h = visible.height;
    const bool blue = isBlueTheme();
    const Color4B pageColour = blue ? kBlue : kWhite;
    const Color4B textColour = blue ? kWhite : kSoftInk;
    const PadTexts texts = textsFor(mode, QV_Header::g()->language);

    removeChildByTag(ScreenTag::ContentLayer, true);
    auto* content = engine::LayerColor::create(pageColour, w, h);
    addChild(content, 0, ScreenTag::ContentLayer);

    ulvet::addHeaderBar(content,
                        {.colour = pageColour,
                         .backImage = blue ? "res/back1.png" : "res/back.png",
                         .backTag = kBackTag,
                         .backPosition = blue ? Vec2(w - 50, 70) : Vec2(50, 70),
                         .title = ulvet::HeaderTitle{.text = std::string(texts.title),
                                                     .colour = textColour,
                                                     .position = Vec2(w / 2, 70)}},
                        [this](engine::Ref* sender) { menuCallback(sender, kBackTag); });

    if (engine::Label* prompt =
            ulvet::addText(content, std::string(texts.prompt), "fonts/2.ttf", 32, textColour,
                           Vec2(w / 2, h - 518), Vec2(0.5f, 0.5f), engine::TextHAlignment::Center)) {
        prompt->setVerticalAlignment(engine::TextVAlignment::Center);
    }
    ulvet::addPicture(content, blue ? "res/PN1.png" : "res/PN0.png", Vec2(w / 2, h - 414));

    for (int i = 0; i < kDigits; ++i) {
        if (engine::Label* star = ulvet::addText(content, "", "fonts/2.ttf", 32, blue ? kWhite : kBlue,
                                                 Vec2(180.0f + 72.0f * static_cast<float>(i), h - 384))) {
            star->setTag(kFirstStarTag + i);
        }
    }

    for (int k = 0; k < kKeyCount; ++k) {
        const int tag = kFirstKeyTag + k;
        engine::MenuItem* key = engine::MenuItem::create(
            engine::Size(240, 142), [this, tag](engine::Ref* sender) { menuCallback(sender, tag); });
        key->setTag(tag);
        key->setPosition(120.0f + 240.0f * static_cast<float>(k % 3),
                         497.0f - 142.0f * static_cast<float>(k / 3));
        ulvet::addText(key, keyLabel(k), "fonts/2.ttf", 48, textColour, Vec2(120, 71));
        engine::Menu* menu = ulvet::menuAtOrigin(key);
        content->addChild(menu);
    }
}

// The sender is ignored and may be null, as the back key passes it; the tag alone decides, and
// tags outside both ranges do nothing.
void MyPass::menuCallback(engine::Ref*, int tag) {
    if (tag == kBackTag) {
        backAction();
    } else if (tag >= kFirstKeyTag && tag < kFirstKeyTag + kKeyCount) {
        pressKey(tag);
    }
}

void MyPass::pressKey(int tag) {
    const char digit = digitOfKey(tag);
    // One entry, one action: while its outcome is not known, more digits are not a second entry.
    if (digit != '\0' && !awaitingOutcome_) {
        std::int32_t& count = entryCount();
        // With six digits already stored, nothing is added but the action below still runs. That
        // is how an entry kept after a failed send goes out again: the next digit key only
        // triggers it.
        if (count < kDigits) entryDigits()[count++] = digit;
        if (count == kDigits) runSixthDigitAction();
    }
    // Drawn after the action, because a mismatch sets the count back to 0 there and the stars must
    // then vanish.
    refreshStars();
}

void MyPass::runSixthDigitAction() {
    QV_Header* shared = QV_Header::g();
    // Every action hands over or sends; the ones that do neither (a mismatch, a body that does
    // not fit) clear this again.
    awaitingOutcome_ = true;
    switch (mode) {
        case PassMode::SetPin:
            if (MyPass* confirm = MyPass::createScene()) {
                // The new pad writes to its own buffer, so the PIN just typed stays in the shared
                // one for confirmAndSend to compare.
                confirm->SetType(PassMode::ConfirmPin);
                replaceRunningScreen(confirm);
            }
            break;
        case PassMode::ConfirmPin:
            confirmAndSend();
            break;
        case PassMode::VerifyForSettings:
        case PassMode::VerifyForTransfer:
            // When the request is not sent, the flag falls back to false and the keys work again.
            // The end mark set in SetType lets pinDigits be passed as a C text.
            awaitingOutcome_ = ulvet::sendApiRequest(this, &MyPass::HttpRequestCompleted, "checkPin",
                                                     std::to_string(kCheckPinTag), "token=%s&pin=%s",
                                                     {shared->token, shared->pinDigits});
            break;
        case PassMode::VerifyForPhoneChange:
            // Set before backAction opens the next screen, so the flag is already in place when
            // that screen is created. No request is sent in this mode.
            shared->phoneChangePinEntered = true;
            backAction();
            break;
        case PassMode::Otp:
            // The delay lets pressKey return and draw the sixth star before the pad removes
            // itself.
            ulvet::runAfter(this, 0.1f, [this] { myInfoCallback10(); });
            break;
        default:
            break;
    }
}

void MyPass::confirmAndSend() {
    QV_Header* shared = QV_Header::g();
    // Both buffers hold six digits here, so comparing exactly that many bytes is enough: 123456
    // against 123457 differs and restarts the second entry.
    if (std::memcmp(confirmDigits, shared->pinDigits, kDigits) != 0) {
        // The second entry is typed again; the first one stays.
        confirmCount = 0;
        awaitingOutcome_ = false;
        ulvet::showMessage(mismatchText(shared->language));
        return;
    }
    // The server takes the PIN twice; both carry the entry both times agreed on.
    awaitingOutcome_ = ulvet::sendApiRequest(this, &MyPass::HttpRequestCompleted, "putMyInfo",
                                             std::to_string(kPutMyInfoTag), "token=%s&pin=%s&userpw=%s",
                                             {shared->token, shared->pinDigits, shared->pinDigits});
}

// Draws from the current count alone, so it must be called after each change of a count. Before
// SetType there are no stars, and the cast then gives null and skips them.
void MyPass::refreshStars() {
    engine::Node* content = getChildByTag(ScreenTag::ContentLayer);
    if (!content) return;
    const std::int32_t count = entryCount();
    for (int i = 0; i < kDigits; ++i) {
        if (auto* star = dynamic_cast<engine::Label*>(content->getChildByTag(kFirstStarTag + i)))
            star->setString(i < count ? "*" : "");
    }
}

void MyPass::HttpRequestCompleted(engine::HttpClient*, engine::HttpResponse* response) {
    // The member cancelled this transfer, or it already went on: the amount screen must not act
    // on this reply (a cancelled transfer, or a second send).
    if (transferSettled_) return;
    // A transfer pad whose amount screen has gone (a logout, a screen left meanwhile): its PIN was
    // for a transfer nobody waits for any more.
    if (mode == PassMode::VerifyForTransfer && !isRunning()) return;

    const ulvet::ApiReply reply = ulvet::ApiReply::open(this, response);
    // A success hands over (the pad goes); any other outcome lets the member type again, or, with
    // the entry kept after a reply that could not be read, lets the next digit send it again.
    if (!reply.succeeded()) awaitingOutcome_ = false;
    if (reply.outcome() == ulvet::ApiReply::Outcome::Refused) {
        // The envelope showed the server's message; the member types the entry again.
        QV_Header::g()->pinCount = 0;
        if (mode == PassMode::ConfirmPin) confirmCount = 0;
        refreshStars();
        return;
    }
    if (!reply.succeeded()) return;

    switch (reply.tag()) {
        case kCheckPinTag:
            if (mode == PassMode::VerifyForTransfer) {
                transferSettled_ = true;
                QV_Header::g()->pinResult = PinResult::PinVerified;
                removeFromParentAndCleanup(true);
            } else {
                replaceRunningScreen(ulvet::screens::kPersonSet);
            }
            break;
        case kPutMyInfoTag:
            ulvet::runAfter(this, 0.1f, [this] { myInfoCallback6(); });
            break;
        default:
            break;
    }
}

void MyPass::myInfoCallback6() {
    replaceRunningScreen(ulvet::screens::kMain);
}

void MyPass::myInfoCallback10() {
    // The result is what tells a finished OTP entry from a cancelled one, as backAction leaves in
    // this mode without setting it.
    QV_Header::g()->pinResult = PinResult::Confirming;
    leave();
}

void MyPass::backAction() {
    switch (mode) {
        case PassMode::SetPin:
            replaceRunningScreen(ulvet::screens::kHelloWorld2);
            break;
        case PassMode::ConfirmPin:
            if (MyPass* first = MyPass::createScene()) {
                first->SetType(PassMode::SetPin);
                replaceRunningScreen(first);
            }
            break;
        case PassMode::VerifyForSettings:
            replaceRunningScreen(ulvet::screens::kSetting);
            break;
        case PassMode::VerifyForPhoneChange:
            replaceRunningScreen(ulvet::screens::kPersonSet);
            break;
        case PassMode::VerifyForTransfer:
            transferSettled_ = true;
            leave();
            break;
        case PassMode::Otp:
            leave();
            break;
        default:
            break;
    }
}

void MyPass::leave() {
    removeFromParentAndCleanup(true);
}

// Acts exactly like a press on the back button, including its effect on a transfer under way.
void MyPass::StartBMsg() {
    menuCallback(nullptr, kBackTag);
}

void MyPass::EndBMsg(engine::Node*) {
    // Finds the toast by its tag; the node passed in is not used.
    removeChildByTag(ScreenTag::BackToast);
}
