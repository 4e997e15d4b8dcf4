// The first screen's login page: the ID and password sign-in with its chain to the home screen, the
// find-password page and the buttons of both pages.
#include <string>

#include "core/ApiRequest.h"
#include "core/Delays.h"
#include "core/ExitPopup.h"
#include "core/HeaderBar.h"
#include "core/Messages.h"
#include "core/NodeBuilders.h"
#include "core/OpenScreen.h"
#include "core/Palette.h"
#include "core/QV_Header.h"
#include "core/SetLanguage.h"
#include "core/StringTools.h"
#include "core/Texts.h"
#include "core/ValueSets.h"
#include "engine/Director.h"
#include "engine/EditBox.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Sprite.h"
#include "signin/HelloWorld2.h"
#include "signin/HelloWorld2Look.h"
#include "signin/Join.h"
#include "signin/SavedLogin.h"
#include "signin/SignInSteps.h"

using engine::Color4B;
using engine::Vec2;
using ulvet::addPicture;
using ulvet::addText;
using ulvet::uiText;
using namespace ulvet::first_screen;

namespace {

// Entries are checked in bytes of their UTF-8 text.
constexpr std::size_t kMinEntryBytes = 6;
// Korean syllables take three bytes each, so seven of them make 21 bytes and are refused, although
// they are only seven characters.
constexpr std::size_t kMaxEntryBytes = 20;
// E-mail addresses get a higher limit than IDs and passwords but share their minimum.
constexpr std::size_t kMaxEmailBytes = 50;
// Counted in characters and wider than the 20-byte limit, so a box accepts entries that signIn
// then refuses. The byte check is what enforces the range.
constexpr int kBoxCharacters = 50;
const engine::Size kBoxSize{614, 77};

// An edit box of the login and find-password pages; the screen hears its keyboard.
engine::EditBox* addEntryBox(engine::Node* parent, engine::Vec2 position, float fontSize,
                             const std::string& placeholder, float placeholderSize,
                             engine::EditBox::ReturnType returnType, engine::EditBoxDelegate* delegate) {
    engine::EditBox* box = engine::EditBox::create(kBoxSize, "res/editfont2.png");
    box->setPosition(position);
    box->setFont("Arial", fontSize);
    box->setFontColor(kInk);
    box->setMaxLength(kBoxCharacters);
    box->setPlaceHolder(placeholder);
    box->setPlaceholderFont("Arial", placeholderSize);
    box->setPlaceholderFontColor(kGrey);
    box->setReturnType(returnType);
    box->setDelegate(delegate);
    parent->addChild(box);
    return box;
}

}  // namespace

// The button carries no action of its own: its tag decides which case of menuCallback runs, so a
// new button needs a new tag and a case there.
void HelloWorld2::addButton(engine::Node* parent, const char* image, int tag, Vec2 position) {
    ulvet::addPictureButton(parent, image, tag, position,
                            [this](engine::Ref* sender) { menuCallback(sender); });
}

// Gives a plain text label a touch area. The caller places both at the same centre, and the size
// sets how far around the words a tap counts.
void HelloWorld2::addLink(engine::Node* parent, engine::Size size, int tag, Vec2 position) {
    ulvet::addInvisibleButton(parent, size, tag, position,
                              [this](engine::Ref* sender) { menuCallback(sender); });
}

void HelloWorld2::menuCallback(engine::Ref* sender) {
    auto* item = dynamic_cast<engine::Node*>(sender);
    if (!item) return;
    switch (item->getTag()) {
        case kAllowButtonTag: {
            QV_Header* shared = QV_Header::g();
            // The overlay covers the page and swallows every touch while the host asks.
            shared->Loading(this, true, kBusyTag, kBusyTag);
            schedule(&HelloWorld2::onCheckPer, 0.1f);
            shared->CallCheck();
            break;
        }
        case ScreenTag::ExitButton:
            ulvet::showExitPopup(this, [this](engine::Ref* button) { menuCallback(button); });
            break;
        case kLoginButtonTag:
            signIn();
            break;
        case kSignUpLinkTag:
            ulvet::replaceRunningScreen(Join::createScene());
            break;
        case kFindPasswordLinkTag:
            showFindPasswordPage();
            break;
        case kFindPasswordBackTag:
            removeChildByTag(kFindPasswordPageTag, true);
            break;
        case kFindPasswordOkTag:
            requestPasswordReset();
            break;
        case ScreenTag::ExitOk:
            engine::Director::getInstance()->end();
            break;
        case ScreenTag::ExitCancel:
            ulvet::closeExitPopup(this);
            break;
        default:
            // The tap swallowers under the find-password page and the exit pop-up, and anything else.
            break;
    }
}

void HelloWorld2::MyCallback3() {
    QV_Header* shared = QV_Header::g();
    if (shared->GetOK().empty()) {
        engine::Director::getInstance()->end();
        return;
    }
    shared->Loading(this, false, kBusyTag, kBusyTag);
    // The version label stays, covered by the page.
    removeChildByTag(ScreenTag::ContentLayer, true);

    const engine::Size visible = ulvet::visibleSize();
    const float w = visible.width;
    const float h = visible.height;
    auto* page = engine::LayerColor::create(kWhite, w, h);
    addPicture(page, "res/bg.png", Vec2(w / 2, h / 2));
    addButton(page, "res/poweroff.png", ScreenTag::ExitButton, Vec2(w - 55, h - 70));
    addPicture(page, "res/title_logo.png", Vec2(w / 2, h - 260));

    addPicture(page, "res/edit2.png", Vec2(w / 2, h - 550));
    engine::EditBox* idBox =
        addEntryBox(page, Vec2(w / 2, h - 550), 36, "아이디", 32, engine::EditBox::ReturnType::Next, this);
    idBox->setText(ulvet::savedLoginId());
    idBox->setInputMode(engine::EditBox::InputMode::EmailAddress);
    editBoxes[0] = idBox;

    addPicture(page, "res/edit2.png", Vec2(w / 2, h - 670));
    engine::EditBox* passwordBox =
        addEntryBox(page, Vec2(w / 2, h - 670), 36, "비밀번호", 32, engine::EditBox::ReturnType::Done, this);
    passwordBox->setInputFlag(engine::EditBox::InputFlag::Password);
    passwordBox->setInputMode(engine::EditBox::InputMode::SingleLine);
    editBoxes[1] = passwordBox;

    addButton(page, "res/btn.png", kLoginButtonTag, Vec2(w / 2, h - 850));
    addText(page, std::string(uiText("로그인", "Log in", "登录")), "fonts/3.ttf", 32, kWhite,
            Vec2(w / 2, h - 850));
    addText(page, std::string(uiText("회원가입>", "Sign up>", "注册>")), "fonts/3.ttf", 32, kSoftInk,
            Vec2(w / 2 - 140, h - 955));
    addLink(page, engine::Size(180, 50), kSignUpLinkTag, Vec2(w / 2 - 140, h - 955));
    addText(page, "|", "fonts/3.ttf", 32, kSeparatorInk, Vec2(w / 2 - 10, h - 955));
    addText(page, std::string(uiText("비밀번호 찾기>", "Find password>", "找回密码>")), "fonts/3.ttf", 32,
            kSoftInk, Vec2(w / 2 + 140, h - 955));
    addLink(page, engine::Size(180, 50), kFindPasswordLinkTag, Vec2(w / 2 + 140, h - 955));
    addChild(page, 0, ScreenTag::ContentLayer);

    const std::string password = ulvet::takeSavedPassword();
    if (!password.empty()) passwordBox->setText(password);
}

void HelloWorld2::signIn() {
    engine::EditBox* idBox = editBoxes[0].get();
    engine::EditBox* passwordBox = editBoxes[1].get();
    if (!idBox || !passwordBox) return;
    const std::string id = idBox->getText();
    const std::string password = passwordBox->getText();
    if (!ulvet::byteLengthWithin(id, kMinEntryBytes, kMaxEntryBytes)) {
        ulvet::showMessage(uiText("아이디를 확인해 주세요", "Please check your ID.", "请检查账号"));
        return;
    }
    if (!ulvet::byteLengthWithin(password, kMinEntryBytes, kMaxEntryBytes)) {
        ulvet::showMessage(uiText("비밀번호를 확인해 주세요", "Please check your password.", "请检查密码"));
        return;
    }
    QV_Header* shared = QV_Header::g();
    shared->Loading(this, true, kBusyTag, kBusyTag);
    shared->loginProvider = LoginProvider::OwnAccount;
    // The ID is kept only for a request that went out.
    if (ulvet::sendApiRequest(this, &HelloWorld2::HttpRequestCompleted, "socialLogin",
                              std::to_string(kSignInTag),
                              "social_id=%s&userpw=%s&social_name=&uuid=%s&os=Android&fcm_tokenid=%s",
                              {id, password, shared->GetUUID(), shared->GetFCM()}))
        ulvet::saveLoginId(id);
}

// Runs once followSignInReply has returned true. The token is read from the shared record at this
// moment, so it must have been stored there by then.
void HelloWorld2::LoginCallback() {
    const QV_Header* shared = QV_Header::g();
    ulvet::sendApiRequest(this, &HelloWorld2::HttpRequestCompleted, "setLanguage",
                          std::to_string(kSetLanguageTag), ulvet::setLanguageFormat(shared->language),
                          {shared->token});
}

// Second request of the chain. Its reply fills the shared record before MyCallback5 opens the home
// screen.
void HelloWorld2::MyCallback4() {
    ulvet::sendApiRequest(this, &HelloWorld2::HttpRequestCompleted, "getMyInfo", std::to_string(kMyInfoTag),
                          "token=%s", {QV_Header::g()->token});
}

void HelloWorld2::MyCallback5() {
    // The password is saved here and not in signIn, so one that the server refused is never kept.
    // If the box is gone, saving is skipped and the home screen still opens.
    if (engine::EditBox* passwordBox = editBoxes[1].get()) ulvet::savePassword(passwordBox->getText());
    ulvet::openHomeAfterSignIn(this);
}

void HelloWorld2::showFindPasswordPage() {
    const engine::Size visible = ulvet::visibleSize();
    const float w = visible.width;
    const float h = visible.height;
    auto* page = engine::LayerColor::create(kWhite, w, h);
    addPicture(page, "res/bg.png", Vec2(w / 2, h / 2));

    ulvet::addHeaderBar(
        page,
        {.colour = ulvet::palette::kClearWhite,
         .backTag = kFindPasswordBackTag,
         .title =
             ulvet::HeaderTitle{.text = std::string(uiText("비밀번호 찾기", "Find password", "找回密码")),
                                .colour = kInk,
                                .position = Vec2(w / 2, 70)}},
        [this](engine::Ref* sender) { menuCallback(sender); });

    addText(page,
            std::string(uiText("비밀번호가 기억나지 않으시나요?", "Forgot your password?", "忘记密码了吗？")),
            "fonts/2.ttf", 32, kInk, Vec2(40, h - 216), Vec2(0, 1));
    const std::string explanation(uiText(
        "비밀번호가 기억 나지 않는 경우 여기에서 재설정 할 수 있습니다. 이메일 주소를 입력하면 암호를 "
        "재설정 할 수있는 링크가 있는 이메일을 보내드립니다.",
        "If you forgot your password, you can reset it here. Enter your e-mail address and we will "
        "send you an e-mail with a link to reset your password.",
        "如果忘记了密码，可以在这里重新设置。输入电子邮件地址后，我们会给您发送一封附有重设密码链接的邮"
        "件。"));
    if (engine::Label* label =
            engine::Label::createWithTTF(explanation, "fonts/2.ttf", 26, engine::Size(640, 120),
                                         engine::TextHAlignment::Left, engine::TextVAlignment::Top)) {
        label->setLineHeight(38);
        label->setTextColor(kPaleInk);
        label->setPosition(Vec2(w / 2, h - 354));
        page->addChild(label);
    }
    addText(
        page,
        std::string(uiText("가입시 이메일 주소", "E-mail address used at sign-up", "注册时的电子邮件地址")),
        "fonts/2.ttf", 26, kInk, Vec2(40, h - 496), Vec2(0, 1));
    addPicture(page, "res/line.png", Vec2(w / 2, h - 554));
    addPicture(page, "res/edit2.png", Vec2(w / 2, h - 647));
    engine::EditBox* emailBox = addEntryBox(page, Vec2(w / 2, h - 647), 30, "example@email.com", 28,
                                            engine::EditBox::ReturnType::Done, this);
    emailBox->setInputMode(engine::EditBox::InputMode::EmailAddress);
    editBoxes[2] = emailBox;
    addButton(page, "res/btn.png", kFindPasswordOkTag, Vec2(w / 2, 141));
    addText(page, std::string(uiText("확인", "Complete", "完成")), "fonts/2.ttf", 32, kWhite,
            Vec2(w / 2, 141));

    // The page is the face of a button without action, so it keeps every other tap from the login page.
    ulvet::addPageOver(this, page, 999, kFindPasswordPageTag);
}

void HelloWorld2::requestPasswordReset() {
    engine::EditBox* emailBox = editBoxes[2].get();
    if (!emailBox) return;
    const std::string address = emailBox->getText();
    if (!ulvet::byteLengthWithin(address, kMinEntryBytes, kMaxEmailBytes)) {
        ulvet::showMessage(
            uiText("이메일을 확인해 주세요", "Please check your e-mail address.", "请检查电子邮件地址"));
        return;
    }
    QV_Header::g()->Loading(this, true, kBusyTag, kBusyTag);
    ulvet::sendApiRequest(this, &HelloWorld2::HttpRequestCompleted, "findinfo/findpw.php",
                          std::to_string(kPasswordResetTag), "address=%s&address_type=email", {address});
}
