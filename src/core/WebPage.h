// The one layout of the pages that show a web view: a white content layer with a header (back
// button and title) and a web view below it, under the busy overlay until the page first reports
// finished or failed. The terms pages show a file of the app package, the service pages an address.
#pragma once

#include <functional>
#include <string>

#include "core/Palette.h"
#include "engine/Geometry.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"

namespace ulvet {

struct WebPage {
    std::string title = {};
    engine::Color4B titleColour = palette::kBlack;
    // In the header's space.
    engine::Vec2 titlePosition;
    // In the header's space, or in the content layer's when the button lies on it.
    engine::Vec2 backPosition{50, 70};
    bool backOnContent = false;
    // The service pages lie on the package background "res/bg.png".
    bool background = false;
    // A file of the app package, or else an http(s) address.
    std::string file = {};
    std::string address = {};
};

inline constexpr int kWebViewTag = 7890;

// Builds the page on `screen` (content layer 99) with the back button reporting to `onBack`, and
// installs the back-key listener that calls `onBackKey`.
void buildWebPage(engine::Scene* screen, const WebPage& page, engine::MenuItem::Callback onBack,
                  std::function<void()> onBackKey);

}  // namespace ulvet
