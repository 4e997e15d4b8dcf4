#include "signin/Agree2.h"

#include "core/BackKey.h"
#include "core/OpenScreen.h"
#include "engine/Director.h"
#include "signin/Agree.h"
#include "signin/TermsPage.h"

namespace {

// The fields are filled by position: the Korean, English and Chinese titles, then the three page
// names. The unnamed namespace keeps this kPage apart from the one in Agree3.cpp.
constexpr ulvet::TermsPageContent kPage = {
    "서비스 이용약관 동의", "Terms of Service", "同意服务利用条款", "T1.html", "T1e.html", "T1c.html"};

}  // namespace

engine::Scene* Agree2::createScene() {
    return engine::createNode<Agree2>();
}

bool Agree2::init() {
    if (!Scene::init()) return false;
    // The button's closure passes tag 0, the one value menuCallback acts on.
    ulvet::buildTermsPage(
        this, kPage, [this](engine::Ref* sender) { menuCallback(sender, 0); }, [this] { StartBMsg(); });
    return true;
}

void Agree2::menuCallback(engine::Ref*, int tag) {
    if (tag == 0) ulvet::replaceRunningScreen(Agree::createScene());
}

void Agree2::menuCloseCallback(engine::Ref*) {}

void Agree2::StartBMsg() {
    ulvet::startBackToast(this, [this](engine::Node* band) { EndBMsg(band); });
}

void Agree2::EndBMsg(engine::Node*) {
    ulvet::endBackToast(this);
}
