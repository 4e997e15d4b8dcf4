#include "settings/Setting.h"

#include <string>

#include "core/ApiReply.h"
#include "core/ApiRequest.h"
#include "core/BackKey.h"
#include "core/HeaderBar.h"
#include "core/MyPass.h"
#include "core/NodeBuilders.h"
#include "core/OpenScreen.h"
#include "core/Palette.h"
#include "core/QV_Header.h"
#include "core/ServiceConfig.h"
#include "core/SetLanguage.h"
#include "core/TabBar.h"
#include "core/Texts.h"
#include "core/ValueSets.h"
#include "engine/Director.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/ScrollView.h"

using engine::Color4B;
using engine::Vec2;
using ulvet::addPicture;
using ulvet::addText;
using ulvet::palette::kClear;
using ulvet::palette::kInk;
using ulvet::palette::kWhite;

namespace {

using ulvet::kLeftMiddle;
using ulvet::palette::kGrey;
using ulvet::palette::kPaleInk;

constexpr int kBackTag = 0;
// Sets the guide layer's height, the middle of its picture and the scroll length together, so the
// three stay in step when it changes.
constexpr float kGuideHeight = 2150;

struct Row {
    const char* korean;
    const char* english;
    const char* chinese;
};

// The order matters: a row's index plus one is its tag, which `menuCallback` switches on and
// `openPage` turns back into an index for the title.
constexpr Row kRows[] = {
    {"개인정보 설정", "Privacy", "个人信息设置"},
    {"지갑 설정", "Wallet", "钱包设置"},
    {"이용안내", "User guide", "使用指南"},
    {"고객센터", "Customer center", "客户中心"},
};

std::string rowText(int language, const Row& row) {
    return std::string(ulvet::byLanguage(language, row.korean, row.english, row.chinese));
}

// The member's number with its calling code, shown without a leading Korean "82"; other codes stay.
std::string shownPhoneNumber() {
    // Works on a copy, so the stored number keeps its code. Only one leading pair is cut: "828212"
    // would be shown as "8212".
    std::string number = QV_Header::g()->GetMyPhoneNum(true);
    if (number.starts_with("82")) number.erase(0, 2);
    return number;
}

}  // namespace

engine::Scene* Setting::createScene() {
    return engine::createNode<Setting>();
}

bool Setting::init() {
    if (!Scene::init()) return false;
    const engine::Size visible = ulvet::visibleSize();
    const float w = visible.width;
    const float h = visible.height;
    const QV_Header* shared = QV_Header::g();
    const int language = shared->language;
    const auto onButton = [this](engine::Ref* sender) { menuCallback(sender); };

    auto* content = engine::LayerColor::create(kWhite, w, h);
    ulvet::addTabBarPicture(content, ulvet::kSettingTabBar, 0);
    ulvet::addPowerButton(content, onButton);
    addPicture(content, "res/setting/coin.png", Vec2(90, h - 228));
    addText(content, shared->myInfo.name, "fonts/3.ttf", 48, kInk, Vec2(168, h - 228), kLeftMiddle);
    addText(content, std::string(ulvet::byLanguage(language, "내정보", "Privacy", "个人信息设置")),
            "fonts/2.ttf", 28, kGrey, Vec2(558, h - 228), kLeftMiddle);
    addPicture(content, "res/setting/my.png", Vec2(676, h - 228));
    engine::MenuItem* myInfo = engine::MenuItem::create(engine::Size(160, 114), onButton);
    myInfo->setTag(kMyInfoArea);
    myInfo->setPosition(Vec2(600, h - 228));
    content->addChild(ulvet::menuAtOrigin(myInfo));

    for (int k = 0; k < 4; ++k) {
        const float y = h - 460 - 124 * static_cast<float>(k);
        const Row& row = kRows[k];
        addText(content, rowText(language, row), "fonts/3.ttf", 36, kInk, Vec2(40, y), kLeftMiddle);
        addPicture(content, "res/setting/menu.png", Vec2(678, y));
        engine::MenuItem* area = engine::MenuItem::create(engine::Size(w - 70, 114), onButton);
        area->setTag(k + 1);
        area->setPosition(Vec2(w / 2, y));
        content->addChild(ulvet::menuAtOrigin(area));
        addPicture(content, "res/setting/linelot.png", Vec2(w / 2, y - 64));
    }
    addChild(content, 0, ScreenTag::ContentLayer);

    ulvet::addTabBarAreas(this, ulvet::kSettingTabBar, 0, onButton);

    ulvet::listenForBackKey(this, [this] { menuCallback(kBackTag); });
    return true;
}

void Setting::scrollViewDidScroll(engine::ScrollView*) {}
void Setting::scrollViewDidZoom(engine::ScrollView*) {}

void Setting::menuCallback(engine::Ref* sender) {
    // Unpacks the tag for the other overload; a null sender or one that is no node does nothing.
    if (auto* item = dynamic_cast<engine::Node*>(sender)) menuCallback(item->getTag());
}

void Setting::menuCallback(int tag) {
    if (ulvet::handleTabBarTag(this, ulvet::kSettingTabBar, tag,
                               [this](engine::Ref* sender) { menuCallback(sender); })) {
        return;
    }
    switch (tag) {
        case kBackTag:
            ulvet::replaceRunningScreen(ulvet::screens::kMain);
            break;
        case kPrivacyRow:
            if (MyPass* pad = MyPass::createScene()) {
                pad->SetType(PassMode::VerifyForSettings);
                ulvet::replaceRunningScreen(pad);
            }
            break;
        case kWalletRow:
            ulvet::replaceRunningScreen(ulvet::screens::kWalletSet);
            break;
        case kGuideRow:
        case kCentreRow:
        case kMyInfoArea:
            openPage(tag);
            break;
        case kPageBack:
            removeChildByTag(kPage);
            break;
        default:
            break;
    }
}

// A white page of the visible size with its header, its own content, laid over the tab as the face
// of one full-screen button so that the tab under it takes no tap while it is open.
void Setting::openPage(int which) {
    const engine::Size visible = ulvet::visibleSize();
    const int language = QV_Header::g()->language;
    std::string title;
    // The personal page has no entry in `kRows` and brings its own title. Any other value is used
    // as an index after subtracting one, so it must lie between 1 and 4.
    if (which == kMyInfoArea) {
        title = ulvet::byLanguage(language, "개인 정보", "Privacy", "个人信息设置");
    } else {
        title = rowText(language, kRows[which - 1]);
    }

    auto* page = engine::LayerColor::create(kWhite, visible.width, visible.height);
    ulvet::addHeaderBar(page,
                        {.backTag = kPageBack,
                         .title = ulvet::HeaderTitle{.text = std::move(title),
                                                     .colour = kInk,
                                                     .position = Vec2(visible.width / 2, 70)}},
                        [this](engine::Ref* sender) { menuCallback(sender); });
    if (which == kGuideRow) addGuideContent(page);
    if (which == kCentreRow) addCentreContent(page);
    if (which == kMyInfoArea) addMyInfoContent(page);

    // An earlier page is removed before the new one is added, so `kPage` refers to one child at a
    // time; with no page open there is nothing to remove.
    removeChildByTag(kPage);
    ulvet::addPageOver(this, page, 999, kPage);
}

void Setting::addGuideContent(engine::Node* page) {
    const engine::Size visible = ulvet::visibleSize();
    const float w = visible.width;
    auto* guide = engine::LayerColor::create(kClear, w, kGuideHeight);
    addPicture(guide, "res/setting/useinfo.png", Vec2(w / 2, kGuideHeight / 2));
    // Leaves 140 at the top for the header. With a visible height of 1280, for example, the view
    // is 1140 high and the guide can scroll by 1010.
    const float viewHeight = visible.height - 140;
    // The top of the guide shows first.
    ulvet::addListFromTop(page, engine::Size(w, viewHeight), Vec2(0, 0), guide, kGuideHeight, this, 0,
                          kGuideScroll);
}

void Setting::addCentreContent(engine::Node* page) {
    const engine::Size visible = ulvet::visibleSize();
    const float w = visible.width;
    const float h = visible.height;
    // The support address is a child of the card, so without the card's picture it is left out
    // too, while the second picture is still added.
    if (engine::Sprite* card = addPicture(page, "res/setting/center1.png", Vec2(w / 2, h - 470))) {
        addText(card, ulvet::ServiceConfig::instance().supportAddress(), "fonts/2.ttf", 36, kInk,
                Vec2(w / 2, 105));
    }
    addPicture(page, "res/setting/center2.png", Vec2(w / 2, 400));
}

void Setting::addMyInfoContent(engine::Node* page) {
    const engine::Size visible = ulvet::visibleSize();
    const float w = visible.width;
    const float h = visible.height;
    const QV_Header* shared = QV_Header::g();
    const int language = shared->language;
    const auto onButton = [this](engine::Ref* sender) { menuCallback(sender); };

    addText(page, shared->myInfo.name, "fonts/3.ttf", 48, kInk, Vec2(40, h - 228), kLeftMiddle);
    ulvet::addPictureButton(page, "res/setting/modify.png", kPrivacyRow, Vec2(600, h - 228), onButton);
    const Row captions[] = {
        {"휴대폰", "Mobile phone", "手机"},
        {"이메일 주소", "E-mail address", "电子邮件地址"},
        {"비밀번호", "Password", "密码"},
    };
    for (int k = 0; k < 3; ++k) {
        const float step = 150 * static_cast<float>(k);
        addPicture(page, "res/setting/linelot.png", Vec2(w / 2, h - 394 - step));
        addText(page, rowText(language, captions[k]), "fonts/2.ttf", 28, kPaleInk, Vec2(40, h - 441 - step),
                kLeftMiddle);
    }
    const std::string values[] = {shownPhoneNumber(), shared->myInfo.email, "******"};
    for (int k = 0; k < 3; ++k) {
        addText(page, values[k], "fonts/3.ttf", 36, kInk, Vec2(40, h - 488 - 150 * static_cast<float>(k)),
                kLeftMiddle);
    }
}

void Setting::closeM(int v) {
    // The picker closes before the comparison, so choosing the current language again still
    // dismisses it and sends nothing.
    removeChildByTag(ScreenTag::PickerPopup);
    QV_Header* shared = QV_Header::g();
    if (v == shared->language) return;
    // The choice takes effect in the app before the request goes out and does not wait for the
    // reply.
    shared->language = v;
    ulvet::sendApiRequest(this, &Setting::HttpRequestCompleted, "setLanguage", std::to_string(kLanguageTag),
                          ulvet::setLanguageFormat(v), {shared->token});
}

void Setting::HttpRequestCompleted(engine::HttpClient*, engine::HttpResponse* response) {
    // What `open` returns is not used, since `closeM` has already stored the language.
    ulvet::ApiReply::open(this, response);
}
