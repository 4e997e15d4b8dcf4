#include "signin/Reg2.h"

#include <string>

#include "core/BackKey.h"
#include "core/NodeBuilders.h"
#include "core/OpenScreen.h"
#include "core/Palette.h"
#include "core/QV_Header.h"
#include "core/Texts.h"
#include "core/ValueSets.h"
#include "engine/Director.h"
#include "engine/MenuItem.h"
#include "signin/HelloWorld.h"
#include "signin/JoinCheck.h"
#include "signin/PartnerForm.h"

using engine::Vec2;
using ulvet::palette::kWhite;
namespace partner = ulvet::partner;

namespace {

// Shortest texts the server is asked about, in bytes of the UTF-8 text.
constexpr std::size_t kMinIdBytes = 4;
// size() counts bytes, not characters. A Hangul syllable takes 3 bytes in UTF-8, so three of them
// make 9 and pass this limit, while seven ASCII letters make 7 and fail.
constexpr std::size_t kMinPasswordBytes = 8;

}  // namespace

engine::Scene* Reg2::createScene() {
    return engine::createNode<Reg2>();
}

bool Reg2::init() {
    if (!Scene::init()) return false;
    const engine::Size visible = ulvet::visibleSize();
    const float w = visible.width;
    const float h = visible.height;
    const auto onButton = [this](engine::Ref* sender) {
        if (auto* item = dynamic_cast<engine::Node*>(sender)) menuCallback(sender, item->getTag());
    };

    auto* content = engine::LayerColor::create(kWhite, w, h);
    ulvet::addPicture(content, "res/bg.png", Vec2(w / 2, h / 2));
    partner::addHeader(content, "Pemo 회원 ID 확인", onButton);

    partner::addCaption(content, "Pemo 회원 ID", h - 163);
    ulvet::addPicture(content, "res/e.png", Vec2(w / 2, h - 270));
    idBox = partner::addFieldBox(content, h - 270, "Pemo 회원 ID를 입력하세요", 30, partner::FieldKind::Email,
                                 this);

    partner::addCaption(content, "비밀번호", h - 367);
    ulvet::addPicture(content, "res/e.png", Vec2(w / 2, h - 475));
    passwordBox = partner::addFieldBox(content, h - 475, "비밀번호를 입력하세요", 20,
                                       partner::FieldKind::Password, this);

    const std::string label(ulvet::uiText("완료", "OK", "确定"));
    partner::addSubmitButton(content, h - 736, label, onButton);
    ulvet::addPicture(content, "res/pemo-logo.png", Vec2(w / 2, h - 1051));

    addChild(content, 0, ScreenTag::ContentLayer);
    ulvet::listenForBackKey(this, [] { ulvet::replaceRunningScreen(JoinCheck::createScene()); });
    return true;
}

void Reg2::editBoxEditingDidBegin(engine::EditBox*) {}
void Reg2::editBoxEditingDidEnd(engine::EditBox*) {}
void Reg2::editBoxTextChanged(engine::EditBox*, const std::string&) {}

void Reg2::editBoxReturn(engine::EditBox* box) {
    // The return key moves on to the password only from a filled ID box; in the password box it
    // does nothing more.
    if (box == idBox.get() && !box->getText().empty()) {
        if (engine::EditBox* next = passwordBox.get()) next->openKeyboard();
    }
}

void Reg2::scrollViewDidScroll(engine::ScrollView*) {}
void Reg2::scrollViewDidZoom(engine::ScrollView*) {}

void Reg2::menuCallback(engine::Ref* sender, int tag) {
    switch (tag) {
        case partner::kSubmitButtonTag:
            menuCloseCallback(sender);
            break;
        case partner::kBackButtonTag:
            ulvet::replaceRunningScreen(JoinCheck::createScene());
            break;
        default:
            break;
    }
}

void Reg2::menuCloseCallback(engine::Ref*) {
    const std::string id = partner::textOf(idBox);
    const std::string password = partner::textOf(passwordBox);
    if (id.size() < kMinIdBytes || password.size() < kMinPasswordBytes) {
        partner::showMessage(partner::kCheckInformation);
        return;
    }
    QV_Header* shared = QV_Header::g();
    // The overlay must go up before sendRequest. A body over the limit makes that call hide the
    // overlay at once, and an overlay shown afterwards would stay with no reply coming to remove
    // it.
    shared->Loading2(this, true, ScreenTag::BusyBlocker, ScreenTag::BusyBlocker);
    partner::sendRequest(this, &Reg2::HttpRequestCompleted, "loginPemo", std::to_string(kLoginTag),
                         "userid=%s&userpw=%s&uuid=%s&os=Android&fcm_tokenid=%s",
                         {id, password, shared->GetUUID(), shared->GetFCM()});
}

void Reg2::HttpRequestCompleted(engine::HttpClient*, engine::HttpResponse* response) {
    const ulvet::ApiReply reply = ulvet::ApiReply::open(this, response, partner::replyRules());
    if (!reply.succeeded() || reply.tag() != kLoginTag) return;
    if (!engine::json::isTrue(reply.payload())) {
        partner::showMessage("아이디/비밀번호를 확인해주세요");
        return;
    }
    QV_Header* shared = QV_Header::g();
    shared->partnerVerified = true;
    shared->partnerUserId = partner::textOf(idBox);
    partner::showMessage(partner::kRegistered);
    ulvet::replaceRunningScreen(HelloWorld::createScene());
}

// Shows no toast, because the back key set up in init leaves the screen at the first press.
void Reg2::StartBMsg() {}

void Reg2::EndBMsg(engine::Node*) {
    removeChildByTag(ScreenTag::BackToast);
}
