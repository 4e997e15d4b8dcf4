// The two terms pages' layout: the shared web page with a package page chosen by the UI language,
// the back button on the content layer over the header.
#pragma once

#include <functional>
#include <string_view>

#include "core/WebPage.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"

namespace ulvet {

// The texts and pages of one terms page, by language.
struct TermsPageContent {
    std::string_view koreanTitle, englishTitle, chineseTitle;
    std::string_view koreanPage, englishPage, chinesePage;
};

inline constexpr int kTermsWebViewTag = kWebViewTag;

// Builds the page on `screen` (content layer 99) with the back button reporting to `onBack`, and
// installs the back-key listener that calls `onBackKey`.
void buildTermsPage(engine::Scene* screen, const TermsPageContent& content, engine::MenuItem::Callback onBack,
                    std::function<void()> onBackKey);

}  // namespace ulvet
