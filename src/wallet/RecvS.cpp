#include "wallet/RecvS.h"

#include <optional>
#include <string>

#include "core/BackKey.h"
#include "core/HeaderBar.h"
#include "core/NodeBuilders.h"
#include "core/OpenScreen.h"
#include "core/Palette.h"
#include "core/QV_Header.h"
#include "core/SmsText.h"
#include "core/Texts.h"
#include "core/ValueSets.h"
#include "core/WalletQr.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "wallet/Main.h"

using engine::Color4B;
using engine::Vec2;
using ulvet::palette::kInk;
using ulvet::palette::kWhite;

namespace {

using ulvet::palette::kGrey;
// The title is formatted into a 255-byte buffer.
constexpr std::size_t kTitleLimit = 254;

void goHome() {
    ulvet::replaceRunningScreen(Main::createScene());
}

}  // namespace

RecvS* RecvS::createScene() {
    return engine::createNode<RecvS>();
}

bool RecvS::init() {
    if (!Scene::init()) return false;
    ulvet::listenForBackKey(this, [] { goHome(); });
    return true;
}

void RecvS::scrollViewDidScroll(engine::ScrollView*) {}
void RecvS::scrollViewDidZoom(engine::ScrollView*) {}

void RecvS::SetRecv22(int wallet) {
    if (wallet < 0 || wallet >= QV_Header::kMaxWallets) return;
    walletIndex = wallet;
    removeChildByTag(ScreenTag::ContentLayer);
    QV_Header* shared = QV_Header::g();
    const std::string& symbol = shared->walletSymbols[wallet];
    const std::string& address = shared->walletAddresses[wallet];
    const int language = shared->language;
    const engine::Size visible = ulvet::visibleSize();
    const float w = visible.width;
    const float h = visible.height;
    const auto onButton = [this](engine::Ref* sender) { menuCallback(sender); };

    auto* content = engine::LayerColor::create(kWhite, w, h);
    std::string title =
        symbol + " " + std::string(ulvet::byLanguage(language, "받기", "Receive Token", "接收代币"));
    title.resize(ulvet::cutAtCharacterBoundary(title, kTitleLimit).size());
    ulvet::addHeaderBar(
        content,
        {.colour = kWhite,
         .backTag = kBackTag,
         .title = ulvet::HeaderTitle{.text = title, .colour = kInk, .position = Vec2(w / 2, 70)}},
        onButton);

    ulvet::addText(
        content,
        std::string(ulvet::byLanguage(language, "내 지갑 주소", "My wallet address", "我的钱包地址")),
        "fonts/3.ttf", 48, kInk, Vec2(w / 2, h - 294));

    auto* qrArea = engine::LayerColor::create(kWhite, 328, 328);
    qrArea->setPosition(Vec2(196, h - 733));
    const std::optional<std::string> qrText =
        ulvet::walletQrText(address, shared->GetMyPhoneNum(true), symbol);
    if (qrText) {
        const Vec2 at = symbol == "KRW" ? Vec2(-60, 383) : Vec2(0, 333);
        shared->QRGenerator(qrArea, qrText->c_str(), at, 12, 0, 0);
    }
    content->addChild(qrArea);

    if (engine::Label* shown =
            engine::Label::createWithTTF(address, "fonts/2.ttf", 32, engine::Size(650, 70),
                                         engine::TextHAlignment::Center, engine::TextVAlignment::Center)) {
        shown->setTextColor(kGrey);
        shown->setPosition(Vec2(w / 2, h - 999));
        content->addChild(shown);
    }
    if (engine::MenuItemSprite* copy = ulvet::pictureButton("res/clip.png", onButton)) {
        copy->setTag(kCopyTag);
        copy->setPosition(Vec2(w / 2, h - 1119));
        content->addChild(ulvet::menuAtOrigin(copy));
    }
    addChild(content, 0, ScreenTag::ContentLayer);
}

void RecvS::menuCallback(engine::Ref* sender) {
    auto* item = dynamic_cast<engine::Node*>(sender);
    if (!item) return;
    switch (item->getTag()) {
        case kBackTag:
            goHome();
            break;
        case kCopyTag:
            QV_Header::g()->SetClipBoard(QV_Header::g()->walletAddresses[walletIndex].c_str());
            break;
        default:
            break;
    }
}
