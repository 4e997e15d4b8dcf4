/*
 * Puts a tab bar, a power button and the touch areas on a screen and turns the tags of their taps
 * into actions. The bar is one picture with invisible menu items over it, so what is seen and what
 * is touched are placed separately. Taps reach the screen's own callback, which passes the tag to
 * handleTabBarTag; a true result means the tag is dealt with. Tab tags count up from the bar's
 * homeTag, so building and handling must use the same TabBar.
 */
#include "core/TabBar.h"

#include "core/BackKey.h"
#include "core/ExitPopup.h"
#include "core/HeaderBar.h"
#include "core/Messages.h"
#include "core/NodeBuilders.h"
#include "core/OpenScreen.h"
#include "core/Palette.h"
#include "core/QV_Header.h"
#include "core/Texts.h"
#include "core/ValueSets.h"
#include "engine/Director.h"
#include "engine/Menu.h"
#include "engine/Scene.h"

namespace ulvet {

namespace {

// The areas are 110 high and centred at 55, so they reach from the bottom edge up to 110.
constexpr int kAreas = 4;
constexpr float kBarY = 55;
constexpr float kAreaHeight = 110;

// The swap screen needs a wallet to swap from and one to swap to.
void openSwapTab() {
    // With fewer than two wallets the current screen stays and only the message appears; the tap
    // still counts as handled.
    const QV_Header* shared = QV_Header::g();
    if (shared->walletCoinCount < 2) {
        const int language = shared->language;
        showMessage(byLanguage(language, "2개 이상의 지갑이 필요합니다.",
                               "At least two wallets are required.", "至少需要两个钱包"),
                    confirmTitle(language));
        return;
    }
    replaceRunningScreen(screens::kExchange);
}

}  // namespace

void addTabBarPicture(engine::Node* parent, const TabBar& bar, int z) {
    const float w = visibleSize().width;
    if (engine::Sprite* picture = engine::Sprite::create(bar.picture)) {
        picture->setPosition(engine::Vec2(w / 2, kBarY));
        parent->addChild(picture, z);
    }
}

void addTabBarAreas(engine::Node* screen, const TabBar& bar, int z,
                    const engine::MenuItem::Callback& onButton) {
    const float w = visibleSize().width;
    for (int k = 0; k < kAreas; ++k) {
        engine::MenuItem* area = engine::MenuItem::create(engine::Size(w / kAreas, kAreaHeight), onButton);
        area->setTag(bar.homeTag + k);
        // At a visible width of 720 an area is 180 wide and 90 is half of that, giving centres at
        // 90, 270, 450 and 630.
        area->setPosition(engine::Vec2(w / kAreas * static_cast<float>(k) + 90, kBarY));
        screen->addChild(ulvet::menuAtOrigin(area), z);
    }
}

void addTabBar(engine::Node* screen, const TabBar& bar, engine::Node* pictureParent, int pictureZ, int areasZ,
               const engine::MenuItem::Callback& onButton) {
    addTabBarPicture(pictureParent, bar, pictureZ);
    addTabBarAreas(screen, bar, areasZ, onButton);
}

void addPowerButton(engine::Node* parent, const engine::MenuItem::Callback& onButton) {
    const engine::Size visible = visibleSize();
    engine::MenuItemSprite* power = pictureButton("res/poweroff.png", onButton);
    // Without its picture there is no button, and the rest of the screen is built as usual.
    if (!power) return;
    power->setTag(ScreenTag::ExitButton);
    power->setPosition(engine::Vec2(visible.width - 55, visible.height - 70));
    parent->addChild(ulvet::menuAtOrigin(power));
}

engine::LayerColor* addTabScreenFrame(engine::Scene* screen, const TabBar& bar,
                                      const engine::MenuItem::Callback& onButton, std::string_view title) {
    const engine::Size visible = visibleSize();
    auto* content = engine::LayerColor::create(palette::kWhite, visible.width, visible.height);
    screen->addChild(content, 0, ScreenTag::ContentLayer);
    if (!title.empty()) {
        addHeaderBar(content,
                     {.backImage = nullptr,
                      .title = HeaderTitle{.text = std::string(title),
                                           .colour = palette::kInk,
                                           .position = engine::Vec2(visible.width / 2, 70)}},
                     {});
    }
    addPowerButton(content, onButton);
    // The picture goes into the content layer but the areas go onto the screen itself, so removing
    // the content layer alone would leave the areas behind.
    addTabBar(screen, bar, content, 0, 0, onButton);
    listenForBackKey(screen, [] { replaceRunningScreen(screens::kMain); });
    return content;
}

bool handleTabBarTag(engine::Node* screen, const TabBar& bar, int tag,
                     const engine::MenuItem::Callback& onButton) {
    switch (tag) {
        case ScreenTag::ExitButton:
            // The same callback goes to the pop-up, so the tags of its OK and Cancel come back
            // through this function.
            showExitPopup(screen, onButton);
            return true;
        case ScreenTag::ExitOk:
            engine::Director::getInstance()->end();
            return true;
        case ScreenTag::ExitCancel:
            closeExitPopup(screen);
            return true;
        // Reported as handled though nothing happens, so the caller does not act on a tap beside
        // the pop-up's buttons.
        case ScreenTag::ExitBackdrop:
            return true;
        default:
            break;
    }
    // Undoes the numbering of addTabBarAreas: with homeTag 4, tag 6 is area 2, the QR tab. Tags
    // outside the four areas are left to the screen.
    const int area = tag - bar.homeTag;
    if (area < 0 || area >= kAreas) return false;
    // Must come before the switch, or a tap on the current tab would replace the screen with a new
    // one of the same kind.
    if (area == bar.ownArea) return true;
    switch (area) {
        case 0:
            replaceRunningScreen(screens::kMain);
            break;
        case 1:
            openSwapTab();
            break;
        case 2:
            replaceRunningScreen(screens::kQRScan);
            break;
        default:
            replaceRunningScreen(screens::kSetting);
            break;
    }
    return true;
}

}  // namespace ulvet
