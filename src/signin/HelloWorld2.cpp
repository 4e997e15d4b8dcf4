#include "signin/HelloWorld2.h"

#include <string>

#include "core/ApiReply.h"
#include "core/ApiRequest.h"
#include "core/BackKey.h"
#include "core/CoinIcons.h"
#include "core/Delays.h"
#include "core/Messages.h"
#include "core/NodeBuilders.h"
#include "core/QV_Header.h"
#include "core/RecordFill.h"
#include "core/Texts.h"
#include "core/ValueSets.h"
#include "core/VersionCheck.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "signin/HelloWorld2Look.h"
#include "signin/SignInSteps.h"

using engine::Color4B;
using engine::Vec2;
using ulvet::addPicture;
using ulvet::addText;
using ulvet::byLanguage;
using ulvet::uiText;
using namespace ulvet::first_screen;

namespace {

constexpr const char* kLoadingSheet = "res/Loading.plist";
constexpr const char* kLoadingTexture = "res/Loading.png";

struct PermissionRow {
    float iconY;  // from the top: h - iconY
    const char* icon;
    const char* title;
    float textY;
    const char* text;
};

// Icon and title share iconY and the explanation is centred 68 units lower at textY, as in 480 and
// 548. Rows are 224 units apart, so a fourth one would start at 1152.
constexpr PermissionRow kPermissionRows[] = {
    {480, "res/auth1.png", "주소록", 548,
     "내 기기에 저장된 주소록을 친구목록 및 친구에게\n보내기 위하여 주소록 권한 허용이 필요합니다."},
    {704, "res/auth2.png", "전화", 772,
     "내 기기에 받은 인증 상태를 유지하고 Ulvet Coin을\n이용하기 위하여 기기 정보 접근 허용이 필요합니다."},
    {928, "res/auth3.png", "저장", 996,
     "내 기기에 게임설정내용을 저장하기 위하여\n저장 접근 허용이 필요합니다."},
};

}  // namespace

engine::Scene* HelloWorld2::createScene() {
    return engine::createNode<HelloWorld2>();
}

bool HelloWorld2::init() {
    if (!Scene::init()) return false;
    const engine::Size visible = ulvet::visibleSize();
    const float w = visible.width;
    const float h = visible.height;

    auto* splash = engine::LayerColor::create(kWhite, w, h);
    addPicture(splash, "res/bg.png", Vec2(w / 2, h / 2));
    addPicture(splash, "res/title_logo.png", Vec2(w / 2, h / 2 - 135));
    addPicture(splash, "res/logo.png", Vec2(w / 2, h / 2 + 250));
    addPicture(splash, "res/title.png", Vec2(w / 2, h / 2));
    addChild(splash, 0, ScreenTag::ContentLayer);

    // Stays for the screen's whole life; the login page, added later at the same z, covers it.
    addText(this, ulvet::appVersionLabel(), "fonts/2.ttf", 18, kInk, Vec2(w - 50, 30));

    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kLoadingSheet, kLoadingTexture);

    QV_Header::g()->versionCheckOn = true;
    ulvet::sendApiRequest(this, &HelloWorld2::HttpRequestCompleted, "getVersion", std::to_string(kVersionTag),
                          "device=android", {});

    ulvet::listenForBackKey(this, [this] { StartBMsg(); });
    return true;
}

void HelloWorld2::editBoxEditingDidBegin(engine::EditBox*) {}
void HelloWorld2::editBoxEditingDidEnd(engine::EditBox*) {}
void HelloWorld2::editBoxTextChanged(engine::EditBox*, const std::string&) {}
void HelloWorld2::editBoxReturn(engine::EditBox*) {}

void HelloWorld2::runAfter(float seconds, void (HelloWorld2::*step)()) {
    ulvet::runAfter(this, seconds, [this, step] { (this->*step)(); });
}

void HelloWorld2::HttpRequestCompleted(engine::HttpClient*, engine::HttpResponse* response) {
    // This screen keeps its overlay up through the chain on success and says nothing about an
    // unreadable body. It checks the version from the version reply itself, so a refusal shows
    // its message whatever its code.
    ulvet::ReplyRules rules;
    rules.messageWhenUnreadable = false;
    rules.hideOverlayOnSuccess = false;
    const ulvet::ApiReply reply = ulvet::ApiReply::open(this, response, rules);
    if (!reply.succeeded()) return;
    switch (reply.tag()) {
        case kVersionTag:
            onVersionReply(reply.payload());
            break;
        case kCurrencyTag:
            onCurrencyReply(reply.payload());
            break;
        case kSignInTag:
            if (ulvet::followSignInReply(this, reply.payload(), ulvet::NameScreenLayout::AsCreated))
                runAfter(0.1f, &HelloWorld2::LoginCallback);
            break;
        case kSetLanguageTag:
            runAfter(0.1f, &HelloWorld2::MyCallback4);
            break;
        case kMyInfoTag:
            ulvet::fillMyInfo(*QV_Header::g(), reply.payload());
            runAfter(0.1f, &HelloWorld2::MyCallback5);
            break;
        case kPasswordResetTag:
            QV_Header::g()->Loading(this, false, kBusyTag, kBusyTag);
            ulvet::showMessage(uiText("이메일을 발송했습니다\n메일을 확인해주세요",
                                      "The e-mail has been sent.\nPlease check your mail.",
                                      "邮件已发送\n请查收邮件"));
            break;
        default:
            break;
    }
}

void HelloWorld2::onVersionReply(const engine::json::Value& payload) {
    if (ulvet::isAcceptedVersion(payload)) {
        // When the permission page is not needed, this overlay stays up until MyCallback3 builds
        // the login page.
        QV_Header::g()->Loading(this, true, kBusyTag, kBusyTag);
        runAfter(0.7f, &HelloWorld2::MyCallback1);
        return;
    }
    // The splash stays; nothing is scheduled, only the back key acts.
    ulvet::showVersionMismatch();
}

// A non-empty GetOK skips the permission page and goes straight to the catalogue.
void HelloWorld2::MyCallback1() {
    QV_Header* shared = QV_Header::g();
    if (!shared->GetOK().empty()) {
        runAfter(0.1f, &HelloWorld2::MyCallback2);
        return;
    }
    // The overlay swallows touches, so it must go before the page appears or the allow button
    // could not be pressed.
    shared->Loading(this, false, kBusyTag, kBusyTag);
    showPermissionPage();
}

void HelloWorld2::showPermissionPage() {
    const engine::Size visible = ulvet::visibleSize();
    const float w = visible.width;
    const float h = visible.height;
    auto* page = engine::LayerColor::create(kWhite, w, h);

    addButton(page, "res/btn.png", kAllowButtonTag, Vec2(w / 2, 78));
    addText(page, "허용하기", "fonts/3.ttf", 32, kWhite, Vec2(w / 2, 78));
    addText(page, "권한 허용 후 Ulvet Coin을 시작합니다.\n아래 '허용하기'를 눌러 권한을 허용해 주세요.",
            "fonts/2.ttf", 24, kStoneGrey, Vec2(w / 2, 200), Vec2(0.5f, 0.5f),
            engine::TextHAlignment::Center);
    addText(page, "Ulvet Coin 이용안내", "fonts/3.ttf", 48, kInk, Vec2(40, h - 130), Vec2(0, 1));
    addText(page, "Ulvet Coin을 이용하려면\n아래의 권한을 허용해주세요.", "fonts/2.ttf", 36, kStoneGrey,
            Vec2(40, h - 230), Vec2(0, 1));
    for (const PermissionRow& row : kPermissionRows) {
        addPicture(page, row.icon, Vec2(66, h - row.iconY));
        addText(page, row.title, "fonts/3.ttf", 36, kInk, Vec2(120, h - row.iconY), Vec2(0, 0.5f));
        addText(page, row.text, "fonts/2.ttf", 28, kGrey, Vec2(120, h - row.textY), Vec2(0, 0.5f));
    }
    addChild(page, 999, ScreenTag::PermissionPage);
}

// Waits until both strings are non-empty; with either one empty the page and the overlay stay as
// they are.
void HelloWorld2::onCheckPer(float) {
    QV_Header* shared = QV_Header::g();
    if (shared->GetOK().empty() || shared->GetOK2().empty()) return;
    removeChildByTag(ScreenTag::PermissionPage, true);
    // Without this, each later tick would schedule MyCallback2 again and send another catalogue
    // request.
    unschedule(&HelloWorld2::onCheckPer);
    runAfter(0.1f, &HelloWorld2::MyCallback2);
}

void HelloWorld2::MyCallback2() {
    ulvet::sendApiRequest(this, &HelloWorld2::HttpRequestCompleted, "getCurrency",
                          std::to_string(kCurrencyTag), "symbol=all", {});
}

// Fills the shared catalogue first, because the loop reads its coins and icon addresses. With five
// coins, of which two have their icon on disk, one has no address and one download does not start,
// the count ends at 1 and the poll is used.
void HelloWorld2::onCurrencyReply(const engine::json::Value& payload) {
    QV_Header* shared = QV_Header::g();
    ulvet::fillFirstScreenCatalogue(*shared, payload);
    pendingIconDownloads = 0;
    for (int n = 0; n < shared->coinCount; ++n) {
        // A symbol that makes no safe file name counts as a coin without an icon address (no icon
        // of it is ever present).
        const std::string& symbol = shared->coins[n].symbol;
        // Nothing to fetch for a coin without an address or with its icon already there.
        if (shared->coinIconUrls[n].empty() || ulvet::isCoinIconPresent(symbol)) continue;
        const std::string iconName = ulvet::coinIconName(symbol);
        if (iconName.empty()) continue;
        shared->DownURLFile(shared->coinIconUrls[n], iconName);
        // Only a download that really started is waited for (an address that is not http or
        // https starts none).
        if (ulvet::isIconDownloadInFlight(iconName)) ++pendingIconDownloads;
    }

    // Only zero or non-zero matters: the poll does not count this number down but looks at the
    // downloads themselves. With nothing to wait for, the login page follows after 0.1 s.
    if (pendingIconDownloads > 0) {
        schedule(&HelloWorld2::myTick2, 0.5f);
    } else {
        runAfter(0.1f, &HelloWorld2::MyCallback3);
    }
}

// Looks through the whole catalogue on each tick and goes on only when no coin holds it back.
void HelloWorld2::myTick2(float) {
    QV_Header* shared = QV_Header::g();
    for (int i = 0; i < shared->coinCount; ++i) {
        // Only a download still in flight is waited for; one that finished without leaving a usable
        // file is not: that coin shows the default icon later.
        const std::string& symbol = shared->coins[i].symbol;
        const std::string iconName = ulvet::coinIconName(symbol);
        if (shared->coinIconUrls[i].empty() || iconName.empty() || !ulvet::isIconDownloadInFlight(iconName))
            continue;
        // One icon still loading is enough to wait for the next tick. A download still marked in
        // flight whose file is already present does not hold the login page back.
        if (!ulvet::isCoinIconPresent(symbol)) return;
    }
    pendingIconDownloads = 0;
    // Stopped before the next step is scheduled, so that MyCallback3 is started once and not on
    // every tick.
    unschedule(&HelloWorld2::myTick2);
    runAfter(0.1f, &HelloWorld2::MyCallback3);
}

void HelloWorld2::StartBMsg() {
    ulvet::startBackToast(this, [this](engine::Node* band) { EndBMsg(band); });
}

void HelloWorld2::EndBMsg(engine::Node*) {
    ulvet::endBackToast(this);
}
