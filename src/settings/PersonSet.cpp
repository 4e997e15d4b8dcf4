/*
 * Runs a form as a cycle of button tag, request and reply. A tagged button reaches menuCallback,
 * whose helpers check the typed text and send a request that carries the same tag.
 * HttpRequestCompleted switches on the tag of a successful reply, moves that row's ConfirmState on
 * and lets Reflash rebuild the whole page from the states and `myInfo`. The save has its own
 * callback and is refused until both rows are Verified. Sent values wait in `codeSentFor_` and
 * `saved_` until their reply arrives. Beside this a half-second tick acts on shared state: a host
 * logout or a pending change of number.
 */
#include "settings/PersonSet.h"

#include <string>

#include "core/ApiReply.h"
#include "core/ApiRequest.h"
#include "core/BackKey.h"
#include "core/HeaderBar.h"
#include "core/HostLogout.h"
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
#include "engine/UserDefault.h"
#include "settings/FormBox.h"
#include "settings/Setting.h"

using engine::Color4B;
using engine::EditBox;
using engine::Vec2;
using ulvet::addPicture;
using ulvet::addText;
using ulvet::boxText;
using ulvet::uiText;
using ulvet::palette::kInk;
using ulvet::palette::kWhite;

namespace {

using ulvet::kLeftMiddle;
using ulvet::palette::kPaleInk;
constexpr Vec2 kCentre{0.5f, 0.5f};

constexpr const char* kPhoneStateKey = "MYPHONECON";
constexpr const char* kEmailStateKey = "MYPHONEEMAILCON";
constexpr const char* kOwnNumberKey = "MYPHONENUM";
// The calling code and country are fixed on this page.
constexpr std::string_view kCallingCode = "82";

constexpr ulvet::FormBoxLook kWideBox{engine::Size(614, 77), "res/editfont.png", 36, kInk};
constexpr ulvet::FormBoxLook kShortBox{engine::Size(382, 77), "res/editfont.png", 36, kInk};

// Rows are numbered name 0, mobile 1, e-mail 3, PIN 4 in their button tags; 2 is not used.
constexpr int kMobileRow = 1;
constexpr int kEmailRow = 3;
// The fields' places on the page from the top, which also index their labels.
constexpr int kNameLine = 0;
constexpr int kMobileLine = 1;
constexpr int kEmailLine = 2;
constexpr int kPinLine = 3;

struct RowLabel {
    std::string_view korean, english, chinese;
};

// Indexed by the line constants above, so the order of the entries must follow them.
constexpr RowLabel kRowLabels[4] = {
    {"이름", "Name", "姓名"},
    {"휴대폰 번호", "Mobile number", "手机号码"},
    {"이메일 주소", "E-mail address", "电子邮箱"},
    {"PIN 번호", "PIN", "PIN码"},
};

// Takes off one leading 82 at most: "821012345678" becomes "1012345678", and a number without the
// code comes back unchanged. Both the shown value and numberWithCode rely on it, so the code is
// neither shown in the box nor doubled when sent.
std::string withoutLeadingCode(const std::string& number) {
    return number.starts_with(kCallingCode) ? number.substr(kCallingCode.size()) : number;
}

// An empty entry passes, so the caller has to check the length first, as firstFailedSaveCheck
// does. The plain range test also turns down every byte of a non-ASCII character.
bool allDigits(const std::string& entry) {
    for (char c : entry) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

// The anchor decides which point of the picture lands on `position`: the short boxes start at x 40
// with a left anchor, the verified mark ends at x 680 with a right one.
void addPictureAnchored(engine::Node* parent, const char* file, Vec2 position, Vec2 anchor) {
    if (engine::Sprite* picture = addPicture(parent, file, position)) picture->setAnchorPoint(anchor);
}

void addButtonText(engine::Node* content, std::string_view label, Color4B colour, float y) {
    addText(content, std::string(label), "fonts/2.ttf", 32, colour, Vec2(577, y));
}

// Makes `box` a one-line entry of up to 50 characters that holds `value`; nothing for no box.
void makeSingleLine(EditBox* box, const std::string& value) {
    if (!box) return;
    box->setReturnType(EditBox::ReturnType::Next);
    box->setInputMode(EditBox::InputMode::SingleLine);
    box->setMaxLength(50);
    box->setText(value);
}

void openSettingsTab() {
    ulvet::replaceRunningScreen(Setting::createScene());
}

}  // namespace

engine::Scene* PersonSet::createScene() {
    return engine::createNode<PersonSet>();
}

bool PersonSet::init() {
    if (!Scene::init()) return false;
    engine::UserDefault& settings = engine::UserDefault::instance();
    phoneConfirmState = settings.getIntegerForKey(kPhoneStateKey, ConfirmState::NotVerified);
    emailConfirmState = settings.getIntegerForKey(kEmailStateKey, ConfirmState::NotVerified);
    // The states must be loaded before this call, because they decide which buttons, marks and
    // code rows the page gets.
    Reflash();
    schedule(&PersonSet::myTick, 0.5f);
    // The back key takes the same path as the back button. The null sender does no harm, as
    // menuCallback looks at the tag alone.
    ulvet::listenForBackKey(this, [this] { menuCallback(nullptr, kBackTag); });
    return true;
}

// The page Reflash lays out: its content layer and size, the callback of its tagged buttons, and
// how far the code rows shown so far push the fields below them down (each adds 68, counted twice).
struct PersonSet::Page {
    engine::LayerColor* content;
    float width;
    float height;
    engine::MenuItem::Callback onButton;
    float codeRowShift = 0;

    // The centre line of the field at `line` (0 to 3, top to bottom).
    float fieldLine(int line) const {
        // Without code rows the mobile field lies 510 below the top (300 + 210) and the e-mail
        // 720. One code row raises the shift to 68, which moves all fields laid out after it by
        // 136, so the e-mail then lies at 856.
        return height - (2 * codeRowShift + 300 + 210 * static_cast<float>(line));
    }
};

void PersonSet::Reflash() {
    // The old layer has to go before the new one is added, since both carry the same tag and a
    // removal by tag could not tell them apart. On the first call, from init, there is none yet.
    removeChildByTag(ScreenTag::ContentLayer, true);
    const QV_Header* shared = QV_Header::g();
    const _J_MYINFO& info = shared->myInfo;

    Page page = startPage();
    addNameField(page, info.name);
    // The fields must be added from top to bottom: a code row under the mobile number raises the
    // page's shift, and only fields added afterwards move down with it.
    addVerifiedField(page, kMobileLine, kMobileRow, phoneConfirmState, withoutLeadingCode(info.mobile),
                     mobileBox, mobileCodeBox);
    addVerifiedField(page, kEmailLine, kEmailRow, emailConfirmState, info.email, emailBox, emailCodeBox);
    addPinField(page, shared->pinDigits);
    addSaveButton(page);
    addChild(page.content, 0, ScreenTag::ContentLayer);
}

PersonSet::Page PersonSet::startPage() {
    const engine::Size visible = ulvet::visibleSize();
    Page page{.content = engine::LayerColor::create(kWhite, visible.width, visible.height),
              .width = visible.width,
              .height = visible.height,
              .onButton = [this](engine::Ref* sender) {
                  // The tag is all that tells the buttons apart, so a new button on this callback
                  // needs a tag of its own and a case in menuCallback.
                  if (auto* item = dynamic_cast<engine::Node*>(sender)) menuCallback(sender, item->getTag());
              }};
    ulvet::addHeaderBar(
        page.content,
        {.colour = kWhite,
         .backTag = kBackTag,
         .title = ulvet::HeaderTitle{.text = std::string(uiText("개인 정보 설정", "Privacy", "个人信息设置")),
                                     .colour = kInk,
                                     .position = Vec2(page.width / 2, 70)}},
        page.onButton);
    return page;
}

void PersonSet::addNameField(const Page& page, const std::string& name) {
    addFieldLabel(page, kNameLine);
    nameBox = addWideBox(page, kNameLine);
    makeSingleLine(nameBox.get(), name);
}

// `box` and `codeBox` are the screen's own members, set anew on each rebuild so that later reads
// reach the boxes now on the page and not those of the removed layer.
void PersonSet::addVerifiedField(Page& page, int line, int row, std::int32_t state, const std::string& value,
                                 engine::WeakPtr<EditBox>& box, engine::WeakPtr<EditBox>& codeBox) {
    addFieldLabel(page, line);
    box = addShortBoxWithState(page, line, row, state);
    makeSingleLine(box.get(), value);
    // In the states NotVerified and Verified the code box is reset to null, as no code row is on
    // the page.
    codeBox = state == ConfirmState::CodeSent ? addCodeRow(page, line, row) : nullptr;
}

void PersonSet::addPinField(const Page& page, const std::string& pin) {
    addFieldLabel(page, kPinLine);
    if (EditBox* box = addWideBox(page, kPinLine)) {
        box->setReturnType(EditBox::ReturnType::Done);
        box->setInputMode(EditBox::InputMode::Numeric);
        box->setInputFlag(EditBox::InputFlag::Password);
        // The limit only caps the entry. Shorter or non-digit PINs can still be typed and are
        // caught by firstFailedSaveCheck.
        box->setMaxLength(6);
        box->setText(pin);
        pinBox = box;
    }
}

void PersonSet::addSaveButton(const Page& page) {
    // The save button has a callback of its own and does not pass through menuCallback, which has
    // no case for kSaveTag. It stands at a fixed height from the bottom, so code rows do not move
    // it.
    if (engine::MenuItemSprite* save =
            ulvet::pictureButton("res/btn.png", [this](engine::Ref* sender) { menuCloseCallback(sender); })) {
        save->setTag(kSaveTag);
        save->setPosition(Vec2(page.width / 2, 141));
        page.content->addChild(ulvet::menuAtOrigin(save));
    }
    addText(page.content, std::string(uiText("수정", "Save", "修改")), "fonts/2.ttf", 32, kWhite,
            Vec2(page.width / 2, 141));
}

void PersonSet::addFieldLabel(const Page& page, int line) {
    const RowLabel& label = kRowLabels[line];
    addText(page.content, std::string(uiText(label.korean, label.english, label.chinese)), "fonts/2.ttf", 28,
            kPaleInk, Vec2(40, page.fieldLine(line) + 85), kLeftMiddle);
}

EditBox* PersonSet::addWideBox(const Page& page, int line) {
    const float y = page.fieldLine(line);
    addPicture(page.content, "res/edit.png", Vec2(page.width / 2, y));
    return ulvet::addFormBox(page.content, kWideBox, Vec2(page.width / 2, y), kCentre, this);
}

EditBox* PersonSet::addShortBoxWithState(const Page& page, int line, int row, std::int32_t state) {
    const float y = page.fieldLine(line);
    addPictureAnchored(page.content, "res/edit_s.png", Vec2(40, y), kLeftMiddle);
    EditBox* box = ulvet::addFormBox(page.content, kShortBox, Vec2(58, y), kLeftMiddle, this);
    // Once verified, the box is disabled but stays on the page: the save still reads the number or
    // address from it, and the member should not alter a value after its check.
    if (state == ConfirmState::Verified) {
        addPictureAnchored(page.content, "res/btn_d.png", Vec2(680, y), Vec2(1, 0.5f));
        addButtonText(page.content, uiText("인증완료", "Complete", "完成"), kInk, y);
        if (box) box->setEnabled(false);
    } else {
        // The mobile row 1 gives tag 12345 and the e-mail row 3 gives 32345, the values
        // menuCallback expects. This branch also covers CodeSent, so the member can ask for
        // another code while one is out.
        ulvet::addPictureButton(page.content, "res/btn_a.png", row * 10000 + 2345, Vec2(577, y),
                                page.onButton);
        addButtonText(page.content, uiText("인증하기", "Confirm", "身份验证"), kWhite, y);
    }
    return box;
}

EditBox* PersonSet::addCodeRow(Page& page, int line, int row) {
    // The shift has to grow before fieldLine is asked: this puts the code row 136 below its own
    // field. The other way round it would cover that field.
    page.codeRowShift += 68;
    const float y = page.fieldLine(line);
    addPictureAnchored(page.content, "res/edit_s.png", Vec2(40, y), kLeftMiddle);
    EditBox* box = ulvet::addFormBox(page.content, kShortBox, Vec2(58, y), kLeftMiddle, this);
    // Shown in the clear on the page, the code is still nothing to log or print.
    if (box) box->setHoldsSecret(true);
    ulvet::addPictureButton(page.content, "res/btn_a.png", row * 10000 + 2346, Vec2(577, y), page.onButton);
    addButtonText(page.content, uiText("확인", "OK", "确定"), kWhite, y);
    return box;
}

void PersonSet::menuCallback(engine::Ref*, int tag) {
    switch (tag) {
        case kBackTag:
            openSettingsTab();
            break;
        case kMobileCodeRequestTag:
        case kEmailCodeRequestTag:
            requestCode(tag);
            break;
        case kMobileCodeCheckTag:
        case kEmailCodeCheckTag:
            checkCode(tag);
            break;
        default:
            break;
    }
}

// A typed "1012345678" and a typed "821012345678" both give "821012345678".
std::string PersonSet::numberWithCode() const {
    return std::string(kCallingCode) + withoutLeadingCode(boxText(mobileBox));
}

void PersonSet::send(std::string_view endpoint, int tag, std::string_view format,
                     std::initializer_list<ulvet::FormArg> values) {
    // The overlay goes up before the request is handed over, because a body that cannot be sent
    // takes it down again. In the reverse order it would then stay on the page.
    QV_Header::g()->Loading(this, true, ScreenTag::BusyBlocker, ScreenTag::BusyBlocker);
    ulvet::sendApiRequest(this, &PersonSet::HttpRequestCompleted, endpoint, std::to_string(tag), format,
                          values);
}

void PersonSet::requestCode(int tag) {
    const QV_Header* shared = QV_Header::g();
    if (tag == kMobileCodeRequestTag) {
        // The length is that of the text as typed, so a leading 82 counts towards the limits
        // although numberWithCode takes it off.
        if (!ulvet::byteLengthWithin(boxText(mobileBox), 6, 20)) {
            ulvet::showMessage(
                uiText("전화번호를 확인해 주세요", "Please check the phone number.", "请检查电话号码"));
            return;
        }
        // Kept because the box can change before the reply comes, while the reply must store the
        // number that was really sent.
        codeSentFor_.mobile = numberWithCode();
        send("sendConfirmCode", tag, "token=%s&media=mobile&mobile_number=%s&mobile_country_code=KR",
             {shared->token, codeSentFor_.mobile});
        return;
    }
    if (!ulvet::byteLengthWithin(boxText(emailBox), 6, 20)) {
        ulvet::showMessage(
            uiText("이메일을 확인해 주세요", "Please check the e-mail address.", "请检查电子邮箱"));
        return;
    }
    codeSentFor_.email = boxText(emailBox);
    send("sendConfirmCode", tag, "token=%s&media=email&email_address=%s",
         {shared->token, codeSentFor_.email});
}

void PersonSet::checkCode(int tag) {
    const QV_Header* shared = QV_Header::g();
    const bool mobile = tag == kMobileCodeCheckTag;
    const std::string code = boxText(mobile ? mobileCodeBox : emailCodeBox);
    // Only the length is tested here; whether the code is right is for the server to say.
    if (code.size() != 6) {
        ulvet::showMessage(
            uiText("인증번호를 확인해 주세요", "Please check the verification code.", "请检查验证码"));
        return;
    }
    if (mobile) {
        send("checkConfirmCode", tag, "token=%s&media=mobile&confirm_number=%s&mobile_number=%s",
             {shared->token, code, numberWithCode()});
        return;
    }
    // Read from the box again, so that a successful reply stores the address this check was made
    // for, even if it differs from the one the code was requested for.
    codeSentFor_.email = boxText(emailBox);
    send("checkConfirmCode", tag, "token=%s&media=email&confirm_number=%s&email_address=%s",
         {shared->token, code, codeSentFor_.email});
}

// The order decides which message the member sees, as only the first failure is reported. An empty
// result means that the save may go out, so no message may be empty.
std::string_view PersonSet::firstFailedSaveCheck() const {
    if (!ulvet::byteLengthWithin(boxText(nameBox), 2, 20))
        return uiText("이름을 확인해 주세요", "Please check the name.", "请检查姓名");
    if (!ulvet::byteLengthWithin(boxText(mobileBox), 6, 20))
        return uiText("전화번호를 확인해 주세요", "Please check the phone number.", "请检查电话号码");
    if (phoneConfirmState != ConfirmState::Verified)
        return uiText("전화번호인증을 해주세요", "Please verify the phone number.", "请验证电话号码");
    if (emailConfirmState != ConfirmState::Verified)
        return uiText("이메일인증을 해주세요", "Please verify the e-mail address.", "请验证电子邮箱");
    if (!ulvet::byteLengthWithin(boxText(emailBox), 6, 20))
        return uiText("이메일을 확인해 주세요", "Please check the e-mail address.", "请检查电子邮箱");
    const std::string pin = boxText(pinBox);
    if (pin.size() != 6) return uiText("PIN번호를 확인해 주세요", "Please check the PIN.", "请检查PIN码");
    // The size above counts bytes: two Hangul syllables in UTF-8 also make 6, and only this test
    // turns them down.
    if (!allDigits(pin))
        return uiText("PIN번호는 숫자6자를 입력해 주세요", "Enter 6 digits for the PIN.",
                      "PIN码请输入6位数字");
    return {};
}

void PersonSet::menuCloseCallback(engine::Ref*) {
    if (const std::string_view failed = firstFailedSaveCheck(); !failed.empty()) {
        ulvet::showMessage(failed);
        return;
    }
    // Kept aside until the server has them: the own number is the phone login's ID, so a refused
    // save must not leave the device with a number the server does not know.
    saved_ = {boxText(nameBox), numberWithCode(), boxText(emailBox)};
    // The PIN goes from its box straight into the request. It is not part of `saved_`, so
    // keepSavedValues has no PIN to write to the device.
    send("putMyInfo", kSaveTag, "token=%s&name=%s&mobile=%s&email=%s&pin=%s",
         {QV_Header::g()->token, saved_.name, saved_.mobile, saved_.email, boxText(pinBox)});
}

void PersonSet::keepSavedValues() {
    engine::UserDefault& settings = engine::UserDefault::instance();
    settings.setStringForKey(kOwnNumberKey, saved_.mobile);
    // The code replies change the states in memory only; this is where they reach the device.
    // Leaving the page without a successful save therefore brings back the earlier stored states
    // on the next visit.
    settings.setIntegerForKey(kPhoneStateKey, phoneConfirmState);
    settings.setIntegerForKey(kEmailStateKey, emailConfirmState);
    settings.flush();
    _J_MYINFO& info = QV_Header::g()->myInfo;
    info.mobile = saved_.mobile;
    info.name = saved_.name;
    info.email = saved_.email;
}

void PersonSet::HttpRequestCompleted(engine::HttpClient*, engine::HttpResponse* response) {
    const ulvet::ApiReply reply = ulvet::ApiReply::open(this, response);
    // A failed reply ends here, before any state or `myInfo` changes and without a rebuild, so the
    // typed text stays in the boxes for another try.
    if (!reply.succeeded()) return;
    _J_MYINFO& info = QV_Header::g()->myInfo;
    switch (reply.tag()) {
        // The rebuilt page shows the number or address the server took.
        case kMobileCodeRequestTag:
            info.mobile = codeSentFor_.mobile;
            phoneConfirmState = ConfirmState::CodeSent;
            Reflash();
            break;
        case kMobileCodeCheckTag:
            // `myInfo` needs no update here: the reply to the code request has already put the
            // number there.
            phoneConfirmState = ConfirmState::Verified;
            Reflash();
            break;
        case kEmailCodeRequestTag:
            info.email = codeSentFor_.email;
            emailConfirmState = ConfirmState::CodeSent;
            Reflash();
            break;
        case kEmailCodeCheckTag:
            info.email = codeSentFor_.email;
            emailConfirmState = ConfirmState::Verified;
            Reflash();
            break;
        case kSaveTag:
            // The values are stored before the settings tab is created, as that tab shows what
            // `myInfo` holds.
            keepSavedValues();
            ulvet::showMessage(uiText("변경 완료", "Modify Complete", "编辑完成。"));
            openSettingsTab();
            break;
        default:
            break;
    }
}

void PersonSet::myTick(float) {
    QV_Header* shared = QV_Header::g();
    // The logout comes first: when the page is being left, no change of number is sent any more.
    if (ulvet::leaveOnHostLogout()) return;
    if (!shared->phoneChangePinEntered) return;
    // Cleared before sending, or the next tick half a second later would send the same change
    // again.
    shared->phoneChangePinEntered = false;
    // Sent directly and not through send, so no busy overlay goes up for it.
    ulvet::sendApiRequest(this, &PersonSet::HttpRequestCompleted, "changePhoneNumber",
                          std::to_string(kChangePhoneNumberTag),
                          "token=%s&social_name=mobile&mobile_number=%s&pin=%s",
                          {shared->token, shared->pendingPhoneNumber, shared->pinDigits});
}

void PersonSet::closeM(int) {
    removeChildByTag(ScreenTag::PickerPopup, true);
}

void PersonSet::closeM2(int, int) {
    removeChildByTag(ScreenTag::PickerPopup, true);
}
