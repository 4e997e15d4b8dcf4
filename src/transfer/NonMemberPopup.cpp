/*
 * Builds a modal panel as the face of one large button that covers the content layer. The panel
 * hangs in the dim layer, the dim layer in the backdrop button and the button in a menu, so the
 * single child tagged Popup carries everything and removing it removes the whole pop-up. Nothing
 * is kept here: the caller acts on the tags that `onButton` receives.
 */
#include "transfer/NonMemberPopup.h"

#include "core/NodeBuilders.h"
#include "core/Palette.h"
#include "core/QV_Header.h"
#include "core/Texts.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Scene.h"

using engine::Color4B;
using engine::Vec2;

namespace ulvet {

namespace {

using ulvet::palette::kBrightBlue;
using ulvet::palette::kDeepBlue;
using ulvet::palette::kPaleSlate;
constexpr int kPopupZ = 9;

}  // namespace

void addNonMemberPopup(engine::Node* content, const std::string& name, int okTag,
                       const engine::MenuItem::Callback& onButton) {
    const engine::Size visible = visibleSize();
    const int language = QV_Header::g()->language;

    // The dim layer is itself a button without action, so a tap beside the panel does nothing.
    auto* dim = engine::LayerColor::create(palette::kDim, visible.width, visible.height);
    engine::MenuItemSprite* backdrop = engine::MenuItemSprite::create(dim, dim, [](engine::Ref*) {});
    backdrop->setTag(NonMemberPopupTags::Backdrop);
    // Anchored at the corner, so the full-size dim layer starts at the origin.
    backdrop->setAnchorPoint(Vec2(0, 0));
    backdrop->setPosition(Vec2(0, 0));

    auto* panel = engine::LayerColor::create(palette::kWhite, 641, 366);
    panel->setPosition(Vec2(40, visible.height / 2));
    dim->addChild(panel, kPopupZ);
    const engine::Label* shownName =
        addText(panel, name, "fonts/2.ttf", 32, kDeepBlue, Vec2(140, 304), kLeftMiddle);
    // The label may be missing; the text after it then starts as if the name had no width.
    const float nameWidth = shownName ? shownName->getContentSize().width : 0;
    // Follows the name with a gap of 5: a name 80 wide puts this text at x = 225.
    addText(panel, std::string(byLanguage(language, "님에게 송금하기", "gets this transfer", "汇款")),
            "fonts/2.ttf", 32, palette::kBlack, Vec2(145 + nameWidth, 304), kLeftMiddle);
    addText(
        panel,
        std::string(byLanguage(
            language,
            "선택하신 Ulvet에 전화번호는 가입하지 않은\n회원이기 때문에 초대 문자(SMS)가 함께\n발송됩니다.",
            "Your phone number will be sent with an\n\nSMS because you are not a member",
            "由于您不是会员\n因此会通过短信发送您的电话号码")),
        "fonts/2.ttf", 30, palette::kBlack, Vec2(45, 207), kLeftMiddle, engine::TextHAlignment::Center);
    addTextButton(panel, std::string(byLanguage(language, "취소", "Cancel", "取消")), "fonts/2.ttf", 40,
                  kPaleSlate, NonMemberPopupTags::Cancel, Vec2(367, 58), kLeftMiddle, onButton);
    // Cancel has a fixed tag but OK carries the caller's, which tells a listed row from a typed
    // number in the same callback.
    addTextButton(panel, std::string(byLanguage(language, "확인", "OK", "确定")), "fonts/2.ttf", 40,
                  kBrightBlue, okTag, Vec2(515, 58), kLeftMiddle, onButton);

    content->addChild(menuAtOrigin(backdrop), kPopupZ, NonMemberPopupTags::Popup);
}

}  // namespace ulvet
