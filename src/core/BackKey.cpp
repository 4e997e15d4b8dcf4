/*
 * Handles the back key for screens, using the toast itself as the only state: while a child tagged
 * BackToast hangs on the screen, the next press counts as the second. Removing that child,
 * normally by the delayed action, makes the next press a first one again.
 */
#include "core/BackKey.h"

#include "core/Palette.h"
#include "core/QV_Header.h"
#include "core/Texts.h"
#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scene.h"

namespace ulvet {

engine::EventListenerKeyboard* listenForBackKey(engine::Node* screen, std::function<void()> onBack) {
    if (!screen) return nullptr;
    engine::EventListenerKeyboard* listener = engine::EventListenerKeyboard::create();
    listener->onKeyReleased = [onBack = std::move(onBack)](int keyCode, engine::Event*) {
        // An empty `onBack` is tolerated: the key then does nothing.
        if (keyCode == BackKeyCode && onBack) onBack();
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                                  screen);
    return listener;
}

// A caller's `endToast` must remove the band, for instance through `endBackToast`; if it stays, a
// press long afterwards still ends the app.
void startBackToast(engine::Node* screen, std::function<void(engine::Node* band)> endToast) {
    if (!screen) return;
    if (screen->getChildByTag(ScreenTag::BackToast)) {
        engine::Director::getInstance()->end();
        return;
    }
    engine::LayerColor* band = engine::LayerColor::create(palette::kDim, 718, 30);
    band->setPosition(0, 30);
    const std::string text(backToastText(QV_Header::g()->language));
    if (engine::Label* label = engine::Label::createWithTTF(text, "fonts/1.ttf", 20)) {
        label->setTextColor(palette::kWhite);
        // The middle of the 718 by 30 band. If no label could be made, the bare band still marks
        // the first press.
        label->setPosition(359, 15);
        band->addChild(label, 1);
    }
    screen->addChild(band, 100, ScreenTag::BackToast);
    if (!endToast) {
        // The band is a child of the screen, so the screen outlives this action.
        endToast = [screen](engine::Node*) { endBackToast(screen); };
    }
    band->runAction(engine::Sequence::create(engine::DelayTime::create(2),
                                             engine::CallFuncN::create(std::move(endToast))));
}

void endBackToast(engine::Node* screen) {
    if (screen) screen->removeChildByTag(ScreenTag::BackToast);
}

}  // namespace ulvet
