#include "settings/MyCard.h"

#include <cstdio>
#include <string>

#include "core/BackKey.h"
#include "core/NodeBuilders.h"
#include "core/OpenScreen.h"
#include "core/Palette.h"
#include "core/QV_Header.h"
#include "core/Texts.h"
#include "core/ValueSets.h"
#include "engine/Director.h"
#include "settings/SecurityPage.h"
#include "settings/SecuritySet.h"

using engine::Color4B;
using engine::Vec2;
using ulvet::addText;
using ulvet::uiText;
using ulvet::palette::kWhite;

namespace {

constexpr Color4B kCaptionBlue{51, 122, 183, 255};
constexpr float kRowStep = 382;

struct Caption {
    std::string_view korean, english, chinese;
};

// In the order of the photo tags: entry i belongs to the button with tag i + 1.
constexpr Caption kCaptions[2] = {
    {"터치하여 신분증 사진 업로드", "Touch to upload photo ID", "触碰上传身份证照片"},
    {"터치하여 본인과 신분증 사진 업로드", "Touch to upload photo of yourself and ID",
     "触碰可上传本人照片及身份证照片"},
};

void backToSecurityMenu() {
    ulvet::replaceRunningScreen(SecuritySet::createScene());
}

}  // namespace

engine::Scene* MyCard::createScene() {
    return engine::createNode<MyCard>();
}

bool MyCard::init() {
    if (!Scene::init()) return false;
    const engine::Size visible = ulvet::visibleSize();
    const float w = visible.width;
    const float h = visible.height;
    const auto onButton = [this](engine::Ref* sender) {
        if (auto* item = dynamic_cast<engine::Node*>(sender)) menuCallback(sender, item->getTag());
    };

    auto* content = ulvet::securityPage(
        std::string(uiText("신분증 본인확인", "ID Card Identification", "本人身份证识别")), 42.5f, onButton);

    for (int i = 0; i < 2; ++i) {
        const float step = kRowStep * static_cast<float>(i);
        char picture[32];
        std::snprintf(picture, sizeof picture, "res/poto%d.png", i + 1);
        ulvet::addPictureButton(content, picture, i + 1, Vec2(w / 2, h - 305 - step), onButton);
        const Caption& caption = kCaptions[i];
        addText(content, std::string(uiText(caption.korean, caption.english, caption.chinese)), "fonts/2.ttf",
                35.5f, kCaptionBlue, Vec2(w / 2, h - 451 - step));
        auto* divider = engine::LayerColor::create(kWhite, w, 2);
        divider->setPosition(Vec2(0, h - 528 - step));
        content->addChild(divider);
    }

    if (engine::MenuItemSprite* apply =
            ulvet::pictureButton("res/b1.png", [this](engine::Ref* sender) { menuCloseCallback(sender); })) {
        apply->setPosition(Vec2(w / 2, 141));
        content->addChild(ulvet::menuAtOrigin(apply));
    }
    addText(content, std::string(uiText("신청하기", "Apply", "申请")), "fonts/2.ttf", 43, kWhite,
            Vec2(w / 2, 141));
    addChild(content, 0, ScreenTag::ContentLayer);

    ulvet::listenForBackKey(this, [] { backToSecurityMenu(); });
    return true;
}

void MyCard::menuCallback(engine::Ref*, int tag) {
    switch (tag) {
        case kBackTag:
            backToSecurityMenu();
            break;
        case kIdCardPhotoTag:
        case kSelfWithIdPhotoTag:
            // Both photo buttons open the same picker, which is not told which photo is wanted.
            QV_Header::g()->SelectPicture();
            break;
        default:
            break;
    }
}

void MyCard::menuCloseCallback(engine::Ref*) {}
