/*
 * Assembles a page from a WebPage description: content layer, header, then web view. Loading
 * starts before the callbacks are set and the view is attached; the busy overlay goes up once the
 * view has its parent, and the first finish or failure report takes it down. The back button and
 * the back key keep separate callbacks, because the button passes its sender and the key passes
 * nothing.
 */
#include "core/WebPage.h"

#include <utility>

#include "core/BackKey.h"
#include "core/HeaderBar.h"
#include "core/NodeBuilders.h"
#include "core/Palette.h"
#include "core/QV_Header.h"
#include "core/ValueSets.h"
#include "engine/WebView.h"

namespace ulvet {

namespace {

constexpr int kBusyTag = ScreenTag::BusyBlocker;
constexpr float kTitleSize = 42.5f;

}  // namespace

void buildWebPage(engine::Scene* screen, const WebPage& page, engine::MenuItem::Callback onBack,
                  std::function<void()> onBackKey) {
    const engine::Size visible = visibleSize();
    const float w = visible.width;
    const float h = visible.height;

    auto* content = engine::LayerColor::create(palette::kWhite, w, h);
    if (page.background) addPicture(content, "res/bg.png", engine::Vec2(w / 2, h / 2));
    addHeaderBar(content,
                 {.backPosition = page.backPosition,
                  .backOnParent = page.backOnContent,
                  .title = HeaderTitle{.text = page.title,
                                       .size = kTitleSize,
                                       .colour = page.titleColour,
                                       .position = page.titlePosition}},
                 std::move(onBack));

    engine::WebView* web = engine::WebView::create();
    // With the position as its centre, the view leaves 25 units free at the sides and bottom and
    // 165 at the top for the header: h / 2 - 70 + (h - 190) / 2 is h - 165.
    web->setContentSize(engine::Size(w - 50, h - 190));
    web->setPosition(engine::Vec2(w / 2, h / 2 - 70));
    web->setOpacity(0);
    // A file wins when both are given; the address is used only without one.
    if (page.file.empty()) {
        web->loadURL(page.address);
    } else {
        web->loadFile(page.file);
    }
    web->setScalesPageToFit(true);
    // Returning true lets the view follow every link, not just the first address.
    web->setOnShouldStartLoading([](engine::WebView*, const std::string&) { return true; });
    // Finished or failed, the page is what it is: the overlay goes and nothing is said. The overlay's
    // owner is held weakly, so a report after the page is gone hides nothing of another screen's.
    auto pageDone = [](engine::WebView* view, const std::string&) {
        QV_Header::g()->Loading2(view, false, kBusyTag, kBusyTag);
    };
    web->setOnDidFinishLoading(pageDone);
    web->setOnDidFailLoading(pageDone);
    content->addChild(web, 0, kWebViewTag);

    QV_Header::g()->Loading2(web, true, kBusyTag, kBusyTag);
    screen->addChild(content, 0, ScreenTag::ContentLayer);
    listenForBackKey(screen, std::move(onBackKey));
}

}  // namespace ulvet
