#include "signin/Reg3.h"

#include "core/BackKey.h"
#include "core/NodeBuilders.h"
#include "core/OpenScreen.h"
#include "core/Palette.h"
#include "core/QV_Header.h"
#include "core/ScrollMenu.h"
#include "core/Texts.h"
#include "core/ValueSets.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "signin/HelloWorld.h"
#include "signin/JoinCheck.h"
#include "signin/PartnerForm.h"

using engine::Color4B;
using engine::Vec2;
using ulvet::palette::kBlack;
using ulvet::palette::kWhite;
namespace partner = ulvet::partner;

namespace {

// Shortest texts accepted, in bytes of the UTF-8 text.
constexpr std::size_t kMinIdBytes = 4;
constexpr std::size_t kMinPasswordBytes = 8;

constexpr float kRowHeight = 70;
constexpr engine::Size kPickerView{580, 915};
// Five units lower than kRowHeight, so the tap areas of neighbouring rows do not touch.
constexpr engine::Size kRowButton{480, 65};

void leaveForChoiceScreen() {
    ulvet::replaceRunningScreen(JoinCheck::createScene());
}

}  // namespace

engine::Scene* Reg3::createScene() {
    return engine::createNode<Reg3>();
}

bool Reg3::init() {
    if (!Scene::init()) return false;
    const float w = ulvet::visibleSize().width;
    const float h = ulvet::visibleSize().height;
    const auto onButton = [this](engine::Ref* sender) {
        if (auto* item = dynamic_cast<engine::Node*>(sender)) menuCallback(sender, item->getTag());
    };

    auto* content = engine::LayerColor::create(kWhite, w, h);
    ulvet::addPicture(content, "res/bg.png", Vec2(w / 2, h / 2));
    partner::addHeader(content, "Pemo 회원가입", onButton);

    partner::addCaption(content, "회원 아이디", h - 163);
    partner::addCaption(content, "비밀번호", h - 367);
    partner::addCaption(content, "추천인", h - 680);
    partner::addCaption(content, "센터선택", h - 866);
    for (float fromTop : {270.f, 475.f, 602.f, 787.f, 973.f}) {
        ulvet::addPicture(content, "res/e.png", Vec2(w / 2, h - fromTop));
    }

    using partner::FieldKind;
    idBox =
        partner::addFieldBox(content, h - 270, "원하시는 아이디를 입력하세요", 30, FieldKind::Email, this);
    passwordBox =
        partner::addFieldBox(content, h - 475, "8글자 이상을 입력하세요", 20, FieldKind::Password, this);
    passwordAgainBox =
        partner::addFieldBox(content, h - 602, "한번 더 입력하세요", 20, FieldKind::Password, this);
    recommenderBox =
        partner::addFieldBox(content, h - 787, "추천인 아이디를 입력하세요", 30, FieldKind::Email, this);

    if (engine::Label* centre = engine::Label::createWithSystemFont("센터를 선택해주세요", "Arial", 26)) {
        centre->setTextColor(kBlack);
        centre->setAnchorPoint(Vec2(0, 0.5f));
        centre->setPosition(Vec2(47, h - 973));
        content->addChild(centre, 1, kCenterLabelTag);
    }
    engine::MenuItem* centreButton = engine::MenuItem::create(engine::Size(650, 80), onButton);
    centreButton->setTag(kCenterButtonTag);
    centreButton->setPosition(Vec2(w / 2, h - 973));
    engine::Menu* centreMenu = ulvet::menuAtOrigin(centreButton);
    addChild(centreMenu, 1);

    const std::string label(ulvet::uiText("가입신청", "OK", "确定"));
    partner::addSubmitButton(content, 141, label, onButton);

    addChild(content, 0, ScreenTag::ContentLayer);
    QV_Header::g()->Loading2(this, true, ScreenTag::BusyBlocker, ScreenTag::BusyBlocker);
    centerCount = 0;
    selectedCenter = 0;
    partner::sendRequest(this, &Reg3::HttpRequestCompleted, "getCenterList", std::to_string(kCenterListTag),
                         "", {});
    ulvet::listenForBackKey(this, [] { leaveForChoiceScreen(); });
    return true;
}

void Reg3::editBoxEditingDidBegin(engine::EditBox*) {}
void Reg3::editBoxEditingDidEnd(engine::EditBox*) {}
void Reg3::editBoxTextChanged(engine::EditBox*, const std::string&) {}

void Reg3::editBoxReturn(engine::EditBox* box) {
    if (!box || box->getText().empty()) return;
    // Both tests look at `box`, not at `next`, so one return moves one field on. The repeat and
    // recommender boxes have no successor and leave `next` null.
    engine::EditBox* next = nullptr;
    if (box == idBox.get()) next = passwordBox.get();
    if (box == passwordBox.get()) next = passwordAgainBox.get();
    if (next) next->openKeyboard();
}

void Reg3::scrollViewDidScroll(engine::ScrollView*) {}
void Reg3::scrollViewDidZoom(engine::ScrollView*) {}

void Reg3::menuCallback(engine::Ref* sender, int tag) {
    switch (tag) {
        case partner::kBackButtonTag:
            leaveForChoiceScreen();
            break;
        case kCenterButtonTag:
            SetTypeT(0);
            break;
        case partner::kSubmitButtonTag:
            menuCloseCallback(sender);
            break;
        default:  // the picker's backdrop among them
            break;
    }
}

void Reg3::SetTypeT(int) {
    closePicker();
    const float w = ulvet::visibleSize().width;
    const float h = ulvet::visibleSize().height;
    const float d = kRowHeight * static_cast<float>(centerCount);
    const Vec2 viewOrigin(70, h / 2 - 457);

    auto* list = engine::LayerColor::create(Color4B{255, 255, 255, 200}, kPickerView.width, d);
    engine::ScrollView* view = engine::ScrollView::create(kPickerView, list);
    view->setDirection(engine::ScrollView::Direction::Vertical);
    view->setBounceable(true);
    view->setContentSize(engine::Size(kPickerView.width, d));
    view->setContentOffset(Vec2(0, kPickerView.height - d));
    view->setPosition(viewOrigin);
    view->setDelegate(this);

    // Hit tests do not clip: the rows take taps only inside the view's window, or a row scrolled
    // out of it would be chosen by a tap on the dim backdrop.
    for (int row = 0; row < centerCount; ++row) {
        const Vec2 at(290, d - kRowHeight * static_cast<float>(row) - 35);
        ulvet::addText(list, centerList[row].name, "fonts/2.ttf", 36, kBlack, at, Vec2(0.5f, 0.5f),
                       engine::TextHAlignment::Center);
        engine::MenuItem* item = engine::MenuItem::create(
            kRowButton, [this, row](engine::Ref* sender) { menuCallback3(sender, row); });
        item->setPosition(at);
        list->addChild(ScrollMenu::forRow(item, view));
    }

    auto* dim = engine::LayerColor::create(ulvet::palette::kDim, w, h);
    engine::MenuItem* backdrop = engine::MenuItem::create(
        engine::Size(w, h), [this](engine::Ref* sender) { menuCallback(sender, kPickerBackdropTag); });
    backdrop->setTag(kPickerBackdropTag);
    backdrop->setPosition(Vec2(w / 2, h / 2));
    ScrollMenu* backdropMenu = ScrollMenu::create(backdrop, nullptr);
    backdropMenu->setPosition(Vec2(0, 0));
    // The page under the dim layer takes no tap while the picker is open.
    backdropMenu->setSwallowsTouches(true);
    dim->addChild(backdropMenu);
    ulvet::addPicture(dim, "res/popup.png", Vec2(w / 2, h / 2));

    addChild(view, 99, kPickerListTag);
    addChild(dim, 98, kPickerDimTag);
}

// The picker is two separate children of the screen and both must go: a dim layer left behind
// would go on swallowing the taps meant for the page.
void Reg3::closePicker() {
    removeChildByTag(kPickerListTag);
    removeChildByTag(kPickerDimTag);
}

void Reg3::menuCallback3(engine::Ref*, int row) {
    if (row < 0 || row >= centerCount) return;
    closePicker();
    // Stored one higher than the row, because 0 means that no centre is chosen: the first row
    // gives 1.
    selectedCenter = row + 1;
    if (engine::Node* content = getChildByTag(ScreenTag::ContentLayer)) {
        if (auto* label = dynamic_cast<engine::Label*>(content->getChildByTag(kCenterLabelTag))) {
            label->setString(centerList[row].name);
        }
    }
}

void Reg3::menuCloseCallback(engine::Ref*) {
    const std::string id = partner::textOf(idBox);
    const std::string password = partner::textOf(passwordBox);
    // The range test on selectedCenter also refuses the form while the centre list has not
    // arrived, since centerCount is then 0.
    const bool filled = id.size() >= kMinIdBytes && password.size() >= kMinPasswordBytes &&
                        password == partner::textOf(passwordAgainBox) && selectedCenter >= 1 &&
                        selectedCenter <= centerCount;
    if (!filled) {
        partner::showMessage(partner::kCheckInformation);
        return;
    }
    QV_Header::g()->Loading2(this, true, ScreenTag::BusyBlocker, ScreenTag::BusyBlocker);
    const std::string recommender = partner::textOf(recommenderBox);
    // The recommender is optional. When one is typed, the ID check waits for its reply and is sent
    // from HttpRequestCompleted; otherwise it is sent at once.
    if (!recommender.empty()) {
        sendIdCheck(kRecommenderCheckTag, recommender);
    } else {
        sendIdCheck(kIdCheckTag, id);
    }
}

// Both checks send the same command, so the tag is the only thing that tells their replies apart.
void Reg3::sendIdCheck(int tag, const std::string& id) {
    partner::sendRequest(this, &Reg3::HttpRequestCompleted, "checkPemoID", std::to_string(tag),
                         "pemo_userid=%s", {id});
}

void Reg3::HttpRequestCompleted(engine::HttpClient*, engine::HttpResponse* response) {
    const ulvet::ApiReply reply = ulvet::ApiReply::open(this, response, partner::replyRules());
    if (!reply.succeeded()) return;
    // The two checks read this flag in opposite ways: a recommender has to exist, a wished ID must
    // not. The centre list does not use it.
    const bool exists = engine::json::isTrue(reply.payload(), "exists");
    switch (reply.tag()) {
        case kCenterListTag:
            fillCenterList(reply.payload());
            break;
        case kRecommenderCheckTag:
            if (exists) {
                QV_Header::g()->Loading2(this, true, ScreenTag::BusyBlocker, ScreenTag::BusyBlocker);
                // The wished ID is read from its box again, as nothing is kept between the two
                // requests.
                sendIdCheck(kIdCheckTag, partner::textOf(idBox));
            } else {
                partner::showMessage("추천인 아이디를 찾을수 없습니다.확인 후 이용하세요");
            }
            break;
        case kIdCheckTag:
            if (exists) {
                partner::showMessage("사용중인 아이디 입니다. 다른 아이디를 사용해주세요.");
            } else {
                onIdFree();
            }
            break;
        default:
            break;
    }
}

void Reg3::fillCenterList(const engine::json::Value& payload) {
    const engine::json::Value& items = engine::json::array(payload);
    int taken = 0;
    for (const engine::json::Value& item : items.GetArray()) {
        // centerList has a fixed size, so entries after the first 500 are dropped.
        if (taken == kMaxCenters) break;
        centerList[taken].code = engine::json::text(item, "center_code");
        centerList[taken].name = engine::json::text(item, "center_name");
        ++taken;
    }
    centerCount = taken;
}

void Reg3::onIdFree() {
    partner::showMessage(partner::kRegistered);
    QV_Header* shared = QV_Header::g();
    shared->partnerVerified = false;
    shared->partnerUserId = partner::textOf(idBox);
    shared->partnerPassword = partner::textOf(passwordBox);
    shared->partnerRecommender = partner::textOf(recommenderBox);
    shared->partnerCenterCode = selectedCenter >= 1 && selectedCenter <= centerCount
                                    ? centerList[selectedCenter - 1].code
                                    : std::string();
    ulvet::replaceRunningScreen(HelloWorld::createScene());
}

void Reg3::StartBMsg() {}

void Reg3::EndBMsg(engine::Node*) {
    removeChildByTag(ScreenTag::BackToast);
}
