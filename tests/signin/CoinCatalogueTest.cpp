// Covers: HelloWorld2 (src/signin/HelloWorld2.cpp).
// The first screen's coin catalogue: which items enter it, the reset before each fill, and the
// download of the coin icons that neither the package nor the writable folder holds.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/CoinIcons.h"
#include "engine/FileUtils.h"
#include "signin/FirstScreenTest.h"
#include "support/Replies.h"

namespace signin_test {
namespace {

using testkit::refusal;
using testkit::Reply;

// Also reads files outside the package when given a full path, as the download test does. Building
// the string from iterators keeps zero bytes, so a PNG can be served or compared whole.
std::string packageBytes(const std::string& name) {
    const auto bytes = engine::FileUtils::instance().getDataFromFile(name);
    return {bytes.begin(), bytes.end()};
}

// Tests script a catalogue, boot up to its reply, then look at three things: the GET requests on
// the server, the files below the writable folder, and the screen's poll with its count of pending
// icons.
class CoinCatalogue : public FirstScreenTest {
protected:
    // Also false when the running scene is no longer a HelloWorld2, so a false result alone does
    // not tell a finished poll from a screen that has gone.
    bool polling() const { return screen() && screen()->isScheduled(&HelloWorld2::myTick2); }
    std::string downloaded(std::string_view symbol) const {
        return writablePath() + "res/coin/" + std::string(symbol) + ".png";
    }
    // The version and catalogue calls are not GET requests, so counting that method leaves the
    // icon downloads.
    std::size_t iconRequests() {
        std::size_t count = 0;
        for (const auto& request : server().requests()) count += request.method == "GET";
        return count;
    }
};

TEST_F(CoinCatalogue, OnlyItemsWhoseMenuIsExactlyYEnterInReplyOrder) {
    // Left from an earlier catalogue: every entry is reset first.
    shared().coins[7].symbol = "OLD";
    // Both flags are set to the opposite of what the reset gives, so a slot that was skipped would
    // show.
    shared().coins[7].addable = false;
    shared().coins[7].addSelected = true;
    shared().coinIconUrls[7] = "http://old";
    const std::string items =
        coinItem("ETH") + "," + R"({"symbol": "BTC", "menu": "N"},)" + R"({"symbol": "XRP", "menu": "y"},)" +
        R"({"symbol": "LTC", "menu": "YES"},)" + R"({"symbol": "DOG"},)" +
        R"({"symbol": "MXR", "name": 5, "fee_out": "2", "fee_out_ratio": null, "price": 25, "menu": "Y",
             "icon_url": 7, "crypto_currency": "MXR"})";
    bootToCatalogue(catalogue(items));

    QV_Header& state = shared();
    ASSERT_EQ(state.coinCount, 2);
    EXPECT_EQ(state.coins[0].symbol, "ETH");
    EXPECT_EQ(state.coins[0].name, "Coin ETH");
    EXPECT_EQ(state.coins[0].feeOut, "0.1");
    EXPECT_EQ(state.coins[0].feeOutRatio, "0.2");
    EXPECT_EQ(state.coins[0].price, "1000");
    // MXR is the sixth item of the reply but takes index 1, because refused items leave no gap.
    // Its name 5 and price 25 are numbers and its ratio is null, so all three end up empty, while
    // the text "2" is kept.
    EXPECT_EQ(state.coins[1].symbol, "MXR");
    EXPECT_EQ(state.coins[1].name, "") << "values that are not texts are stored empty";
    EXPECT_EQ(state.coins[1].feeOut, "2");
    EXPECT_EQ(state.coins[1].feeOutRatio, "");
    EXPECT_EQ(state.coins[1].price, "");
    EXPECT_EQ(state.coinIconUrls[1], "");
    // Runs over all slots and not just the two in use, since the reset covers the whole table.
    for (int i = 0; i < QV_Header::kMaxCoins; ++i) {
        EXPECT_TRUE(state.coins[i].addable) << i;
        EXPECT_FALSE(state.coins[i].addSelected) << i;
    }
    EXPECT_EQ(state.coins[7].symbol, "");
    EXPECT_EQ(state.coinIconUrls[7], "");
    EXPECT_TRUE(busyOverlayShown()) << "the overlay stays up for the login page";
    EXPECT_TRUE(messageBoxes().empty());
}

TEST_F(CoinCatalogue, AtMostFiftyItemsAreTaken) {
    std::string items;
    // Builds C0 to C59. Fifty are kept in reply order, so index 49 holds C49 and the ten from C50
    // on are dropped.
    for (int i = 0; i < 60; ++i) items += (i ? "," : "") + coinItem("C" + std::to_string(i));
    bootToCatalogue(catalogue(items));
    EXPECT_EQ(shared().coinCount, 50);
    EXPECT_EQ(shared().coins[49].symbol, "C49");
}

TEST_F(CoinCatalogue, APayloadWithoutItemsLeavesAnEmptyCatalogue) {
    for (const char* reply :
         {R"({"success": true})", R"({"success": true, "payload": {}})",
          R"({"success": true, "payload": []})", R"({"success": true, "payload": "ETH"})"}) {
        SCOPED_TRACE(reply);
        // Restarting the fixture by hand gives each reply a newly booted app. The calls stay
        // paired, because the framework runs its own SetUp() before the test body and its own
        // TearDown() after it.
        TearDown();
        SetUp();
        // A count left at 3 makes the 0 below meaningful: it has to come from the reset, which
        // must happen even when the reply brings no items.
        shared().coinCount = 3;
        bootToCatalogue(reply);
        EXPECT_EQ(shared().coinCount, 0);
        EXPECT_FALSE(polling());
        // A success without items still counts as a loaded catalogue, so the overlay stays as it
        // does with coins; a refusal takes it down.
        EXPECT_TRUE(busyOverlayShown());
    }
}

TEST_F(CoinCatalogue, RefusedOrUnreadableCatalogueHidesTheOverlay) {
    struct Case {
        Reply reply;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {Reply::json(refusal("no coins")), {"확인|no coins"}},
        {Reply::invalidJson(), {}},
        {Reply::emptyBody(), {}},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        server().script("getVersion", Reply::json(std::string(kAcceptedVersion)));
        server().script("getCurrency", c.reply);
        ASSERT_TRUE(boot());
        reachCatalogueReply();
        frames(1);
        EXPECT_EQ(shownMessages(), c.shown);
        EXPECT_FALSE(busyOverlayShown());
        EXPECT_EQ(requestsTo("getCurrency"), 1u) << "nothing is retried";
    }
}

TEST_F(CoinCatalogue, IconsThatArePresentAreNotDownloaded) {
    // One in the package, one downloaded in an earlier run.
    std::filesystem::create_directories(writablePath() + "res/coin");
    // ETH's packaged picture is written under BTC's name, so the file found there is real PNG
    // data.
    ASSERT_TRUE(engine::FileUtils::instance().writeFileAtomically(downloaded("BTC"),
                                                                  packageBytes("res/coin/ETH.png")));
    // Both items carry an address that could be fetched, so zero requests can only come from the
    // icons being present.
    const std::string url = server().urlFor("/icons/any.png");
    bootToCatalogue(catalogue(coinItem("ETH", url) + "," + coinItem("BTC", url)));
    EXPECT_EQ(shared().coinCount, 2);
    EXPECT_EQ(iconRequests(), 0u);
    EXPECT_FALSE(polling());
    EXPECT_EQ(screen()->pendingIconDownloads, 0);
}

TEST_F(CoinCatalogue, AMissingIconIsDownloadedAndThePollEndsOnceItIsThere) {
    const std::string png = packageBytes("res/coin/ETH.png");
    server().addFile("/icons/BTC.png", png);
    // ETH has no address but its icon is in the package, so BTC alone is left to download and the
    // pending count starts at 1.
    bootToCatalogue(catalogue(coinItem("ETH") + "," + coinItem("BTC", server().urlFor("/icons/BTC.png"))));

    ASSERT_EQ(iconRequests(), 1u);
    EXPECT_EQ(server().requests().back().path, "/icons/BTC.png");
    wait(0.1);
    EXPECT_TRUE(std::filesystem::exists(downloaded("BTC")));
    EXPECT_TRUE(polling()) << "the poll looks every 0.5 s";
    // The file is already on disk, yet the count is still 1: it is the poll that lowers it, not
    // the arrival of the download. After 0.1 s no poll has run; at 0.6 s in all the one at 0.5 s
    // has.
    EXPECT_EQ(screen()->pendingIconDownloads, 1);
    wait(0.5);
    EXPECT_FALSE(polling());
    EXPECT_EQ(screen()->pendingIconDownloads, 0);
    EXPECT_EQ(packageBytes(downloaded("BTC")), png);
    EXPECT_EQ(ulvet::coinIconPath("BTC"), downloaded("BTC"));
    wait(0.1);
    EXPECT_TRUE(exists("99/@EditBox")) << "the login page follows the poll";
    EXPECT_FALSE(busyOverlayShown());
}

TEST_F(CoinCatalogue, IconsWithoutAUsableAddressOrNameAreNeitherFetchedNorWaitedFor) {
    const std::string url = server().urlFor("/icons/X.png");
    // Three groups: an address that is missing, a number or empty; a symbol that would not make a
    // plain file name because it holds a slash or a dot or is empty; and an address that is not
    // http. The coin itself enters the catalogue in all of them, so coinCount is 1, and just its
    // icon is given up.
    const std::string items[] = {
        R"({"symbol": "NOURL", "menu": "Y"})",
        R"({"symbol": "NUMURL", "menu": "Y", "icon_url": 42})",
        R"({"symbol": "EMPTYURL", "menu": "Y", "icon_url": ""})",
        coinItem("../../escape", url),
        coinItem("a/b", url),
        coinItem("A.B", url),
        coinItem("", url),
        coinItem("FTP", "ftp://127.0.0.1/x.png"),
        coinItem("FILE", "file:///etc/passwd"),
    };
    for (const std::string& item : items) {
        SCOPED_TRACE(item);
        TearDown();
        SetUp();
        bootToCatalogue(catalogue(item));
        EXPECT_EQ(shared().coinCount, 1);
        EXPECT_EQ(iconRequests(), 0u);
        EXPECT_EQ(screen()->pendingIconDownloads, 0);
        EXPECT_FALSE(polling());
        EXPECT_FALSE(std::filesystem::exists(writablePath() + "res/coin")) << "nothing written";
        EXPECT_EQ(ulvet::coinIconPath(shared().coins[0].symbol), ulvet::kDefaultCoinIcon);
    }
}

TEST_F(CoinCatalogue, AFailedDownloadIsNotWaitedForAndTheCoinShowsTheDefaultIcon) {
    struct Case {
        const char* name;
        Reply reply;
    };
    // The last case calls itself image/png but carries HTML, so an icon is judged by its bytes and
    // not by the declared type.
    const Case cases[] = {
        {"not found", Reply::withStatus(404, "missing")},
        {"server error", Reply::withStatus(500, "oops")},
        {"empty body", Reply::emptyBody(200)},
        {"dropped", Reply::dropped()},
        {"not a PNG", Reply::bytes("<html>hello</html>", "image/png")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        server().script("icon/BTC", c.reply);
        // The address leads to a scripted endpoint instead of an added file, which lets the server
        // answer with an error or drop the connection.
        bootToCatalogue(catalogue(coinItem("BTC", server().baseUrl() + "icon/BTC")));
        // libcurl itself tries a dropped kept-alive connection once more; the app never retries.
        EXPECT_GE(iconRequests(), 1u);
        // Long enough for the poll at 0.5 s to run and find the failed download finished.
        wait(0.6);
        EXPECT_FALSE(polling()) << "a finished download is not waited for";
        EXPECT_EQ(screen()->pendingIconDownloads, 0);
        EXPECT_FALSE(std::filesystem::exists(downloaded("BTC")));
        EXPECT_FALSE(ulvet::isCoinIconPresent("BTC"));
        EXPECT_EQ(ulvet::coinIconPath("BTC"), ulvet::kDefaultCoinIcon);
        EXPECT_TRUE(messageBoxes().empty()) << "a failed download is silent";
    }
}

TEST_F(CoinCatalogue, ThePollWaitsWhileADownloadIsStillInFlight) {
    const std::string png = packageBytes("res/coin/ETH.png");
    server().script("getVersion", Reply::json(std::string(kAcceptedVersion)));
    server().script("getCurrency",
                    Reply::json(catalogue(coinItem("SLOW", server().baseUrl() + "icon/SLOW"))));
    // The delay is 1.5 s of real time, longer than the 60 unpaced frames below take, so the icon
    // is still on its way when they end.
    server().script("icon/SLOW", Reply::bytes(png, "image/png").after(std::chrono::milliseconds(1500)));
    ASSERT_TRUE(boot());
    // Frame by frame until the catalogue reply has started the download.
    for (int i = 0; i < 120 && !polling(); ++i) frames(1);
    ASSERT_TRUE(polling());

    // Frames that do not wait for the network: a second of app time passes while the icon is on its way.
    ulvet::drive::runFrames(60, std::chrono::milliseconds(0));
    // One second of app time covers at least the poll at 0.5 s, so this shows a poll that ran and
    // chose to go on, not one that had yet to run.
    EXPECT_TRUE(polling());
    // Downloads in flight are known by their path relative to the writable folder, not by the full
    // path that downloaded() gives.
    EXPECT_TRUE(ulvet::isIconDownloadInFlight("res/coin/SLOW.png"));
    EXPECT_TRUE(busyOverlayShown());

    // These frames do wait for the network, so the icon arrives and another half-second poll sees
    // it.
    wait(0.6);
    EXPECT_FALSE(polling());
    EXPECT_TRUE(std::filesystem::exists(downloaded("SLOW")));
}

}  // namespace
}  // namespace signin_test
