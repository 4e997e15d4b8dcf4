#include "wallet/Main.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/AmountText.h"
#include "core/ApiReply.h"
#include "core/ApiRequest.h"
#include "core/BackKey.h"
#include "core/CoinIcons.h"
#include "core/HostLogout.h"
#include "core/Messages.h"
#include "core/NodeBuilders.h"
#include "core/OpenScreen.h"
#include "core/Palette.h"
#include "core/QV_Header.h"
#include "core/RecordFill.h"
#include "core/ScrollMenu.h"
#include "core/ServiceConfig.h"
#include "core/TabBar.h"
#include "core/Texts.h"
#include "core/ValueSets.h"
#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Event.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Sprite.h"
#include "transfer/SendS.h"
#include "wallet/RecvS.h"
#include "wallet/WalletAdd.h"
#include "wallet/WalletAmounts.h"

using engine::Color4B;
using engine::Vec2;
using ulvet::addPicture;
using ulvet::addText;
using ulvet::amountText;
using ulvet::palette::kInk;

namespace {

using ulvet::kLeftMiddle;
using ulvet::palette::kBlue;
using ulvet::palette::kGrey;
using ulvet::palette::kOffWhite;
using ulvet::palette::kSoftInk;

// The server's text for an expired login, answered with a silent new sign-in.
constexpr std::string_view kExpiredLogin = "로그인 해주세요.";

const int kBusyTag = ScreenTag::BusyBlocker;

// Rows are 232 high, one every 256 units; the list's height leaves room for the add-wallet button.
constexpr float kRowPitch = 256;
// Half of the 232 row height: a centre this far below the list's top puts the first row flush with
// it. The pitch of 256 then leaves a gap of 24 between rows.
constexpr float kRowHalfHeight = 116;
// The tap area of a wallet row, and of the add-wallet picture that stands in the first row's place
// when there are no wallets.
constexpr engine::Size kRowSize{640, 232};

// A label that could not be made counts as zero wide, so MyMoney can still place the currency.
float widthOf(const engine::Label* label) {
    return label ? label->getContentSize().width : 0;
}

// Indexes past the wallet arrays' bound read as no wallet.
int walletCount() {
    // A negative count reads as 0 and one past the bound as kMaxWallets, so loops up to this value
    // stay inside the shared arrays.
    return std::clamp(QV_Header::g()->walletCoinCount, 0, QV_Header::kMaxWallets);
}

// The wallet index of a button tag with the given base, or -1.
int walletOf(int tag, int base) {
    // Tag 203 with base 200 gives wallet 3. The receive, send and row bases are 100 apart, so
    // their ranges stay separate only while kMaxWallets is at most 100.
    const int wallet = tag - base;
    return wallet >= 0 && wallet < QV_Header::kMaxWallets ? wallet : -1;
}

}  // namespace

engine::Scene* Main::createScene() {
    return engine::createNode<Main>();
}

bool Main::init() {
    if (!Scene::init()) return false;
    const engine::Size visible = ulvet::visibleSize();
    const float w = visible.width;
    const float h = visible.height;
    QV_Header* shared = QV_Header::g();
    const auto onButton = [this](engine::Ref* sender) { menuCallback(sender); };

    auto* content = engine::LayerColor::create(kOffWhite, w, h);
    addChild(content, 0, ScreenTag::ContentLayer);
    ulvet::addPowerButton(content, onButton);
    addPicture(content, "res/homelogo.png", Vec2(116, h - 132));
    if (engine::Sprite* card = addPicture(content, "res/my_property0.png", Vec2(w / 2, h - 413))) {
        card->setTag(kBalanceCard);
    }
    MyMoney(0);

    ulvet::addTabBar(this, ulvet::kMainTabBar, this, 100, 100, onButton);

    // Touches that no control takes end here, so nothing under the screen ever sees one.
    engine::EventListenerTouchOneByOne* anyTouch = engine::EventListenerTouchOneByOne::create();
    anyTouch->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(anyTouch,
                                                                                                  this);

    ulvet::listenForBackKey(this, [this] {
        if (getChildByTag(kHistoryOverlay)) {
            closeHistory();
        } else {
            StartBMsg();
        }
    });

    requestBalances();
    schedule(&Main::myTick2, 0.5f);

    if (shared->mainStartPending) {
        shared->mainStartPending = false;
        if (shared->openShopOnStart) {
            shared->openShopOnStart = false;
            openShopPage();
        }
        runAfter(0.01f, [this] { myInfoCallback1777(); });
    }
    return true;
}

void Main::scrollViewDidScroll(engine::ScrollView*) {}
void Main::scrollViewDidZoom(engine::ScrollView*) {}

// The steps passed in capture `this` without any guard. That relies on the action ending with the
// screen, so a step must not be handed to something that outlives it.
void Main::runAfter(float seconds, std::function<void()> step) {
    runAction(engine::Sequence::create(engine::DelayTime::create(seconds),
                                       engine::CallFunc::create(std::move(step))));
}

void Main::MyMoney(double total) {
    engine::Node* content = getChildByTag(ScreenTag::ContentLayer);
    engine::Node* card = content ? content->getChildByTag(kBalanceCard) : nullptr;
    if (!card) return;
    card->removeChildByTag(kCardTotal);
    card->removeChildByTag(kCardCurrency);
    const std::string text = total == 0 ? std::string("0") : ulvet::amountText(total);
    engine::Label* amount = addText(card, text, "fonts/3.ttf", 56, kBlue, Vec2(290, 135));
    if (amount) amount->setTag(kCardTotal);
    // The currency starts 10 units right of the total, which is centred at 290.
    if (engine::Label* currency = addText(card, "KRW", "fonts/3.ttf", 56, kInk,
                                          Vec2(widthOf(amount) / 2 + 300, 135), kLeftMiddle)) {
        currency->setTag(kCardCurrency);
    }
}

struct Main::RowPictures {
    // The picture of `file`, looked up on first use; null when it is missing.
    static engine::SpriteFrame* found(engine::RefPtr<engine::SpriteFrame>& frame, const char* file) {
        // The frame is held by the RefPtr between rows. A missing picture leaves it null, so the
        // next row looks for it again.
        if (!frame) frame = engine::spriteFrameForFile(file);
        return frame.get();
    }
    engine::SpriteFrame* row() { return found(row_, "res/coinbg.png"); }
    engine::SpriteFrame* button() { return found(button_, "res/send.png"); }

private:
    engine::RefPtr<engine::SpriteFrame> row_;
    engine::RefPtr<engine::SpriteFrame> button_;
};

void Main::CoinList() {
    engine::Node* content = getChildByTag(ScreenTag::ContentLayer);
    if (!content) return;
    const engine::Size visible = ulvet::visibleSize();
    const float w = visible.width;
    const float h = visible.height;
    QV_Header* shared = QV_Header::g();
    const int n = walletCount();
    // The list writes no picture: its fifty-odd sprites look for changed files once, not each.
    const engine::TextureCache::OneLook onePictureLook;

    content->removeChildByTag(kWalletList);
    content->removeChildByTag(kBalanceCard);
    if (engine::Sprite* card = addPicture(content, n < 1 ? "res/my_property0.png" : "res/my_property1.png",
                                          Vec2(w / 2, h - 413))) {
        card->setTag(kBalanceCard);
    }
    ulvet::markWalletCoins(*shared);

    const float listHeight = kRowPitch * static_cast<float>(std::max(n, 1)) - 24 + (n >= 1 ? 176 : 0);
    auto* list = engine::LayerColor::create(ulvet::palette::kClear, w, listHeight);
    // The view comes first: every button of the list takes taps only inside its window.
    const float viewHeight = h - 753;
    engine::ScrollView* scroll = engine::ScrollView::create(engine::Size(w, viewHeight), list);
    scroll->setDirection(engine::ScrollView::Direction::Vertical);
    scroll->setContentSize(engine::Size(w, listHeight));
    // One unit below the exact top, as the list has always opened.
    scroll->setContentOffset(Vec2(0, viewHeight - (listHeight + 1)), false);
    scroll->setPosition(Vec2(0, 108));
    scroll->setDelegate(this);
    content->addChild(scroll, 0, kWalletList);

    const auto onAddWallet = [this](engine::Ref* sender) { menuCloseCallback(sender); };
    double total = 0;
    if (n < 1) {
        addPicture(list, "res/wallet_add.png", Vec2(w / 2, listHeight - kRowHalfHeight));
        engine::MenuItem* area = engine::MenuItem::create(kRowSize, onAddWallet);
        area->setPosition(Vec2(w / 2, listHeight - kRowHalfHeight));
        list->addChild(ScrollMenu::forRow(area, scroll));
    } else {
        RowPictures pictures;
        for (int i = 0; i < n; ++i) {
            addWalletRow(scroll, i, listHeight - kRowHalfHeight - kRowPitch * static_cast<float>(i),
                         pictures);
            total += ulvet::amountValue(shared->walletEvaluated[i]);
        }
        if (engine::MenuItemSprite* add = ulvet::pictureButton("res/wallet_add_b.png", onAddWallet)) {
            add->setPosition(Vec2(w / 2, 72));
            list->addChild(ScrollMenu::forRow(add, scroll), 10);
        }
    }

    MyMoney(total);
}

void Main::addWalletRow(engine::ScrollView* scroll, int wallet, float centreY, RowPictures& pictures) {
    engine::Node* list = scroll->getContainer();
    const float w = ulvet::visibleSize().width;
    QV_Header* shared = QV_Header::g();
    const int language = shared->language;
    const auto onButton = [this](engine::Ref* sender) { menuCallback(sender); };

    engine::MenuItem* area = engine::MenuItem::create(kRowSize, onButton);
    area->setTag(kRowBase + wallet);
    area->setPosition(Vec2(w / 2, centreY));
    list->addChild(ScrollMenu::forRow(area, scroll));

    engine::Sprite* row = engine::Sprite::createWithSpriteFrame(pictures.row());
    if (!row) return;
    row->setPosition(Vec2(w / 2, centreY));
    list->addChild(row);
    if (engine::Sprite* icon = ulvet::coinIconSprite(shared->walletSymbols[wallet])) {
        icon->setScale(0.95f);
        icon->setPosition(Vec2(122, 160));
        row->addChild(icon);
    }
    addText(row, shared->walletNames[wallet], "fonts/2.ttf", 28, kGrey, Vec2(84, 245), kLeftMiddle);
    ulvet::addWalletAmounts(row, wallet, Vec2(192, 180), Vec2(192, 130));

    struct RowButton {
        int tag;
        float y;
        std::string_view text;
    };
    const RowButton buttons[] = {
        {kReceiveBase + wallet, 221, ulvet::byLanguage(language, "받기", "Receive Token", "接收代币")},
        {kSendBase + wallet, 131, ulvet::byLanguage(language, "보내기", "Send", "发送")},
    };
    for (const RowButton& button : buttons) {
        if (engine::MenuItemSprite* item = ulvet::pictureButton(pictures.button(), onButton)) {
            item->setTag(button.tag);
            item->setPosition(Vec2(585, button.y));
            row->addChild(ScrollMenu::forRow(item, scroll));
        }
        addText(row, std::string(button.text), "fonts/3.ttf", 28, kSoftInk, Vec2(585, button.y));
    }
}

void Main::menuCallback(engine::Ref* sender) {
    auto* item = dynamic_cast<engine::Node*>(sender);
    if (!item) return;
    const int tag = item->getTag();
    if (ulvet::handleTabBarTag(this, ulvet::kMainTabBar, tag,
                               [this](engine::Ref* button) { menuCallback(button); })) {
        return;
    }
    if (const int wallet = walletOf(tag, kReceiveBase); wallet >= 0) {
        if (RecvS* next = RecvS::createScene()) {
            next->SetRecv22(wallet);
            ulvet::replaceRunningScreen(next);
        }
    } else if (const int sendWallet = walletOf(tag, kSendBase); sendWallet >= 0) {
        if (SendS* next = SendS::createScene()) {
            next->SetSend22(sendWallet);
            ulvet::replaceRunningScreen(next);
        }
    } else if (const int rowWallet = walletOf(tag, kRowBase); rowWallet >= 0) {
        requestHistory(rowWallet);
    } else if (const int refreshWallet = walletOf(tag, kRefreshBase); refreshWallet >= 0) {
        refreshHistory(refreshWallet);
    } else if (tag == kHistoryBack) {
        closeHistory();
    }
}

// Only sends the request. The change of screen happens in onCatalogueReply, so a failed reply
// leaves the member on the home screen.
void Main::menuCloseCallback(engine::Ref*) {
    QV_Header::g()->Loading(this, true, kBusyTag, kBusyTag);
    ulvet::sendApiRequest(this, &Main::HttpRequestCompleted, "getCurrency", std::to_string(kCatalogueTag),
                          "symbol=all", {});
}

// For an expired login the path is: getBalance is refused, balancesAwaitRenewal_ is set and
// socialLogin goes out; its reply stores the token, sets loginRenewed_ and sends getBalance again.
// If that is refused too, justRenewed is true and the chain stops instead of looping.
void Main::HttpRequestCompleted(engine::HttpClient*, engine::HttpResponse* response) {
    // An unreadable body only hides the overlay. An expired login is renewed without a word, but
    // only once in a row: when the renewal itself, or the balance request sent again after it, is
    // refused, its message is shown.
    const bool justRenewed = std::exchange(loginRenewed_, false);
    ulvet::ReplyRules rules;
    rules.messageWhenUnreadable = false;
    const ulvet::ApiReply reply =
        ulvet::ApiReply::open(this, response, rules, [this, justRenewed](const ulvet::ApiReply& refused) {
            // Returning false leaves the refusal to the normal message; returning true means it is
            // dealt with here. The re-sign-in's own refusal is excluded by its tag, since renewing
            // it would send the same request again.
            if (refused.tag() == kReSignInTag || refused.errorMessage() != kExpiredLogin || justRenewed)
                return false;
            // Only the balances are asked for again after the renewal. A refused catalogue or
            // history request renews the login too, but the member has to tap again.
            balancesAwaitRenewal_ = refused.tag() == kBalanceTag;
            sendReSignIn();
            return true;
        });
    const int tag = reply.tag();
    if (!reply.succeeded()) {
        // The waiting flag is cleared only when the re-sign-in itself failed. A refused
        // getBalance, which may have just set it, leaves it standing for the renewal now under
        // way.
        const bool balancesLost =
            tag == kBalanceTag || (tag == kReSignInTag && std::exchange(balancesAwaitRenewal_, false));
        // The envelope has said nothing of these: without a word the member would take the empty
        // list for an empty account.
        const bool silent = reply.outcome() == ulvet::ApiReply::Outcome::Unreadable;
        if (balancesLost && silent) ulvet::showMessage({});
        return;
    }
    if (tag == kBalanceTag) {
        onBalanceReply(reply.payload());
    } else if (tag == kCatalogueTag) {
        onCatalogueReply(reply.payload());
    } else if (tag == kReSignInTag) {
        onReSignInReply(reply.payload());
    } else if (tag >= kRowBase && tag < kRowBase + 100) {
        // History requests carry the wallet in their tag, so 305 is the reply for wallet 5.
        onHistoryReply(tag - kRowBase, reply.payload());
    }
}

// The token is read at the moment of sending, so the repeat after a renewal goes out with the new
// one.
void Main::requestBalances() {
    QV_Header* shared = QV_Header::g();
    shared->Loading(this, true, kBusyTag, kBusyTag);
    ulvet::sendApiRequest(this, &Main::HttpRequestCompleted, "getBalance", std::to_string(kBalanceTag),
                          "token=%s&symbol=all", {shared->token});
}

void Main::onReSignInReply(const engine::json::Value& payload) {
    const bool stored = ulvet::storeToken(*QV_Header::g(), engine::json::text(payload, "token"));
    const bool balancesWait = std::exchange(balancesAwaitRenewal_, false);
    // A renewal without a usable token leaves every later request refused: it is said, whichever
    // request asked for it.
    if (!stored) {
        ulvet::showMessage({});
        return;
    }
    if (!balancesWait) return;
    loginRenewed_ = true;
    requestBalances();
}

// Signs in with values the shared header supplies, the phone number, device id and push token, so
// the member enters nothing. Their order must match the placeholders of the format.
void Main::sendReSignIn() {
    QV_Header* shared = QV_Header::g();
    shared->Loading(this, true, kBusyTag, kBusyTag);
    const std::string phone = shared->GetMyPhoneNum(true);
    const std::string device = shared->GetUUID();
    const std::string push = shared->GetFCM();
    ulvet::sendApiRequest(this, &Main::HttpRequestCompleted, "socialLogin", std::to_string(kReSignInTag),
                          "social_id=%s&social_name=mobile&uuid=%s&os=Android&fcm_tokenid=%s",
                          {phone, device, push});
}

void Main::onBalanceReply(const engine::json::Value& payload) {
    ulvet::fillWalletList(*QV_Header::g(), payload);
    // Keeps the overlay up during the 0.1 s until myInfoCallback10 takes it down and builds the
    // list.
    QV_Header::g()->Loading(this, true, kBusyTag, kBusyTag);
    runAfter(0.1f, [this] { myInfoCallback10(); });
}

void Main::myInfoCallback10() {
    QV_Header::g()->Loading(this, false, kBusyTag, kBusyTag);
    CoinList();
}

void Main::onCatalogueReply(const engine::json::Value& payload) {
    ulvet::fillHomeCatalogue(*QV_Header::g(), payload);
    // The add-wallet screen ticks what is addable: marked against the catalogue just loaded, not the
    // one the list was built with, whose order may differ.
    ulvet::markWalletCoins(*QV_Header::g());
    ulvet::replaceRunningScreen(WalletAdd::createScene());
}

void Main::openShopPage() {
    QV_Header* shared = QV_Header::g();
    const std::string address = ulvet::ServiceConfig::instance().shopPage() + "/?branch_code=1";
    shared->ShopView(address.c_str(), shared->token, "MXR");
}

void Main::myTick2(float) {
    QV_Header* shared = QV_Header::g();
    // Unlike the other screens that poll the logout, the home screen still answers the host's NFC
    // call in the tick that saw one.
    ulvet::leaveOnHostLogout();
    if (!shared->GetNFC().empty()) openShopPage();
}

// The shared back-key helpers run the toast, and this pair ties them to the screen. EndBMsg passes
// the screen itself, so the band it is given goes unused.
void Main::StartBMsg() {
    ulvet::startBackToast(this, [this](engine::Node* band) { EndBMsg(band); });
}

void Main::EndBMsg(engine::Node*) {
    ulvet::endBackToast(this);
}
