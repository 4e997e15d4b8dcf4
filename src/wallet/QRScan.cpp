#include "wallet/QRScan.h"

#include <algorithm>
#include <optional>
#include <string>

#include "core/CoinIcons.h"
#include "core/NodeBuilders.h"
#include "core/OpenScreen.h"
#include "core/Palette.h"
#include "core/QV_Header.h"
#include "core/Sel.h"
#include "core/TabBar.h"
#include "core/Texts.h"
#include "core/ValueSets.h"
#include "core/WalletQr.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "transfer/SendS1.h"

using engine::Color4B;
using engine::Vec2;
using ulvet::addText;
using ulvet::byLanguage;

namespace {

using ulvet::kLeftMiddle;
using ulvet::palette::kBlue;
using ulvet::palette::kGrey;
using ulvet::palette::kOffWhite;
constexpr float kCardRowY = 132;

int walletCount() {
    return std::clamp(QV_Header::g()->walletCoinCount, 0, QV_Header::kMaxWallets);
}

// The catalogue's name of the wallet's coin, else the wallet's own name.
const std::string& coinNameOf(const QV_Header& shared, int wallet) {
    const int coins = std::clamp(shared.coinCount, 0, QV_Header::kMaxCoins);
    for (int i = 0; i < coins; ++i) {
        if (shared.coins[i].symbol == shared.walletSymbols[wallet]) return shared.coins[i].name;
    }
    return shared.walletNames[wallet];
}

}  // namespace

engine::Scene* QRScan::createScene() {
    return engine::createNode<QRScan>();
}

bool QRScan::init() {
    if (!Scene::init()) return false;
    QV_Header* shared = QV_Header::g();
    const int language = shared->language;
    const engine::Size visible = ulvet::visibleSize();
    const float w = visible.width;
    const float h = visible.height;
    const auto onButton = [this](engine::Ref* sender) { menuCallback(sender); };

    engine::LayerColor* content = ulvet::addTabScreenFrame(
        this, ulvet::kQrScanTabBar, onButton, byLanguage(language, "QR코드", "QR code", "二维码"));
    ulvet::addPictureButton(content, "res/send/qr-scan.png", kScanButton, Vec2(w / 2, h - 1080), onButton);
    addText(content, std::string(byLanguage(language, "QR 코드 스캔하기", "Scan QR code", "扫描二维码。")),
            "fonts/2.ttf", 32, kBlue, Vec2(w / 2, h - 1286));

    selectedWallet = 0;
    RDraw(content, 0);
    // A scan left at the host from before must not open the amount screen.
    shared->GetQR(true);
    for (std::string& part : shared->qrParts) part.clear();
    schedule(&QRScan::myTick, 0.5f);
    return true;
}

void QRScan::RDraw(engine::Node* layer, int wallet) {
    if (!layer || wallet < 0 || wallet >= QV_Header::kMaxWallets) return;
    selectedWallet = wallet;
    layer->removeChildByTag(kCardTag);
    QV_Header* shared = QV_Header::g();
    const engine::Size visible = ulvet::visibleSize();
    const float w = visible.width;
    const float h = visible.height;
    const auto onButton = [this](engine::Ref* sender) { menuCallback(sender); };
    const std::string& symbol = shared->walletSymbols[wallet];

    auto* card = engine::LayerColor::create(kOffWhite, w, 740);
    card->setPosition(Vec2(0, h - 880));
    layer->addChild(card, 1, kCardTag);

    // The card names the wallet whose code it shows, not catalogue entry `wallet`, which may be
    // another coin.
    if (engine::Sprite* face = ulvet::addPicture(card, "res/addwdel_bg.png", Vec2(w / 2, 649))) {
        face->setTag(wallet + 1);
        if (engine::Sprite* icon = ulvet::coinIconSprite(symbol)) {
            icon->setScale(0.7f);
            icon->setPosition(Vec2(96, kCardRowY));
            face->addChild(icon);
        }
        const engine::Label* name = addText(face, coinNameOf(*shared, wallet), "fonts/2.ttf", 32, kGrey,
                                            Vec2(144, kCardRowY), kLeftMiddle);
        const float nameWidth = name ? name->getContentSize().width : 0;
        addText(face, symbol, "fonts/3.ttf", 48, ulvet::palette::kInk, Vec2(144 + nameWidth + 10, kCardRowY),
                kLeftMiddle);
        ulvet::addPictureButton(face, "res/combo.png", kPickerButton, Vec2(628, kCardRowY), onButton);
    }

    auto* qrArea = engine::LayerColor::create(ulvet::palette::kWhite, 310, 310);
    qrArea->setPosition(Vec2(200, 204));
    if (const std::optional<std::string> text =
            ulvet::walletQrText(shared->walletAddresses[wallet], shared->GetMyPhoneNum(true), symbol)) {
        shared->QRGenerator(qrArea, text->c_str(), symbol == "KRW" ? Vec2(-90, 350) : Vec2(-60, 300), 8, 0,
                            0);
    }
    card->addChild(qrArea);
    ulvet::addPictureButton(card, "res/clip.png", kCopyButton, Vec2(w / 2, 118), onButton);
}

void QRScan::menuCallback(engine::Ref* sender) {
    auto* item = dynamic_cast<engine::Node*>(sender);
    if (!item) return;
    const int tag = item->getTag();
    if (ulvet::handleTabBarTag(this, ulvet::kQrScanTabBar, tag,
                               [this](engine::Ref* button) { menuCallback(button); })) {
        return;
    }
    QV_Header* shared = QV_Header::g();
    switch (tag) {
        case kPickerButton:
            if (Sel* picker = Sel::createScene()) {
                picker->SetType(SelMode::Token);
                picker->setDelegate(this);
                addChild(picker, ScreenTag::PickerPopup, ScreenTag::PickerPopup);
            }
            break;
        case kScanButton:
            shared->QRView();
            break;
        case kCopyButton:
            shared->SetClipBoard(shared->walletAddresses[selectedWallet].c_str());
            break;
        default:
            break;
    }
}

void QRScan::closeM(int value) {
    removeChildByTag(ScreenTag::PickerPopup);
    if (value >= 0 && value < walletCount()) RDraw(getChildByTag(ScreenTag::ContentLayer), value);
}

void QRScan::closeM2(int, int) {
    removeChildByTag(ScreenTag::PickerPopup);
}

void QRScan::myTick(float) {
    QV_Header* shared = QV_Header::g();
    const std::string scanned = shared->GetQR(false);
    if (scanned.empty()) return;
    // Each scan is read on its own: no piece of an earlier one may stay behind.
    for (std::string& part : shared->qrParts) part.clear();
    ulvet::splitQrText(scanned, shared->qrParts);
    if (shared->qrParts[0].empty()) return;
    if (SendS1* next = SendS1::createScene()) {
        next->SetSend23(selectedWallet, RecipientRef::Address);
        ulvet::replaceRunningScreen(next);
    }
}
