#include "core/ExitPopup.h"

#include "core/NodeBuilders.h"
#include "core/Palette.h"
#include "core/QV_Header.h"
#include "core/Texts.h"
#include "core/ValueSets.h"
#include "engine/Director.h"
#include "engine/Menu.h"
#include "engine/Scene.h"

using ulvet::palette::kBlack;
using ulvet::palette::kWhite;

namespace ulvet {

namespace {

void addPanelButton(engine::Node* panel, int tag, engine::Vec2 position, std::string_view text,
                    const engine::MenuItem::Callback& onButton) {
    addPictureButton(panel, "res/btn_pop.png", tag, position, onButton);
    addText(panel, std::string(text), "fonts/2.ttf", 33, kWhite, position);
}

}  // namespace

void showExitPopup(engine::Node* screen, const engine::MenuItem::Callback& onButton) {
    closeExitPopup(screen);
    const engine::Size visible = visibleSize();
    const float w = visible.width;
    const float h = visible.height;
    const int language = QV_Header::g()->language;

    auto* backdrop = engine::LayerColor::create(palette::kDimmer, w, h);
    auto* panel = engine::LayerColor::create(engine::Color4B{236, 236, 236, 0}, 600, 465);
    panel->setPosition(engine::Vec2(w / 2 - 300, h / 2 - 200));
    addPicture(panel, "res/pbg.png", engine::Vec2(300, 232));
    // The Korean question keeps its blank before "?" and at the end.
    addText(panel,
            std::string(byLanguage(language, "Ulvet를 종료하시겠습니까 ? ", "Do you want to exit Ulvet?",
                                   "您要退出Ulvet吗？")),
            "fonts/2.ttf", 32, kBlack, engine::Vec2(300, 375), engine::Vec2(0.5f, 0.5f),
            engine::TextHAlignment::Center);
    if (engine::Sprite* logo = addPicture(panel, "res/logo.png", engine::Vec2(294, 241)))
        logo->setScale(0.4f);
    addPanelButton(panel, ScreenTag::ExitOk, engine::Vec2(440, 75),
                   byLanguage(language, "확인", "OK", "确定"), onButton);
    addPanelButton(panel, ScreenTag::ExitCancel, engine::Vec2(175, 75),
                   byLanguage(language, "취소", "Cancel", "取消"), onButton);
    backdrop->addChild(panel);

    // The backdrop is the face of a button without action, so it takes every tap OK and Cancel do not.
    auto* blocker = engine::MenuItemSprite::create(backdrop, backdrop);
    blocker->setTag(ScreenTag::ExitBackdrop);
    blocker->setPosition(engine::Vec2(w / 2, h / 2));
    engine::Menu* menu = ulvet::menuAtOrigin(blocker);
    screen->addChild(menu, 999, ScreenTag::ExitPopup);
}

void closeExitPopup(engine::Node* screen) {
    if (screen->getChildByTag(ScreenTag::ExitPopup)) screen->removeChildByTag(ScreenTag::ExitPopup, true);
}

}  // namespace ulvet
