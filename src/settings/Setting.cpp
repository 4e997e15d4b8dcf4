#include "settings/Setting.h"

#include <string>

#include "core/ApiReply.h"
#include "core/ApiRequest.h"
#include "core/BackKey.h"
#include "core/MyPass.h"
#include "core/NodeBuilders.h"
#include "core/Palette.h"
#include "core/QV_Header.h"
#include "core/SetLanguage.h"
#include "core/Texts.h"
#include "core/ValueSets.h"
#include "engine/Director.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "wallet/Main.h"
#include "wallet/TabBar.h"
#include "wallet/WalletSet.h"

using engine::Color4B;
using engine::Vec2;
using ulvet::addPicture;
using ulvet::addText;
using ulvet::palette::kInk;
using ulvet::palette::kWhite;

namespace {

constexpr Color4B kGrey{139, 149, 161, 255};
constexpr Vec2 kLeftMiddle{0, 0.5f};

constexpr int kBackTag = 0;
constexpr int kPrivacyRow = 1;
constexpr int kWalletRow = 2;
constexpr int kMyInfoArea = 10;

struct Row {
    const char* korean;
    const char* english;
    const char* chinese;
};

constexpr Row kRows[] = {
    {"개인정보 설정", "Privacy", "个人信息设置"},
    {"지갑 설정", "Wallet", "钱包设置"},
    {"이용안내", "User guide", "使用指南"},
    {"고객센터", "Customer center", "客户中心"},
};

}  // namespace

engine::Scene* Setting::createScene() {
    return engine::createNode<Setting>();
}

bool Setting::init() {
    if (!Scene::init()) return false;
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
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
        addText(content, std::string(ulvet::byLanguage(language, row.korean, row.english, row.chinese)),
                "fonts/3.ttf", 36, kInk, Vec2(40, y), kLeftMiddle);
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
    if (auto* item = dynamic_cast<engine::Node*>(sender)) menuCallback(item->getTag());
}

void Setting::menuCallback(int tag) {
    if (ulvet::handleTabBarTag(this, ulvet::kSettingTabBar, tag,
                               [this](engine::Ref* sender) { menuCallback(sender); })) {
        return;
    }
    switch (tag) {
        case kBackTag:
            engine::Director::getInstance()->replaceScene(Main::createScene());
            break;
        case kPrivacyRow:
            if (MyPass* pad = MyPass::createScene()) {
                pad->SetType(PassMode::VerifyForSettings);
                engine::Director::getInstance()->replaceScene(pad);
            }
            break;
        case kWalletRow:
            engine::Director::getInstance()->replaceScene(WalletSet::createScene());
            break;
        default:
            break;
    }
}

void Setting::closeM(int v) {
    removeChildByTag(ScreenTag::PickerPopup);
    QV_Header* shared = QV_Header::g();
    if (v == shared->language) return;
    shared->language = v;
    ulvet::sendApiRequest(this, &Setting::HttpRequestCompleted, "setLanguage", std::to_string(kLanguageTag),
                          ulvet::setLanguageFormat(v), {shared->token});
}

void Setting::HttpRequestCompleted(engine::HttpClient*, engine::HttpResponse* response) {
    ulvet::ApiReply::open(this, response);
}
