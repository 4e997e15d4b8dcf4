/*
 * Stacks the background picture and then the header bar on one new layer and returns that layer
 * without a parent, so the calling screen adds its own content and attaches it.
 */
#include "settings/SecurityPage.h"

#include <utility>

#include "core/HeaderBar.h"
#include "core/NodeBuilders.h"
#include "core/Palette.h"

namespace ulvet {

engine::LayerColor* securityPage(const std::string& title, float titleSize,
                                 engine::MenuItem::Callback onBack) {
    const engine::Size visible = visibleSize();
    const float w = visible.width;
    auto* page = engine::LayerColor::create(palette::kWhite, w, visible.height);
    addPicture(page, "res/bg.png", engine::Vec2(w / 2, visible.height / 2));
    // The bar's title is centred across the visible width, and `onBack` is moved because nothing
    // after this needs it.
    addHeaderBar(page,
                 {.colour = palette::kWhite,
                  .backTag = 0,
                  .title = HeaderTitle{.text = title,
                                       .size = titleSize,
                                       .colour = palette::kBlack,
                                       .position = engine::Vec2(w / 2, 70)}},
                 std::move(onBack));
    return page;
}

}  // namespace ulvet
