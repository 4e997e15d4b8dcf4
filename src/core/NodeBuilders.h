// The small node builders every screen lays its pages out with: a package picture, a label, and a
// button of one picture whose pressed face is the same picture grown by 5 %, and invisible hit areas.
#pragma once

#include <string>

#include "engine/Geometry.h"
#include "engine/Label.h"
#include "engine/MenuItem.h"
#include "engine/Node.h"
#include "engine/Sprite.h"

namespace ulvet {

// Adds the package picture at `position`; a missing picture leaves a gap, not a broken screen.
engine::Sprite* addPicture(engine::Node* parent, const char* file, engine::Vec2 position);

// Adds a TrueType label; null (and nothing added) when the font cannot be loaded.
engine::Label* addText(engine::Node* parent, const std::string& text, const char* font, float size,
                       engine::Color4B colour, engine::Vec2 position,
                       engine::Vec2 anchor = engine::Vec2(0.5f, 0.5f),
                       engine::TextHAlignment alignment = engine::TextHAlignment::Left);

// A button of one picture whose pressed face is the same picture 5 % larger, shifted back by half
// its growth so that it stays centred; null when the picture is missing.
engine::MenuItemSprite* pictureButton(const char* file, engine::MenuItem::Callback callback);

// A pictureButton at `position` in a menu of its own at (0, 0) on `parent`; null (and nothing added)
// when the picture is missing.
engine::MenuItemSprite* addPictureButton(engine::Node* parent, const char* file, engine::Vec2 position,
                                         engine::MenuItem::Callback callback);

// An invisible button of `size` at `position` in a menu of its own at (0, 0) on `parent`: a hit area
// over pictures and labels.
engine::MenuItem* addHitArea(engine::Node* parent, engine::Size size, engine::Vec2 position,
                             engine::MenuItem::Callback callback);

}  // namespace ulvet
