// Covers: Main (src/wallet/Main.h); the fixture of HomeTest.h.
#include "wallet/HomeTest.h"

#include "core/RecordFill.h"
#include "core/ValueSets.h"
#include "engine/Label.h"
#include "engine/Scene.h"

namespace wallet_test {

// The arguments are pasted in without JSON escaping, so they must hold no quotes or backslashes.
// Amounts are sent as JSON strings, not numbers.
std::string walletItem(std::string_view symbol, std::string_view address, std::string_view balance,
                       std::string_view evaluated, std::string_view menu) {
    return std::string(R"({"symbol":")") + std::string(symbol) + R"(","address":")" + std::string(address) +
           R"(","confirmed":"1","unconfirmed":"0","balance":")" + std::string(balance) +
           R"(","balance_evaluated":")" + std::string(evaluated) + R"(","price_close":"100","menu":")" +
           std::string(menu) + R"("})";
}

// Empty `items` gives "payload": [], a successful reply with no wallets.
std::string balanceReply(std::string_view items) {
    return R"({"success": true, "payload": [)" + std::string(items) + "]}";
}

Main* HomeTest::startHome(const std::string& balance) {
    server().script("getBalance", testkit::Reply::json(balance));
    if (!boot()) {
        ADD_FAILURE() << "the app did not launch";
        return nullptr;
    }
    // The token and the contact-sync flag are set before the scene is created, so that the new
    // screen finds both in place.
    ulvet::storeToken(shared(), kToken);
    shared().mainStartPending = syncContacts;
    auto* created = dynamic_cast<Main*>(Main::createScene());
    engine::Director::getInstance()->replaceScene(created);
    return created;
}

void HomeTest::openHome(const std::string& balance) {
    startHome(balance);
    // Replacing the scene takes effect only as frames run; without this wait home() would not yet
    // see the new screen.
    wait(0.2);
    ASSERT_NE(home(), nullptr);
}

void HomeTest::reopenHome() {
    engine::Director::getInstance()->replaceScene(Main::createScene());
    wait(0.2);
}

Main* HomeTest::home() const {
    return dynamic_cast<Main*>(engine::Director::getInstance()->getRunningScene());
}

engine::Node* HomeTest::content() const {
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    return running ? running->getChildByTag(ScreenTag::ContentLayer) : nullptr;
}

engine::ScrollView* HomeTest::walletList() const {
    engine::Node* layer = content();
    return layer ? dynamic_cast<engine::ScrollView*>(layer->getChildByTag(Main::kWalletList)) : nullptr;
}

std::vector<engine::Node*> HomeTest::rows() const {
    std::vector<engine::Node*> found;
    engine::ScrollView* list = walletList();
    if (!list) return found;
    for (engine::Node* child : list->getContainer()->getChildren()) {
        // Rows are told from the container's other children, such as the menu area, by their
        // background picture.
        if (child->debugImage() == "res/coinbg.png") found.push_back(child);
    }
    return found;
}

std::string HomeTest::shownTotal() const {
    engine::Node* layer = content();
    engine::Node* card = layer ? layer->getChildByTag(Main::kBalanceCard) : nullptr;
    auto* total = card ? dynamic_cast<engine::Label*>(card->getChildByTag(Main::kCardTotal)) : nullptr;
    // The marker keeps a missing label apart from one whose text is empty.
    return total ? total->getString() : std::string("<none>");
}

bool HomeTest::busyShown() const {
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    return running && running->getChildByTag(ScreenTag::BusyBlocker);
}

bool HomeTest::fullBusyShown() const {
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    return running && running->getChildByTag(ScreenTag::FullBusyOverlay);
}

}  // namespace wallet_test
