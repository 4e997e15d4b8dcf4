// The header bar of the full-page screens: a colour layer of the visible width, 140 high, along the
// top edge, with a back button and a title.
#pragma once

#include <optional>
#include <string>

#include "core/Palette.h"
#include "engine/Geometry.h"
#include "engine/MenuItem.h"
#include "engine/Node.h"
#include "engine/Scene.h"

namespace ulvet {

struct HeaderTitle {
    std::string text;
    const char* font = "fonts/2.ttf";
    float size = 32;
    engine::Color4B colour = palette::kBlack;
    // In the bar's own space.
    engine::Vec2 position;
};

struct HeaderBar {
    engine::Color4B colour = palette::kWhite;
    // Null: a bar without a back button (the tab screens).
    const char* backImage = "res/back.png";
    int backTag = 0;
    // In the bar's space, or in the parent's when the button lies on the parent.
    engine::Vec2 backPosition{50, 70};
    // Some pages lay the back button on the parent, after the bar, rather than in the bar.
    bool backOnParent = false;
    int backMenuZ = 0;
    std::optional<HeaderTitle> title = std::nullopt;
};

// Adds the bar to `parent`: in the bar the back button (a pictureButton in a menu of its own) and
// then the title; a back button on the parent follows the bar.
engine::LayerColor* addHeaderBar(engine::Node* parent, const HeaderBar& bar,
                                 engine::MenuItem::Callback onBack);

}  // namespace ulvet
