#include "signin/Agree.h"

#include "core/BackKey.h"
#include "core/Delays.h"
#include "core/Messages.h"
#include "core/NodeBuilders.h"
#include "core/OpenScreen.h"
#include "core/Palette.h"
#include "core/QV_Header.h"
#include "core/Texts.h"
#include "core/ValueSets.h"
#include "engine/Director.h"
#include "engine/UserDefault.h"
#include "signin/Agree2.h"
#include "signin/Agree3.h"
#include "signin/HelloWorld2.h"

using engine::Color4B;
using engine::Vec2;
using ulvet::addText;
using ulvet::byLanguage;
using ulvet::uiText;
using ulvet::palette::kInk;
using ulvet::palette::kWhite;

namespace {

constexpr int kItems = 4;
// The fifth entry of agreeFlags, after the items at 0 to 3. Added to the tag bases it also gives
// the select-all row's tags, 1 + 4 = 5 and 11 + 4 = 15.
constexpr int kSelectAllFlag = 4;
// Child tags on the content layer: check images 1 to 5, labels 11 to 15.
constexpr int kCheckTagBase = 1;
constexpr int kLabelTagBase = 11;

// The views point at string literals, which live as long as the program, so the tables own no
// text.
struct ItemText {
    std::string_view korean, english, chinese;
};

// An item's index is also its place in agreeFlags and its row on the screen. kMissingMessages
// follows the same order for items 0 to 2.
constexpr ItemText kItemLabels[kItems] = {
    {"서비스 이용약관 동의", "Terms of Service", "同意服务利用条款"},
    {"개인정보 수집 및 이용 동의", "Privacy Policy", "同意收集和使用个人信息"},
    {"연령(만 14세 이상)확인(필수)", "Age Verification(Required)", "确认年龄（满14岁以上）（必填）"},
    {"이벤트, 서비스 안내 수신 동의(선택)", "Receive events, service info(optional)",
     "同意接收事件以及服务信息（可选）"},
};

// The message of the first required item left unticked.
constexpr ItemText kMissingMessages[3] = {
    {"서비스 이용약관에 동의해주세요", "Please accept the Terms of Service", "请接收服务利用条款"},
    {"개인정보 수집 및 이용에 동의해주세요", "Please accept the Privacy Policy", "请同意收集和使用个人信息"},
    {"연령(만 14세 이상)확인(필수)에 동의해주세요", "Please accept Age Verification(Required)",
     "请同意确认年龄（满14岁以上）（必填）"},
};

// Rows run downwards from 550 below the top, 102 apart: with h = 1280, items 0 to 3 lie at 730,
// 628, 526 and 424.
float rowY(float h, int item) {
    return h - 550 - 102 * static_cast<float>(item);
}

}  // namespace

engine::Scene* Agree::createScene() {
    return engine::createNode<Agree>();
}

bool Agree::init() {
    if (!Scene::init()) return false;
    const engine::Size visible = ulvet::visibleSize();
    const float w = visible.width;
    const float h = visible.height;
    const int language = QV_Header::g()->language;

    auto* content = engine::LayerColor::create(kWhite, w, h);
    auto report = [this](int tag) { return [this, tag](engine::Ref* sender) { menuCallback(sender, tag); }; };
    ulvet::addPictureButton(content, "res/back.png", kBackTag, Vec2(40, h - 94), report(kBackTag));
    addText(content, std::string(byLanguage(language, "가입약관을 확인해주세요.", "Agreement", "接受条款")),
            "fonts/2.ttf", 42.5f, kInk, Vec2(40, h - 198), Vec2(0, 1));
    ulvet::addPictureButton(content, "res/btn.png", kOkTag, Vec2(w / 2, 78), report(kOkTag));
    addText(content, std::string(ulvet::messageTitle(language)), "fonts/3.ttf", 32, kWhite, Vec2(w / 2, 78));
    addChild(content, 0, ScreenTag::ContentLayer);

    ulvet::runAfter(this, 0.1f, [this] { MyCallback1(kFirstBuild); });
    ulvet::listenForBackKey(this, [this] { StartBMsg(); });
    return true;
}

void Agree::menuCallback(engine::Ref*, int tag) {
    switch (tag) {
        case kBackTag:
            ulvet::replaceRunningScreen(HelloWorld2::createScene());
            break;
        case 1:
        case 2:
        case 3:
        case 4:
        case kSelectAllTag:
            ulvet::runAfter(this, 0.1f, [this, tag] { MyCallback1(tag); });
            break;
        case kTermsPageTag:
            ulvet::replaceRunningScreen(Agree2::createScene());
            break;
        case kPrivacyPageTag:
            ulvet::replaceRunningScreen(Agree3::createScene());
            break;
        case kOkTag:
            accept();
            break;
        default:
            break;
    }
}

void Agree::menuCloseCallback(engine::Ref*) {}

void Agree::MyCallback1(int item) {
    bool* flags = QV_Header::g()->agreeFlags;
    if (item == kSelectAllTag) {
        flags[kSelectAllFlag] = !flags[kSelectAllFlag];
        for (int i = 0; i < kItems; ++i) flags[i] = flags[kSelectAllFlag];
    } else if (item >= 1 && item <= kItems) {
        flags[item - 1] = !flags[item - 1];
    } else {
        for (int i = 0; i <= kSelectAllFlag; ++i) flags[i] = true;
    }

    engine::Node* content = getChildByTag(ScreenTag::ContentLayer);
    if (!content) return;
    const float h = ulvet::visibleSize().height;
    const int language = QV_Header::g()->language;

    content->removeChildByTag(kCheckTagBase + kSelectAllFlag);
    content->removeChildByTag(kLabelTagBase + kSelectAllFlag);
    if (engine::Label* label = addText(
            content, std::string(byLanguage(language, "전체동의", "Accept all terms", "条款全部同意")),
            "fonts/2.ttf", language == UiLanguage::English ? 30 : 34.5f, kInk, Vec2(120, h - 422),
            Vec2(0, 0.5f))) {
        label->setTag(kLabelTagBase + kSelectAllFlag);
    }

    if (item == kFirstBuild) {
        // The hit areas only report their tags (they carry none); later builds keep them and the arrows.
        auto report = [this](int tag) {
            return [this, tag](engine::Ref* sender) { menuCallback(sender, tag); };
        };
        ulvet::addInvisibleButton(content, engine::Size(300, 100), engine::kInvalidTag, Vec2(190, h - 422),
                                  report(kSelectAllTag));
        for (int i = 0; i < kItems; ++i) {
            ulvet::addInvisibleButton(content, engine::Size(300, 100), engine::kInvalidTag,
                                      Vec2(190, rowY(h, i)), report(i + 1));
        }
        for (int i = 0; i < 2; ++i) {
            ulvet::addPicture(content, "res/agree/plus-copy-4.png", Vec2(664, rowY(h, i)));
            ulvet::addInvisibleButton(content, engine::Size(100, 100), engine::kInvalidTag,
                                      Vec2(664, rowY(h, i)), report(kTermsPageTag + i));
        }
    }

    bool allTicked = true;
    for (int i = 0; i < kItems; ++i) {
        const float y = rowY(h, i);
        content->removeChildByTag(kCheckTagBase + i);
        content->removeChildByTag(kLabelTagBase + i);
        if (engine::Sprite* check = ulvet::addPicture(
                content, flags[i] ? "res/agree/chk-on.png" : "res/agree/chk-off.png", Vec2(70, y))) {
            check->setTag(kCheckTagBase + i);
        }
        const ItemText& itemText = kItemLabels[i];
        if (engine::Label* label =
                addText(content, std::string(uiText(itemText.korean, itemText.english, itemText.chinese)),
                        "fonts/2.ttf", 29.5f, kInk, Vec2(120, y), Vec2(0, 0.5f))) {
            label->setTag(kLabelTagBase + i);
        }
        allTicked = allTicked && flags[i];
    }

    flags[kSelectAllFlag] = allTicked;
    if (engine::Sprite* check = ulvet::addPicture(
            content, allTicked ? "res/agree/chk-btn-on.png" : "res/agree/chk-btn.png", Vec2(70, h - 422))) {
        check->setTag(kCheckTagBase + kSelectAllFlag);
    }
}

void Agree::accept() {
    const bool* flags = QV_Header::g()->agreeFlags;
    for (int i = 0; i < 3; ++i) {
        if (!flags[i]) {
            const ItemText& missing = kMissingMessages[i];
            ulvet::showMessage(uiText(missing.korean, missing.english, missing.chinese), "Agree");
            return;
        }
    }
    engine::UserDefault& settings = engine::UserDefault::instance();
    settings.setStringForKey("MYCHECK", "OK");
    settings.flush();
    ulvet::replaceRunningScreen(HelloWorld2::createScene());
}

void Agree::StartBMsg() {
    ulvet::startBackToast(this, [this](engine::Node* band) { EndBMsg(band); });
}

void Agree::EndBMsg(engine::Node*) {
    ulvet::endBackToast(this);
}
