#include "settings/PersonSet.h"

#include <cstdio>

#include "core/ApiReply.h"
#include "core/ApiRequest.h"
#include "core/NodeBuilders.h"
#include "core/Palette.h"
#include "core/QV_Header.h"
#include "core/ValueSets.h"
#include "engine/Director.h"
#include "engine/Label.h"

using engine::Color4B;
using engine::Vec2;
using ulvet::palette::kInk;
using ulvet::palette::kWhite;

namespace {}  // namespace

engine::Scene* PersonSet::createScene() {
    return engine::createNode<PersonSet>();
}

bool PersonSet::init() {
    if (!Scene::init()) return false;
    Reflash();
    schedule(&PersonSet::myTick, 0.5f);
    return true;
}

void PersonSet::Reflash() {
    removeChildByTag(ScreenTag::ContentLayer, true);
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const float w = visible.width;
    const float h = visible.height;
    auto* content = engine::LayerColor::create(kWhite, w, h);

    ulvet::addPicture(content, "res/edit.png", Vec2(w / 2, h - 930));
    engine::EditBox* box = engine::EditBox::create(engine::Size(614, 77), "res/editfont.png");
    box->setPosition(Vec2(w / 2, h - 930));
    box->setFont("Arial", 36);
    box->setFontColor(kInk);
    box->setReturnType(engine::EditBox::ReturnType::Done);
    box->setInputMode(engine::EditBox::InputMode::Numeric);
    box->setInputFlag(engine::EditBox::InputFlag::Password);
    box->setMaxLength(6);
    box->setDelegate(this);
    box->setText(QV_Header::g()->pinDigits);
    content->addChild(box);
    pinBox = box;

    callingCodeLabel_ = ulvet::addText(content, callingCode, "fonts/2.ttf", 32, kInk, Vec2(58, h - 510));

    addChild(content, 0, ScreenTag::ContentLayer);
}

void PersonSet::myTick(float) {
    QV_Header* shared = QV_Header::g();
    if (!shared->phoneChangePinEntered) return;
    shared->phoneChangePinEntered = false;
    ulvet::sendApiRequest(this, &PersonSet::HttpRequestCompleted, "changePhoneNumber",
                          std::to_string(kChangePhoneNumberTag),
                          "token=%s&social_name=mobile&mobile_number=%s&pin=%s",
                          {shared->token, shared->pendingPhoneNumber, shared->pinDigits});
}

void PersonSet::HttpRequestCompleted(engine::HttpClient*, engine::HttpResponse* response) {
    // Failures are shown by the envelope; what a success changes on the page comes with the page.
    ulvet::ApiReply::open(this, response);
}

void PersonSet::closeM(int) {
    removeChildByTag(ScreenTag::PickerPopup, true);
}

void PersonSet::closeM2(int, int row) {
    removeChildByTag(ScreenTag::PickerPopup, true);
    if (row < 0 || row >= static_cast<int>(CallingCodeTable.size())) return;
    std::snprintf(callingCode, sizeof callingCode, "%d",
                  CallingCodeTable[static_cast<std::size_t>(row)].code);
    if (engine::Label* label = callingCodeLabel_.get()) label->setString(callingCode);
}
