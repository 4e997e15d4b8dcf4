#include "core/HeaderBar.h"

#include <utility>

#include "core/NodeBuilders.h"
#include "engine/Director.h"

namespace ulvet {

namespace {

constexpr float kBarHeight = 140;

}  // namespace

engine::LayerColor* addHeaderBar(engine::Node* parent, const HeaderBar& bar,
                                 engine::MenuItem::Callback onBack) {
    const engine::Size visible = visibleSize();
    auto* header = engine::LayerColor::create(bar.colour, visible.width, kBarHeight);
    header->setPosition(engine::Vec2(0, visible.height - kBarHeight));
    if (bar.backImage && !bar.backOnParent) {
        addPictureButton(header, bar.backImage, bar.backTag, bar.backPosition, std::move(onBack),
                         bar.backMenuZ);
    }
    if (bar.title) {
        const HeaderTitle& title = *bar.title;
        addText(header, title.text, title.font, title.size, title.colour, title.position);
    }
    parent->addChild(header);
    if (bar.backImage && bar.backOnParent) {
        addPictureButton(parent, bar.backImage, bar.backTag, bar.backPosition, std::move(onBack),
                         bar.backMenuZ);
    }
    return header;
}

}  // namespace ulvet
