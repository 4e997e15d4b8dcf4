// The small node builders every screen lays its pages out with: a package picture, a label, a
// button of one picture whose pressed face is the same picture grown by 5 %, and invisible buttons.
#pragma once

#include <string>

#include "engine/Geometry.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Node.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"

namespace ulvet {

// Anchors of a node placed by its left or right edge, centred in height.
inline constexpr engine::Vec2 kLeftMiddle{0, 0.5f};
inline constexpr engine::Vec2 kRightMiddle{1, 0.5f};

// The visible size of the screen in design units.
engine::Size visibleSize();

// Adds the package picture at `position`; a missing picture leaves a gap, not a broken screen.
engine::Sprite* addPicture(engine::Node* parent, const char* file, engine::Vec2 position);

// The frame of a package picture, for lists that show it on every row: sprites made from it skip the
// package and texture-cache look-ups each row would otherwise repeat. Null when it is missing.
engine::RefPtr<engine::SpriteFrame> pictureFrame(const char* file);
// Adds a sprite of `frame` at `position`; nothing for a null frame.
engine::Sprite* addPicture(engine::Node* parent, engine::SpriteFrame* frame, engine::Vec2 position);

// Adds a TrueType label; null (and nothing added) when the font cannot be loaded.
engine::Label* addText(engine::Node* parent, const std::string& text, const char* font, float size,
                       engine::Color4B colour, engine::Vec2 position,
                       engine::Vec2 anchor = engine::Vec2(0.5f, 0.5f),
                       engine::TextHAlignment alignment = engine::TextHAlignment::Left);

// A button of one picture whose pressed face is the same picture 5 % larger, shifted back by half
// its growth so that it stays centred; null when the picture is missing.
engine::MenuItemSprite* pictureButton(const char* file, engine::MenuItem::Callback callback);
// The same with a picture already found, for a list that shows it on every row.
engine::MenuItemSprite* pictureButton(engine::SpriteFrame* picture, engine::MenuItem::Callback callback);

// A menu of its own at (0, 0) holding `item`, so that the item's position is in its parent's space.
engine::Menu* menuAtOrigin(engine::MenuItem* item);

// A pictureButton with `tag` at `position`, in a menu of its own at (0, 0) of `parent` with
// `menuZ`; null (and nothing added) when the picture is missing.
engine::MenuItemSprite* addPictureButton(engine::Node* parent, const char* file, int tag,
                                         engine::Vec2 position, engine::MenuItem::Callback callback,
                                         int menuZ = 0);
// An invisible button of `size` with `tag` at `position`, in a menu of its own at (0, 0) of `parent`.
engine::MenuItem* addInvisibleButton(engine::Node* parent, engine::Size size, int tag, engine::Vec2 position,
                                     engine::MenuItem::Callback callback, int menuZ = 0);

// A button whose face is a label of `font` at `size` in `colour`, with `tag`, placed by `anchor` at
// `position` as a label would be, in a menu of its own at (0, 0) of `parent`; null (and nothing
// added) when the font cannot be loaded.
engine::MenuItemLabel* addTextButton(engine::Node* parent, const std::string& text, const char* font,
                                     float size, engine::Color4B colour, int tag, engine::Vec2 position,
                                     engine::Vec2 anchor, engine::MenuItem::Callback callback);

// A vertical, bouncing scroll view of `viewSize` with its lower-left corner at `origin`, showing
// `container` (`contentHeight` high) from its top, reporting to `delegate`; added to `parent` at
// `z` with `tag`.
engine::ScrollView* addListFromTop(engine::Node* parent, engine::Size viewSize, engine::Vec2 origin,
                                   engine::Node* container, float contentHeight,
                                   engine::ScrollViewDelegate* delegate, int z, int tag);

// Lays the full-screen `page` over `screen`: the page becomes the face of one centred button with
// the tag ScreenTag::TapSwallower (reporting to `callback`, which may be empty), so every tap that
// the page's own controls do not take stops there and the screen under it gets none. The button's
// menu is added to `screen` at `z` with `tag`.
engine::Menu* addPageOver(engine::Node* screen, engine::Node* page, int z, int tag,
                          engine::MenuItem::Callback callback = {});

}  // namespace ulvet
