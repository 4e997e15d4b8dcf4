#include "signin/PartnerForm.h"

#include "core/HeaderBar.h"
#include "core/Messages.h"
#include "core/NodeBuilders.h"
#include "core/Palette.h"
#include "engine/Director.h"
#include "engine/Menu.h"
#include "engine/Scene.h"

using ulvet::palette::kBlack;
using ulvet::palette::kWhite;

namespace ulvet::partner {

namespace {

using ulvet::palette::kDarkInk;

constexpr engine::Size kFieldSize{650, 80};

}  // namespace

void showMessage(std::string_view text) {
    ulvet::showMessage(text, kMessageTitle);
}

// Only partnerScreen differs from the default rules; a form passes the result to ApiReply::open.
ReplyRules replyRules() {
    ReplyRules rules;
    rules.partnerScreen = true;
    return rules;
}

void addHeader(engine::Node* content, const std::string& title, engine::MenuItem::Callback onButton) {
    addHeaderBar(content,
                 {.colour = kWhite,
                  .backTag = kBackButtonTag,
                  .backPosition = engine::Vec2(50, 37),
                  .title = HeaderTitle{.text = title,
                                       .size = 42.5f,
                                       .colour = kBlack,
                                       .position = engine::Vec2(ulvet::visibleSize().width / 2, 42)}},
                 std::move(onButton));
}

void addCaption(engine::Node* content, const std::string& text, float y) {
    addText(content, text, "fonts/2.ttf", 34.5f, kBlack, engine::Vec2(40, y), engine::Vec2(0, 1));
}

engine::EditBox* addFieldBox(engine::Node* content, float y, const std::string& placeholder, int maxLength,
                             FieldKind kind, engine::EditBoxDelegate* delegate) {
    engine::EditBox* box = engine::EditBox::create(kFieldSize, "res/ee.png");
    box->setPosition(ulvet::visibleSize().width / 2, y);
    box->setFont("Arial", 26);
    box->setFontColor(kDarkInk);
    box->setPlaceHolder(placeholder);
    box->setPlaceholderFontSize(26);
    box->setPlaceholderFontColor(kBlack);
    box->setMaxLength(maxLength);
    box->setReturnType(engine::EditBox::ReturnType::Next);
    if (kind == FieldKind::Password) {
        box->setInputFlag(engine::EditBox::InputFlag::Password);
        box->setInputMode(engine::EditBox::InputMode::SingleLine);
    } else {
        box->setInputMode(engine::EditBox::InputMode::EmailAddress);
    }
    box->setDelegate(delegate);
    content->addChild(box);
    return box;
}

void addSubmitButton(engine::Node* content, float y, const std::string& label,
                     engine::MenuItem::Callback onButton) {
    const engine::Vec2 at(ulvet::visibleSize().width / 2, y);
    addPictureButton(content, "res/b1.png", kSubmitButtonTag, at, std::move(onButton));
    addText(content, label, "fonts/2.ttf", 43, kWhite, at);
}

// A box that is gone reads the same as an empty one, so callers that test the length need no
// separate null check.
std::string textOf(const engine::WeakPtr<engine::EditBox>& box) {
    engine::EditBox* alive = box.get();
    return alive ? alive->getText() : std::string();
}

}  // namespace ulvet::partner
