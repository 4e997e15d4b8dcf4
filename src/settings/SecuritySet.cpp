/*
 * Shows three security levels with their transfer limits and leads to the screens that complete
 * the open ones. init first brings the shared `securityStepDone` flags up to date from the account
 * data, then draws each level with either a plain done badge or a tagged button. Those tags and
 * the back button's 0 meet in menuCallback, which replaces the running screen. The badges are
 * chosen once, in init, so a step completed later shows only on a newly created menu.
 */
#include "settings/SecuritySet.h"

#include <string>

#include "core/ApiReply.h"
#include "core/BackKey.h"
#include "core/NodeBuilders.h"
#include "core/OpenScreen.h"
#include "core/Palette.h"
#include "core/QV_Header.h"
#include "core/Texts.h"
#include "core/ValueSets.h"
#include "settings/MyCard.h"
#include "settings/MyPhone.h"
#include "settings/SecurityPage.h"
#include "settings/Setting.h"

using engine::Color4B;
using engine::Vec2;
using ulvet::addText;
using ulvet::palette::kBlack;

namespace {

constexpr Color4B kLevelBlue{16, 71, 133, 255};
using ulvet::kLeftMiddle;
using ulvet::palette::kSlate;

// Both arrays are in the argument order of uiText: Korean, English, Chinese.
struct Level {
    std::string_view title[3];  // Korean, English, Chinese
    std::string_view limit[3];
};

// The Korean limit of level 1 has no blank after its colon; only its English limit says "Limit: ".
constexpr Level kLevels[3] = {
    {{"보안1단계 : 송금 비밀번호 설정", "Step 1: Transfer password", "第一步：设置汇款密码"},
     {"송금한도 :100만원", "Limit: 1 million won", "汇款限额：100万元"}},
    {{"보안2단계 : 휴대폰 본인 인증", "Step 2: Phone identity", "第二步：验证您的手机身份"},
     {"송금한도 : 1,000만원", "10 million won", "汇款限额：1000万元"}},
    {{"보안3단계 : 신분증 본인 확인", "Step 3: ID Card", "第三步：使用身份证进行验证"},
     {"송금한도 : 1억원", "100 million won", "汇款限额：1亿元"}},
};

// The done and not-done badges exist per language.
std::string badge(const char* stem) {
    const std::string_view suffix = ulvet::uiText("", "_en", "_ch");
    return std::string("res/languge/") + stem + std::string(suffix) + ".png";
}

}  // namespace

engine::Scene* SecuritySet::createScene() {
    return engine::createNode<SecuritySet>();
}

bool SecuritySet::init() {
    if (!Scene::init()) return false;
    // Level 1 counts as done for every member who gets here, so its row never has a button.
    QV_Header* shared = QV_Header::g();
    // Levels are only ever marked done here, never cleared: a phone verification of this run stays.
    shared->securityStepDone[0] = true;
    // The field holds a number as text: "1" marks the step done, "0" leaves the flag as it was.
    if (ulvet::decimalValue(shared->myInfo.boolConfirmMobile) != 0) shared->securityStepDone[1] = true;
    if (!shared->myInfo.imageIdentifyUrl.empty()) shared->securityStepDone[2] = true;

    const engine::Size visible = ulvet::visibleSize();
    const float w = visible.width;
    const float h = visible.height;
    const auto onButton = [this](engine::Ref* sender) {
        if (auto* item = dynamic_cast<engine::Node*>(sender)) menuCallback(sender, item->getTag());
    };

    auto* content = ulvet::securityPage(
        std::string(ulvet::byLanguage(shared->language, "보안 설정", "Security Settings", "安全性设置")),
        42.5f, onButton);

    for (int i = 0; i < 3; ++i) {
        // Each level takes 196: the titles lie 205, 401 and 597 below the top.
        const float d = 196 * static_cast<float>(i);
        const Level& level = kLevels[i];
        addText(content, std::string(ulvet::uiText(level.title[0], level.title[1], level.title[2])),
                "fonts/2.ttf", 35.5f, kLevelBlue, Vec2(40, h - 205 - d), kLeftMiddle);
        addText(content, std::string(ulvet::uiText(level.limit[0], level.limit[1], level.limit[2])),
                "fonts/2.ttf", 35, kBlack, Vec2(40, h - 266 - d), kLeftMiddle);
        const Vec2 status(595, h - 203.5f - d);
        if (shared->securityStepDone[i]) {
            // The string from badge lives until the end of this statement, so its c_str() stays
            // valid during the call.
            ulvet::addPicture(content, badge("sok").c_str(), status);
        } else {
            // The tag is the level's number, so the open phone row (i = 1) sends 2 and the ID card
            // row 3. The level tags in menuCallback have to match these.
            ulvet::addPictureButton(content, badge("sno").c_str(), i + 1, status, onButton);
        }
        auto* divider = engine::LayerColor::create(kSlate, w, 2);
        divider->setPosition(Vec2(0, h - 334 - d));
        content->addChild(divider);
    }
    addChild(content, 0, ScreenTag::ContentLayer);

    ulvet::listenForBackKey(this, [this] { menuCallback(nullptr, kBackTag); });
    return true;
}

void SecuritySet::menuCallback(engine::Ref*, int tag) {
    switch (tag) {
        case kBackTag:
            ulvet::replaceRunningScreen(Setting::createScene());
            break;
        // Only a level that is not yet done has a button, so a completed phone verification cannot
        // be opened again from this menu.
        case kPhoneLevelTag:
            ulvet::replaceRunningScreen(MyPhone::createScene());
            break;
        case kIdCardLevelTag:
            ulvet::replaceRunningScreen(MyCard::createScene());
            break;
        default:
            break;
    }
}
