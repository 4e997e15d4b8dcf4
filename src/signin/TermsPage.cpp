#include "signin/TermsPage.h"

#include <string>
#include <utility>

#include "core/BackKey.h"
#include "core/HeaderBar.h"
#include "core/NodeBuilders.h"
#include "core/Palette.h"
#include "core/QV_Header.h"
#include "core/Texts.h"
#include "core/ValueSets.h"
#include "engine/Director.h"
#include "engine/WebView.h"

using ulvet::palette::kInk;
using ulvet::palette::kWhite;

namespace ulvet {

namespace {

constexpr int kBusyTag = ScreenTag::BusyBlocker;

}  // namespace

void buildTermsPage(engine::Scene* screen, const TermsPageContent& content, engine::MenuItem::Callback onBack,
                    std::function<void()> onBackKey) {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const float w = visible.width;
    const float h = visible.height;
    const int language = QV_Header::g()->language;

    auto* page = engine::LayerColor::create(kWhite, w, h);
    addHeaderBar(
        page,
        {.colour = kWhite,
         .backPosition = engine::Vec2(40, h - 94),
         .backOnParent = true,
         .title = HeaderTitle{.text = std::string(byLanguage(language, content.koreanTitle,
                                                             content.englishTitle, content.chineseTitle)),
                              .size = 42.5f,
                              .colour = kInk,
                              .position = engine::Vec2(w / 2, 42)}},
        std::move(onBack));

    engine::WebView* web = engine::WebView::create();
    web->setContentSize(engine::Size(w - 50, h - 190));
    web->setPosition(engine::Vec2(w / 2, h / 2 - 70));
    web->setOpacity(0);
    web->setScalesPageToFit(true);
    web->setOnShouldStartLoading([](engine::WebView*, const std::string&) { return true; });
    // Finished or failed, the page is what it is: the overlay goes and nothing is said.
    auto pageDone = [](engine::WebView* view, const std::string&) {
        QV_Header::g()->Loading2(view, false, kBusyTag, kBusyTag);
    };
    web->setOnDidFinishLoading(pageDone);
    web->setOnDidFailLoading(pageDone);
    web->loadFile(
        std::string(byLanguage(language, content.koreanPage, content.englishPage, content.chinesePage)));
    page->addChild(web, 0, kTermsWebViewTag);

    QV_Header::g()->Loading2(web, true, kBusyTag, kBusyTag);
    screen->addChild(page, 0, ScreenTag::ContentLayer);
    listenForBackKey(screen, std::move(onBackKey));
}

}  // namespace ulvet
