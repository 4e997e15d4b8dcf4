#include "signin/Agree3.h"

#include "core/BackKey.h"
#include "core/OpenScreen.h"
#include "engine/Director.h"
#include "signin/Agree.h"
#include "signin/TermsPage.h"

namespace {

// Same field order as in Agree2.cpp: three titles, then three page names. A swapped pair would
// still compile, as all six are strings.
constexpr ulvet::TermsPageContent kPage = {"개인정보 수집 및 이용 동의",
                                           "Privacy Policy",
                                           "同意收集和使用个人信息",
                                           "T2.html",
                                           "T2e.html",
                                           "T2c.html"};

}  // namespace

engine::Scene* Agree3::createScene() {
    return engine::createNode<Agree3>();
}

bool Agree3::init() {
    if (!Scene::init()) return false;
    ulvet::buildTermsPage(
        this, kPage, [this](engine::Ref* sender) { menuCallback(sender, 0); }, [this] { StartBMsg(); });
    return true;
}

void Agree3::menuCallback(engine::Ref*, int tag) {
    if (tag == 0) ulvet::replaceRunningScreen(Agree::createScene());
}

void Agree3::menuCloseCallback(engine::Ref*) {}

void Agree3::StartBMsg() {
    ulvet::startBackToast(this, [this](engine::Node* band) { EndBMsg(band); });
}

void Agree3::EndBMsg(engine::Node*) {
    ulvet::endBackToast(this);
}
