/*
 * Turns a terms page's texts for three languages into one WebPage in the current UI language and
 * hands it to the shared page builder.
 */
#include "signin/TermsPage.h"

#include <string>
#include <utility>

#include "core/NodeBuilders.h"
#include "core/Palette.h"
#include "core/QV_Header.h"
#include "core/Texts.h"

namespace ulvet {

void buildTermsPage(engine::Scene* screen, const TermsPageContent& content, engine::MenuItem::Callback onBack,
                    std::function<void()> onBackKey) {
    const engine::Size visible = visibleSize();
    const int language = QV_Header::g()->language;
    // Title and file are picked with the same language value, so they match. A language change
    // after this point does not alter a page already built.
    WebPage page{
        .title = std::string(
            byLanguage(language, content.koreanTitle, content.englishTitle, content.chineseTitle)),
        .titleColour = palette::kInk,
        .titlePosition = engine::Vec2(visible.width / 2, 42),
        .backPosition = engine::Vec2(40, visible.height - 94),
        .backOnContent = true,
        .file =
            std::string(byLanguage(language, content.koreanPage, content.englishPage, content.chinesePage)),
    };
    buildWebPage(screen, page, std::move(onBack), std::move(onBackKey));
}

}  // namespace ulvet
