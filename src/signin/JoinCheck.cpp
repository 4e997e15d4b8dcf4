#include "signin/JoinCheck.h"

#include <array>

#include "core/ApiReply.h"
#include "core/ApiRequest.h"
#include "core/BackKey.h"
#include "core/Delays.h"
#include "core/NodeBuilders.h"
#include "core/OpenScreen.h"
#include "core/Palette.h"
#include "core/QV_Header.h"
#include "core/StringTools.h"
#include "core/Texts.h"
#include "core/ValueSets.h"
#include "core/VersionCheck.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/SpriteFrameCache.h"
#include "engine/UserDefault.h"
#include "signin/HelloWorld.h"
#include "signin/Reg2.h"
#include "signin/Reg3.h"

using engine::Color4B;
using engine::Vec2;
using ulvet::addPicture;
using ulvet::addText;
using ulvet::palette::kWhite;

namespace {

constexpr Color4B kSloganInk{53, 53, 53, 255};
constexpr Color4B kVersionInk{59, 30, 30, 255};

constexpr std::array<std::string_view, 3> kCodesByPreference = {"82", "63", "86"};
// A number can start with only one of these, so the order has no effect on the result.
constexpr std::array<std::string_view, 3> kDoubledCodeOrder = {"86", "63", "82"};

}  // namespace

// With "82" as the remembered code, "+82-10-1234-5678" loses its dashes and then the "+" and
// becomes "821012345678", while "010-1234-5678" has no code at its front and becomes
// "8201012345678".
std::string membershipCheckNumber(QV_Header& shared) {
    std::string number = shared.GetMyPhoneNum(true);
    ReplaceString(number, "-", "");

    bool led = false;
    if (number.size() >= 2) {
        for (std::string_view code : kCodesByPreference) {
            const std::size_t at = number.find(code);
            // An absent code gives npos, the largest size_t, so this one test rejects a miss as
            // well as a match further inside the number. Index 0 erases nothing; index 1 drops a
            // single leading character such as "+".
            if (at <= 1) {
                number.erase(0, at);
                led = true;
                break;
            }
        }
    }
    // An empty or one-character number also gets here; an empty one becomes the calling code
    // alone.
    if (!led) number = shared.countryCode + number;

    for (std::string_view code : kDoubledCodeOrder) {
        // starts_with has already proved two characters, so compare at position 2 cannot throw,
        // and a shorter rest simply compares unequal. "82821012345678" becomes "821012345678"; one
        // pair is removed at most.
        if (number.starts_with(code) && number.compare(2, 2, code) == 0) {
            number.erase(0, 2);
            break;
        }
    }
    return number;
}

engine::Scene* JoinCheck::createScene() {
    return engine::createNode<JoinCheck>();
}

bool JoinCheck::init() {
    if (!Scene::init()) return false;
    // The page goes up before any request, so there is something to show while the replies are
    // out; the buttons wait for the membership answer.
    Reflash(false);

    QV_Header* shared = QV_Header::g();
    shared->versionCheckOn = true;
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("res/Loading.plist", "res/Loading.png");
    shared->autoLogin = engine::UserDefault::instance().getBoolForKey("Auto", false);

    // The tag goes out as text and comes back through reply.tag(), which is what
    // HttpRequestCompleted switches on.
    ulvet::sendApiRequest(this, &JoinCheck::HttpRequestCompleted, "getVersion", std::to_string(kVersionTag),
                          "device=android", {});
    ulvet::listenForBackKey(this, [this] { StartBMsg(); });
    return true;
}

void JoinCheck::closeM(int) {
    removeChildByTag(ScreenTag::PickerPopup);
}

void JoinCheck::closeM2(int, int) {
    removeChildByTag(ScreenTag::PickerPopup);
}

void JoinCheck::Reflash(bool withButtons) {
    removeChildByTag(ScreenTag::ContentLayer);
    const engine::Size visible = ulvet::visibleSize();
    const float w = visible.width;
    const float h = visible.height;
    const int language = QV_Header::g()->language;

    auto* content = engine::LayerColor::create(kWhite, w, h);
    addPicture(content, "res/bg1.png", Vec2(w / 2, h / 2));
    // The slogan is the brand's line and stays Korean in every language.
    if (engine::Label* slogan = addText(content, "세상에서 가장 쉽고 안전한 거래", "fonts/2.ttf", 35,
                                        kSloganInk, Vec2(w / 2, h - 212))) {
        slogan->enableItalics();
    }
    addPicture(content, "res/title-logo.png", Vec2(w / 2, h - 541));
    addPicture(content, "res/title.png", Vec2(w / 2, h - 899));

    if (withButtons) {
        struct SignUpButton {
            int tag;
            float y;
            const char* icon;
            std::string_view label;
        };
        const SignUpButton buttons[] = {
            {kGeneralSignUpTag, h - 1055, "res/mobile.png",
             ulvet::byLanguage(language, "일반회원 가입", "Sign up as a member", "普通会员注册")},
            {kPartnerIdTag, h - 1165, "res/pemo.png",
             ulvet::byLanguage(language, "Pemo ID로 가입", "Sign up with Pemo ID", "使用Pemo ID注册")},
        };
        for (const SignUpButton& button : buttons) {
            const int tag = button.tag;
            if (engine::MenuItemSprite* item = ulvet::pictureButton(
                    "res/btn.png", [this, tag](engine::Ref* sender) { menuLoginCallback(sender, tag); })) {
                item->setTag(tag);
                item->setPosition(Vec2(w / 2, button.y));
                engine::Menu* menu = ulvet::menuAtOrigin(item);
                content->addChild(menu);
            }
            addPicture(content, button.icon, Vec2(202, button.y));
            addText(content, std::string(button.label), "fonts/3.ttf", 29, kWhite,
                    Vec2(w / 2 + 33, button.y));
        }
    }
    addChild(content, 0, ScreenTag::ContentLayer);

    if (engine::Label* old = versionLabel_.get()) old->removeFromParent();
    versionLabel_ = addText(this, ulvet::appVersionLabel(), "fonts/2.ttf", 18, kVersionInk, Vec2(w - 50, 30));
}

void JoinCheck::myInfoCallback666() {
    const std::string number = membershipCheckNumber(*QV_Header::g());
    ulvet::sendApiRequest(this, &JoinCheck::HttpRequestCompleted, "checkJoin", std::to_string(kCheckJoinTag),
                          "media=mobile&ids=%s", {number});
}

void JoinCheck::HttpRequestCompleted(engine::HttpClient*, engine::HttpResponse* response) {
    const ulvet::ApiReply reply = ulvet::ApiReply::open(this, response);
    // A failed reply ends the chain here: no further request follows and the page is not rebuilt.
    if (!reply.succeeded()) return;
    switch (reply.tag()) {
        case kVersionTag:
            if (ulvet::isAcceptedVersion(reply.payload())) {
                ulvet::runAfter(this, 0.1f, [this] { myInfoCallback666(); });
            } else {
                // The screen keeps its page without buttons; only the back key acts.
                ulvet::showVersionMismatch();
            }
            break;
        case kCheckJoinTag:
            onMembershipReply(reply.payload());
            break;
        default:
            break;
    }
}

void JoinCheck::onMembershipReply(const engine::json::Value& payload) {
    // Only an array answers the question; anything else leaves the page as it is.
    if (!payload.IsArray()) return;
    if (payload.Empty()) {
        Reflash(true);
        return;
    }
    ulvet::replaceRunningScreen(HelloWorld::createScene());
}

void JoinCheck::menuLoginCallback(engine::Ref*, int tag) {
    engine::Scene* next = tag == kGeneralSignUpTag ? Reg3::createScene() : Reg2::createScene();
    ulvet::replaceRunningScreen(next);
}

void JoinCheck::StartBMsg() {
    ulvet::startBackToast(this, [this](engine::Node* band) { EndBMsg(band); });
}

// The band handed over by the toast is not needed, since endBackToast is given the screen itself.
void JoinCheck::EndBMsg(engine::Node*) {
    ulvet::endBackToast(this);
}
