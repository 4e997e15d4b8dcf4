#include "signin/Join.h"

#include <string>

#include "core/ApiReply.h"
#include "core/ApiRequest.h"
#include "core/BackKey.h"
#include "core/HeaderBar.h"
#include "core/Messages.h"
#include "core/NodeBuilders.h"
#include "core/OpenScreen.h"
#include "core/Palette.h"
#include "core/QV_Header.h"
#include "core/StringTools.h"
#include "core/Texts.h"
#include "core/ValueSets.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "signin/HelloWorld2.h"

using engine::Color4B;
using engine::EditBox;
using engine::Vec2;
using ulvet::addPicture;
using ulvet::addText;
using ulvet::uiText;
using ulvet::palette::kInk;
using ulvet::palette::kWhite;

namespace {

using ulvet::palette::kSoftInk;
constexpr Color4B kNoteRed{255, 50, 50, 255};

// Seven placeholders, filled in this order: ID, password, name, PIN, mobile number, device id,
// messaging token. sendJoin's value list must keep the same order and count.
constexpr const char* kJoinFormat =
    "social_id=%s&userpw=%s&name=%s&pin=%s&mobile=%s&mobile_calling_code=82&mobile_country_code=KR"
    "&uuid=%s&os=Android&fcm_tokenid=%s";

// The label has a text for each language; the placeholder is the same whatever the language.
struct Row {
    std::string_view korean, english, chinese;
    const char* placeholder;
};

// The order is fixed by init, which pairs row i with boxes[i] and treats row 1 as the password and
// row 3 as the PIN. Inserting a row means changing those indices too.
constexpr Row kRows[4] = {
    {"아이디", "ID", "账号", "이메일을 입력하세요."},
    {"비밀번호", "Password", "密码", "비밀번호를 입력하세요."},
    {"이름", "Name", "姓名", "이름을 입력하세요."},
    {"PIN 번호", "PIN", "PIN码", "PIN 번호(숫자 6글자)를 입력하세요"},
};

// A box that no longer exists reads as empty text, which then fails the length checks instead of
// being dereferenced.
std::string boxText(const engine::WeakPtr<EditBox>& box) {
    const EditBox* alive = box.get();
    return alive ? alive->getText() : std::string();
}

// Accepts ASCII digits only and returns true for empty text, so the length has to be checked
// before it.
bool allDigits(const std::string& entry) {
    for (char c : entry) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

}  // namespace

engine::Scene* Join::createScene() {
    return engine::createNode<Join>();
}

bool Join::init() {
    if (!Scene::init()) return false;
    const engine::Size visible = ulvet::visibleSize();
    const float w = visible.width;
    const float h = visible.height;

    auto* content = engine::LayerColor::create(kWhite, w, h);
    addPicture(content, "res/bg.png", Vec2(w / 2, h / 2));

    ulvet::addHeaderBar(
        content,
        {.colour = ulvet::palette::kClearWhite,
         .backTag = kBackTag,
         .title = ulvet::HeaderTitle{.text = std::string(uiText("가입하기", "Sign Up", "注册")),
                                     .colour = kInk,
                                     .position = Vec2(w / 2, 70)}},
        [this](engine::Ref* sender) { menuCallback(sender, kBackTag); });

    engine::WeakPtr<EditBox>* boxes[4] = {&idBox, &passwordBox, &nameBox, &pinBox};
    for (int i = 0; i < 4; ++i) {
        const Row& row = kRows[i];
        const float y = h - 215 - 140 * static_cast<float>(i);
        addText(content, std::string(uiText(row.korean, row.english, row.chinese)), "fonts/2.ttf", 28,
                kSoftInk, Vec2(40, y), Vec2(0, 0.5f));
        addPicture(content, "res/edit3.png", Vec2(w / 2 + 75, y));

        EditBox* box = EditBox::create(engine::Size(464, 77), "res/editfont3.png");
        if (!box) return false;
        box->setPosition(Vec2(w / 2 + 75, y));
        box->setPlaceholderFont("Arial", 28);
        box->setPlaceHolder(row.placeholder);
        box->setFont("Arial", 36);
        box->setFontColor(kInk);
        box->setMaxLength(50);
        box->setInputMode(i == 3 ? EditBox::InputMode::Numeric : EditBox::InputMode::SingleLine);
        if (i == 1) box->setInputFlag(EditBox::InputFlag::Password);
        // The PIN shows in the clear on the form but is a secret for everything else.
        if (i == 3) box->setHoldsSecret(true);
        box->setReturnType(i == 3 ? EditBox::ReturnType::Done : EditBox::ReturnType::Next);
        box->setDelegate(this);
        content->addChild(box);
        *boxes[i] = box;
    }

    addText(content,
            std::string(uiText("* 보내기와 설정에 사용하는 번호입니다.",
                               "* The number used for sending and settings.", "* 用于转账和设置的号码。")),
            "fonts/2.ttf", 30, kNoteRed, Vec2(w / 2 + 75, h - 735));

    if (engine::MenuItemSprite* joinButton =
            ulvet::pictureButton("res/btn.png", [this](engine::Ref* sender) { menuCloseCallback(sender); })) {
        joinButton->setPosition(Vec2(w / 2, 141));
        engine::Menu* menu = ulvet::menuAtOrigin(joinButton);
        content->addChild(menu);
    }
    addText(content, std::string(uiText("가입하기", "Complete", "完成")), "fonts/2.ttf", 32, kWhite,
            Vec2(w / 2, 141));

    addChild(content, 0, ScreenTag::ContentLayer);

    schedule(&Join::myTick, 0.5f);
    // The back key acts like the back button: this form shows no exit toast.
    ulvet::listenForBackKey(this, [this] { menuCallback(nullptr, kBackTag); });
    return true;
}

void Join::editBoxEditingDidBegin(EditBox*) {}
void Join::editBoxEditingDidEnd(EditBox*) {}
void Join::editBoxTextChanged(EditBox*, const std::string&) {}
void Join::editBoxReturn(EditBox*) {}
void Join::scrollViewDidScroll(engine::ScrollView*) {}
void Join::scrollViewDidZoom(engine::ScrollView*) {}

// The sender is ignored, which is what lets the back key call this with a null one.
void Join::menuCallback(engine::Ref*, int tag) {
    if (tag == kBackTag) toFirstScreen();
}

std::string_view Join::firstFailedCheck() const {
    if (!ulvet::byteLengthWithin(boxText(idBox), 6, 20))
        return uiText("아이디를 확인해 주세요", "Please check the ID.", "请检查账号");
    if (!ulvet::byteLengthWithin(boxText(passwordBox), 6, 20))
        return uiText("비밀번호를 확인해 주세요", "Please check the password.", "请检查密码");
    if (!ulvet::byteLengthWithin(boxText(nameBox), 2, 20))
        return uiText("이름을 확인해 주세요", "Please check the name.", "请检查姓名");
    const std::string pin = boxText(pinBox);
    if (pin.size() != 6) return uiText("PIN번호를 확인해 주세요", "Please check the PIN.", "请检查PIN码");
    if (!allDigits(pin))
        return uiText("PIN번호는 숫자6자를 입력해 주세요", "Enter 6 digits for the PIN.",
                      "PIN码请输入6位数字");
    return {};
}

void Join::menuCloseCallback(engine::Ref*) {
    // The overlay is not up yet at this point, so after a failed check the form can be corrected
    // at once.
    if (const std::string_view failed = firstFailedCheck(); !failed.empty()) {
        ulvet::showMessage(failed);
        return;
    }
    sendJoin();
}

// Expects entries that firstFailedCheck has passed, and does not test them again. The overlay goes
// up first so that the form cannot be tapped while the request is on its way.
void Join::sendJoin() {
    QV_Header* shared = QV_Header::g();
    shared->Loading(this, true, ScreenTag::BusyBlocker, ScreenTag::BusyBlocker);
    const std::string id = boxText(idBox);
    const std::string password = boxText(passwordBox);
    const std::string name = boxText(nameBox);
    const std::string pin = boxText(pinBox);
    const std::string mobile = shared->GetMyPhoneNum(true);
    const std::string uuid = shared->GetUUID();
    const std::string fcm = shared->GetFCM();
    // A body past its limit is not sent: the overlay goes and the check-information text shows.
    ulvet::sendApiRequest(this, &Join::HttpRequestCompleted, "socialJoin", std::to_string(kJoinTag),
                          kJoinFormat, {id, password, name, pin, mobile, uuid, fcm});
}

void Join::HttpRequestCompleted(engine::HttpClient*, engine::HttpResponse* response) {
    const ulvet::ApiReply reply = ulvet::ApiReply::open(this, response);
    if (!reply.succeeded() || reply.tag() != kJoinTag) return;
    ulvet::showMessage(uiText("가입되었습니다.\n로그인 창으로 이동합니다.",
                              "You are signed up.\nMoving to the login screen.",
                              "注册成功。\n正在前往登录页面。"));
    toFirstScreen();
}

// A logout value that becomes non-empty while the form is open ends it within about half a second.
void Join::myTick(float) {
    if (!QV_Header::g()->GetLogout().empty()) toFirstScreen();
}

void Join::toFirstScreen() {
    ulvet::replaceRunningScreen(HelloWorld2::createScene());
}
