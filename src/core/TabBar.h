// The bottom tab bar of the four main screens (home, swap, QR, settings) and their power button
// with its exit pop-up. Each screen builds them with its own bar picture and tags and passes every
// button tag of its menuCallback through handleTabBarTag first. The tabs open their screens by name,
// so the bar is shared by the wallet and the settings screens without tying them to each other.
#pragma once

#include <string_view>

#include "engine/MenuItem.h"
#include "engine/Node.h"
#include "engine/Scene.h"

namespace ulvet {

// One screen's bar: its picture, the tag of its home area (the swap, QR and settings areas follow
// it) and which of the four areas is its own and does nothing.
struct TabBar {
    const char* picture;
    int homeTag;
    int ownArea;  // 0 home, 1 swap, 2 QR, 3 settings
};

inline constexpr TabBar kMainTabBar{"res/bm0.png", 1, 0};
inline constexpr TabBar kExchangeTabBar{"res/bm1.png", 4, 1};
inline constexpr TabBar kQrScanTabBar{"res/bm2.png", 4, 2};
inline constexpr TabBar kSettingTabBar{"res/bm3.png", 6, 3};

// The bar picture, centred at (w/2, 55), added to `parent` at `z`.
void addTabBarPicture(engine::Node* parent, const TabBar& bar, int z);
// The four invisible areas of (w/4) x 110 centred at ((w/4) k + 90, 55), each in its own menu,
// added to `screen` at `z`.
void addTabBarAreas(engine::Node* screen, const TabBar& bar, int z,
                    const engine::MenuItem::Callback& onButton);
// Both: the picture to `pictureParent` at `pictureZ`, then the areas to `screen` at `areasZ`.
void addTabBar(engine::Node* screen, const TabBar& bar, engine::Node* pictureParent, int pictureZ, int areasZ,
               const engine::MenuItem::Callback& onButton);

// The power button (tag 44) centred at (w - 55, h - 70) in its own menu, added to `parent`.
void addPowerButton(engine::Node* parent, const engine::MenuItem::Callback& onButton);

// The frame the swap and QR tabs stand on: a white content layer (child 99) of the visible size
// with a white header bar holding `title` (when there is one), the power button, the bar, and the
// back key going home (these tabs have no back button). Returns the content layer.
engine::LayerColor* addTabScreenFrame(engine::Scene* screen, const TabBar& bar,
                                      const engine::MenuItem::Callback& onButton,
                                      std::string_view title = {});

// Acts on a tag of the bar, the power button or the exit pop-up: a tab replaces the running screen
// (the swap tab only with two wallets or more; the screen's own area does nothing), the power button
// opens the exit pop-up, OK ends the app, Cancel closes the pop-up. False for any other tag.
bool handleTabBarTag(engine::Node* screen, const TabBar& bar, int tag,
                     const engine::MenuItem::Callback& onButton);

}  // namespace ulvet
