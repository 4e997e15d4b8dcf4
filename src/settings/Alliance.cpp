#include "settings/Alliance.h"

#include <string>

#include "core/BackKey.h"
#include "core/HeaderBar.h"
#include "core/NodeBuilders.h"
#include "core/OpenScreen.h"
#include "core/Palette.h"
#include "core/QV_Header.h"
#include "core/Texts.h"
#include "core/ValueSets.h"
#include "engine/Director.h"
#include "settings/Help.h"

using engine::Color4B;
using engine::Vec2;
using ulvet::addText;
using ulvet::palette::kBlack;
using ulvet::palette::kWhite;

namespace {

using ulvet::palette::kDarkInk;
using ulvet::palette::kDimGrey;
constexpr int kBackTag = 0;
constexpr int kAttachTag = 1;

engine::EditBox* addBox(engine::Node* parent, engine::Size size, const char* background, Vec2 position,
                        int maxLength, engine::EditBox::ReturnType returnType,
                        engine::EditBoxDelegate* delegate) {
    engine::EditBox* box = engine::EditBox::create(size, background);
    box->setPosition(position);
    box->setFont("Arial", 30);
    box->setFontColor(kDarkInk);
    box->setMaxLength(maxLength);
    box->setReturnType(returnType);
    box->setInputMode(engine::EditBox::InputMode::Any);
    box->setDelegate(delegate);
    parent->addChild(box);
    return box;
}

}  // namespace

engine::Scene* Alliance::createScene() {
    return engine::createNode<Alliance>();
}

bool Alliance::init() {
    if (!Scene::init()) return false;
    const engine::Size visible = ulvet::visibleSize();
    const float w = visible.width;
    const float h = visible.height;
    const int language = QV_Header::g()->language;
    const auto text = [language](std::string_view korean, std::string_view english,
                                 std::string_view chinese) {
        return std::string(ulvet::byLanguage(language, korean, english, chinese));
    };
    const auto onButton = [this](engine::Ref* sender) {
        if (auto* node = dynamic_cast<engine::Node*>(sender)) menuCallback(sender, node->getTag());
    };

    auto* content = engine::LayerColor::create(kWhite, w, h);
    ulvet::addPicture(content, "res/bg.png", Vec2(w / 2, h / 2));
    ulvet::addHeaderBar(
        content,
        {.backTag = kBackTag,
         .title = ulvet::HeaderTitle{.text = text("제휴 문의", "Affiliate Inquiry", "会员查询"),
                                     .size = 42.5f,
                                     .colour = kBlack,
                                     .position = Vec2(w / 2, 70)}},
        onButton);
    subjectBox = addBox(content, engine::Size(641, 72), "res/input.png", Vec2(w / 2, h - 196), kSubjectLength,
                        engine::EditBox::ReturnType::Next, this);
    bodyBox = addBox(content, engine::Size(642, 582), "res/input2.png", Vec2(w / 2, h - 540), 0,
                     engine::EditBox::ReturnType::Done, this);
    ulvet::addPicture(content, "res/tab-2.png", Vec2(w / 2, h - 883));
    ulvet::addPictureButton(content, "res/add-btn.png", kAttachTag, Vec2(105, h - 883), onButton);
    addText(content, text("파일첨부", "File", "附件"), "fonts/2.ttf", 24, kWhite, Vec2(107, h - 883));
    addText(content, text("10Mb 까지 업로드 가능", "Upload up to 10Mb", "可以上传10Mb以下的文件"),
            "fonts/2.ttf", 24.5f, kDimGrey, Vec2(305, h - 883));
    const std::string image =
        text("res/languge/Allmsg.png", "res/languge/Allmsg_en.png", "res/languge/Allmsg_ch.png");
    ulvet::addPicture(content, image.c_str(), Vec2(w / 2, h - 985));
    if (engine::MenuItemSprite* submit =
            ulvet::pictureButton("res/b1.png", [this](engine::Ref* sender) { menuCloseCallback(sender); })) {
        submit->setPosition(Vec2(w / 2, 141));
        content->addChild(ulvet::menuAtOrigin(submit));
    }
    addText(content, text("등록", "OK", "确定"), "fonts/2.ttf", 43, kWhite, Vec2(w / 2, 141));
    addChild(content, 0, ScreenTag::ContentLayer);

    ulvet::listenForBackKey(this, [this] { menuCallback(nullptr, kBackTag); });
    return true;
}

// Return moves on only from a subject that has text; from an empty subject or from the body it
// opens nothing.
void Alliance::editBoxReturn(engine::EditBox* box) {
    engine::EditBox* subject = subjectBox.get();
    if (box != subject || subject->getText().empty()) return;
    if (engine::EditBox* body = bodyBox.get()) body->openKeyboard();
}

void Alliance::scrollViewDidScroll(engine::ScrollView*) {}
void Alliance::scrollViewDidZoom(engine::ScrollView*) {}

void Alliance::menuCallback(engine::Ref*, int tag) {
    if (tag == kBackTag) {
        ulvet::replaceRunningScreen(Help::createScene());
    } else if (tag == kAttachTag) {
        QV_Header::g()->SelectPicture();
    }
}

void Alliance::menuCloseCallback(engine::Ref*) {}
