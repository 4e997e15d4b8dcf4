#include "signin/MyName.h"

#include "core/ApiReply.h"
#include "core/ApiRequest.h"
#include "core/BackKey.h"
#include "core/HeaderBar.h"
#include "core/MyPass.h"
#include "core/NodeBuilders.h"
#include "core/OpenScreen.h"
#include "core/Palette.h"
#include "core/QV_Header.h"
#include "core/Texts.h"
#include "core/ValueSets.h"
#include "engine/Director.h"
#include "signin/HelloWorld2.h"

using engine::Color4B;
using engine::Vec2;
using ulvet::uiText;
using ulvet::palette::kBlack;
using ulvet::palette::kInk;
using ulvet::palette::kWhite;

namespace {

using ulvet::palette::kDarkInk;
using ulvet::palette::kPaleInk;
using ulvet::palette::kPromptGrey;
using ulvet::palette::kStoneGrey;
using ulvet::palette::kWarningRed;

// One limit for both layouts, as each gets its box from nameEditBox.
constexpr int kNameCharacters = 50;

std::string explanationText() {
    return std::string(uiText("다른 회원들에게 표시되는 이름입니다.",
                              "This name is displayed to other members", "此名称将显示给其他会员"));
}

std::string okText() {
    return std::string(uiText("확인", "OK", "确定"));
}

// The box is returned without a position or a parent. The caller has to place it and add it to the
// content layer, because nameBox is a weak pointer and does not keep it alive.
engine::EditBox* nameEditBox(engine::Size size, const char* background, float fontSize, Color4B colour,
                             engine::EditBoxDelegate* delegate) {
    engine::EditBox* box = engine::EditBox::create(size, background);
    box->setFont("Arial", fontSize);
    box->setFontColor(colour);
    box->setMaxLength(kNameCharacters);
    box->setInputMode(engine::EditBox::InputMode::SingleLine);
    box->setReturnType(engine::EditBox::ReturnType::Next);
    box->setDelegate(delegate);
    return box;
}

}  // namespace

// Returns a MyName rather than a plain Scene, so the caller can choose the layout with SetType
// before showing the screen.
MyName* MyName::createScene() {
    return engine::createNode<MyName>();
}

bool MyName::init() {
    if (!Scene::init()) return false;
    // This has to come before any SetType call: it creates the tagged content layer that
    // buildNameLayout looks up and refills.
    buildCreationLayout();
    ulvet::listenForBackKey(this, [this] { StartBMsg(); });
    return true;
}

void MyName::buildCreationLayout() {
    const engine::Size visible = ulvet::visibleSize();
    const float w = visible.width;
    const float h = visible.height;
    auto* content = engine::LayerColor::create(kWhite, w, h);
    addChild(content, 0, ScreenTag::ContentLayer);

    ulvet::addHeaderBar(content, {.colour = kWhite, .backTag = kBackTag},
                        [this](engine::Ref* sender) { menuCallback(sender, kBackTag); });

    ulvet::addText(content,
                   std::string(uiText("이름을 입력해주세요.", "Please enter your name.", "请输入您的名字。")),
                   "fonts/3.ttf", 48, kInk, Vec2(40, h - 198), Vec2(0, 1));
    ulvet::addText(content, explanationText(), "fonts/2.ttf", 36, kStoneGrey, Vec2(40, h - 302),
                   Vec2(0, 0.5f));
    ulvet::addText(content, std::string(uiText("이름", "Name", "名字")), "fonts/2.ttf", 28, kPaleInk,
                   Vec2(40, h - 429), Vec2(0, 0.5f));
    ulvet::addPicture(content, "res/edit.png", Vec2(w / 2, h - 514));

    engine::EditBox* box = nameEditBox(engine::Size(614, 77), "res/editfont.png", 48, kInk, this);
    box->setPosition(Vec2(w / 2, h - 514));
    content->addChild(box);
    nameBox = box;

    ulvet::addPictureButton(content, "res/btn.png", kOkTag, Vec2(w / 2, 78),
                            [this](engine::Ref* sender) { menuCallback(sender, kOkTag); });
    ulvet::addText(content, okText(), "fonts/3.ttf", 32, kWhite, Vec2(w / 2, 78));
}

// Any type but 0 keeps the creation layout and also turns the back button off, see menuCallback.
// As type starts at 0, a screen that never gets this call shows the creation layout with a working
// back button.
void MyName::SetType(int newType) {
    type = newType;
    if (type == 0) buildNameLayout();
}

void MyName::buildNameLayout() {
    engine::Node* content = getChildByTag(ScreenTag::ContentLayer);
    if (!content) return;
    // The name layout takes the place of the creation layout rather than lying over it, so one
    // box, one back button and one OK button remain.
    content->removeAllChildren();

    const engine::Size visible = ulvet::visibleSize();
    const float w = visible.width;
    const float h = visible.height;
    ulvet::addHeaderBar(
        content,
        {.colour = kWhite,
         .backTag = kBackTag,
         .backPosition = Vec2(50, 37),
         .title = ulvet::HeaderTitle{.text = std::string(uiText("이름입력", "Enter name", "输入姓名")),
                                     .size = 42.5f,
                                     .colour = kBlack,
                                     .position = Vec2(w / 2, 42)}},
        [this](engine::Ref* sender) { menuCallback(sender, kBackTag); });

    ulvet::addText(
        content, std::string(uiText("본인의 이름을 입력하세요.", "Please enter your name", "请输入本人姓名")),
        "fonts/2.ttf", 35.5f, kPromptGrey, Vec2(40, h - 189), Vec2(0, 0.5f));

    engine::EditBox* box = nameEditBox(engine::Size(681, 103), "res/help/rec.png", 30, kDarkInk, this);
    box->setPosition(Vec2(w / 2, h - 280));
    content->addChild(box);
    nameBox = box;

    ulvet::addText(content, explanationText(), "fonts/2.ttf", 32, kWarningRed, Vec2(w - 20, h - 372),
                   Vec2(1, 0.5f));

    ulvet::addPictureButton(content, "res/b1.png", kOkTag, Vec2(w / 2, 141),
                            [this](engine::Ref* sender) { menuCallback(sender, kOkTag); });
    ulvet::addText(content, okText(), "fonts/2.ttf", 43, kWhite, Vec2(w / 2, 141));
}

void MyName::menuCallback(engine::Ref*, int tag) {
    switch (tag) {
        case kOkTag:
            sendName();
            break;
        case kBackTag:
            if (type == 0) {
                ulvet::replaceRunningScreen(HelloWorld2::createScene());
            }
            break;
        default:
            break;
    }
}

void MyName::sendName() {
    engine::EditBox* box = nameBox.get();
    // An empty name is dropped without a message. Only emptiness is tested, so a name made of
    // spaces is sent.
    if (!box || box->getText().empty()) return;
    // One name, one request: OK does nothing while the name is on its way.
    if (ulvet::requestOut(this, "putMyInfo")) return;
    const std::string name = box->getText();
    QV_Header* shared = QV_Header::g();
    // The reply comes after sendName has returned, so the handler holds its own copy of the name
    // and passes it on as sentName.
    ulvet::ReplyHandler handler = [this, name](engine::HttpClient* client, engine::HttpResponse* response) {
        HttpRequestCompleted(client, response, name);
    };
    ulvet::sendApiRequest(this, std::move(handler), "putMyInfo", std::to_string(kPutMyInfoTag),
                          ulvet::formatFormBody("token=%s&name=%s", {shared->token, name}));
}

void MyName::HttpRequestCompleted(engine::HttpClient*, engine::HttpResponse* response,
                                  const std::string& sentName) {
    const ulvet::ApiReply reply = ulvet::ApiReply::open(this, response);
    if (!reply.succeeded() || reply.tag() != kPutMyInfoTag) return;
    // The name the server took, not what the box holds now: it may have been edited meanwhile.
    QV_Header::g()->myInfo.name = sentName;
    if (MyPass* pad = MyPass::createScene()) {
        pad->SetType(PassMode::SetPin);
        ulvet::replaceRunningScreen(pad);
    }
}

void MyName::StartBMsg() {
    ulvet::startBackToast(this, [this](engine::Node* band) { EndBMsg(band); });
}

void MyName::EndBMsg(engine::Node*) {
    ulvet::endBackToast(this);
}
