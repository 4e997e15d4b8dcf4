// Covers: the coin-icon functions of src/core/CoinIcons.h (no class of their own).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "CoreTest.h"
#include "core/CoinIcons.h"
#include "engine/FileUtils.h"
#include "engine/HttpClient.h"
#include "engine/Sprite.h"

namespace coretest {
namespace {

// Supplies a valid PNG to serve and helpers to find what was stored. A test asks for a download
// with DownURLFile, lets frames() carry the transfer to its end, and then looks at the file or
// asks the icon functions.
class IconDownload : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        png = engine::FileUtils::instance().getStringFromFile("res/coin/MXR.png");
        // A fatal failure in SetUp keeps the test body from running. With an empty body the good
        // files served here would be no different from the empty one that has to be refused.
        ASSERT_FALSE(png.empty());
    }
    // The full path in the writable folder. A package icon has the relative path "res/coin/X.png"
    // instead, so comparing with coinIconPath tells which copy was chosen.
    std::string iconFile(const std::string& symbol) const {
        return writablePath() + "res/coin/" + symbol + ".png";
    }
    // Reads by the full path, so a package icon of the same name is not what gets compared.
    std::string stored(const std::string& symbol) const {
        return engine::FileUtils::instance().getStringFromFile(iconFile(symbol));
    }

    std::string png;
};

TEST_F(IconDownload, WritesTheBodyUnderTheWritableFolder) {
    server.addFile("/icons/btc.png", png);
    shared().DownURLFile(server.urlFor("/icons/btc.png"), "res/coin/BTC.png");
    // No frame has run yet, so the download still counts as under way.
    EXPECT_TRUE(ulvet::isIconDownloadInFlight("res/coin/BTC.png"));
    EXPECT_EQ(ulvet::iconDownloadsInFlight(), 1u);
    frames(2);

    EXPECT_EQ(stored("BTC"), png);
    EXPECT_FALSE(ulvet::isIconDownloadInFlight("res/coin/BTC.png"));
    EXPECT_EQ(ulvet::iconDownloadsInFlight(), 0u);
    EXPECT_TRUE(ulvet::isCoinIconPresent("BTC"));
    // BTC is not in the package, so the path leads to the downloaded file.
    EXPECT_EQ(ulvet::coinIconPath("BTC"), iconFile("BTC"));
    const auto requests = server.requests();
    // Must be fatal, as the next line reads the first element.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");

    // Nothing but the icon is left in the folder: the temporary file was renamed.
    std::size_t files = 0;
    // Both checks are needed: the name rejects a leftover file, and the count rejects an empty
    // folder, for which the loop body would not run at all.
    for (const auto& entry : std::filesystem::directory_iterator(writablePath() + "res/coin")) {
        EXPECT_EQ(entry.path().filename(), "BTC.png");
        ++files;
    }
    EXPECT_EQ(files, 1u);
}

TEST_F(IconDownload, ASecondDownloadReplacesTheFile) {
    server.addFile("/a.png", png);
    shared().DownURLFile(server.urlFor("/a.png"), "res/coin/BTC.png");
    frames(2);
    // The last check can tell a replaced file from a kept one only as long as these bytes differ
    // from png.
    const std::string other = engine::FileUtils::instance().getStringFromFile("res/coin/ETH.png");
    server.addFile("/b.png", other);
    shared().DownURLFile(server.urlFor("/b.png"), "res/coin/BTC.png");
    frames(2);
    EXPECT_EQ(stored("BTC"), other);
}

TEST_F(IconDownload, AFailedTransferWritesNothing) {
    server.addFile("/good.png", png);
    // KEEP is stored first, so that each kind of failure is tried against a name with a file and a
    // name without one.
    shared().DownURLFile(server.urlFor("/good.png"), "res/coin/KEEP.png");
    frames(2);
    server.addFile("/empty.png", "");
    // Nothing is registered for /missing.png, so it gets this reply, while /empty.png is found but
    // has no body.
    server.setDefaultReply(testkit::Reply::withStatus(404, "missing"));

    for (const char* path : {"/missing.png", "/empty.png"}) {
        shared().DownURLFile(server.urlFor(path), "res/coin/NEW.png");
        shared().DownURLFile(server.urlFor(path), "res/coin/KEEP.png");
    }
    // The third kind of failure: the connection ends without a reply.
    server.script("drop", testkit::Reply::dropped());
    shared().DownURLFile(server.baseUrl() + "drop", "res/coin/NEW.png");
    frames(3);

    EXPECT_FALSE(engine::FileUtils::instance().isFileExist(iconFile("NEW")));
    EXPECT_EQ(stored("KEEP"), png);
    // Five requests failed, four from the loop and the dropped one, and each had to be taken off
    // the count.
    EXPECT_EQ(ulvet::iconDownloadsInFlight(), 0u);
}

TEST_F(IconDownload, OnlyABodyThatBeginsAsAPngAndFitsInOneMebibyteIsWritten) {
    server.addFile("/good.png", png);
    shared().DownURLFile(server.urlFor("/good.png"), "res/coin/KEEP.png");
    frames(2);
    // The 8 signature bytes and 1048568 filler bytes make exactly 1048576, the largest body
    // accepted. One more byte, as in /large.png, is refused.
    const std::string largest = png.substr(0, 8) + std::string(1024 * 1024 - 8, 'x');
    server.addFile("/html.png", "<html>not an image</html>", "text/html");
    // A single blank before a valid image moves the signature off the first byte, which is enough
    // for a refusal.
    server.addFile("/shifted.png", " " + png);
    server.addFile("/large.png", largest + "x");
    for (const char* path : {"/html.png", "/shifted.png", "/large.png"}) {
        shared().DownURLFile(server.urlFor(path), "res/coin/NEW.png");
        shared().DownURLFile(server.urlFor(path), "res/coin/KEEP.png");
    }
    frames(3);
    EXPECT_FALSE(engine::FileUtils::instance().isFileExist(iconFile("NEW")));
    EXPECT_EQ(stored("KEEP"), png);

    // The body is filler after the signature and still gets written: the download looks at the
    // beginning and the size, not at whether the image decodes.
    server.addFile("/largest.png", largest);
    shared().DownURLFile(server.urlFor("/largest.png"), "res/coin/BIG.png");
    frames(2);
    EXPECT_EQ(stored("BIG"), largest);
}

TEST_F(IconDownload, UnsafeNamesAndAddressesFetchNothing) {
    server.addFile("/x.png", png);
    const std::string url = server.urlFor("/x.png");
    // These names come with a good address, and the addresses further down with a good name, so a
    // refusal can have only one cause.
    for (const char* name :
         {"res/coin/../x.png", "res/coin/a/b.png", "res/coin/.png", "res/coin/BTC.PNG", "res/other/BTC.png",
          "res/coin/B TC.png", "res/coin/BTC.png/", "/res/coin/BTC.png", "res/coin/%2e%2e.png", ""}) {
        shared().DownURLFile(url, name);
    }
    for (const char* address : {"file:///etc/hostname", "ftp://127.0.0.1/x.png", "127.0.0.1/x.png", ""}) {
        shared().DownURLFile(address, "res/coin/BTC.png");
    }
    frames(2);
    // The server sees only what reaches it over HTTP. The file checks below also cover the file:
    // address, which would leave no request behind.
    EXPECT_TRUE(server.requests().empty());
    EXPECT_FALSE(std::filesystem::exists(writablePath() + "res/coin/BTC.png"));
    // Where "res/coin/../x.png" would end up if the name were followed.
    EXPECT_FALSE(std::filesystem::exists(writablePath() + "res/x.png"));
    EXPECT_EQ(ulvet::iconDownloadsInFlight(), 0u);
}

TEST_F(IconDownload, LoadingFallsBackToTheDefaultIcon) {
    EXPECT_EQ(ulvet::coinIconPath("ETH"), "res/coin/ETH.png");  // in the package
    EXPECT_EQ(ulvet::coinIconPath("NONE"), std::string(ulvet::kDefaultCoinIcon));
    // The second argument replaces the fallback for this call only; the next line gets the default
    // again.
    EXPECT_EQ(ulvet::coinIconPath("NONE", ulvet::kHouseCoinIcon), "res/coin/MXR.png");
    EXPECT_EQ(ulvet::coinIconPath("../../etc/passwd"), std::string(ulvet::kDefaultCoinIcon));
    // A symbol that cannot be a file name yields an empty name, and its presence is then false.
    EXPECT_EQ(ulvet::coinIconName("a/b"), "");
    EXPECT_FALSE(ulvet::isCoinIconPresent("a/b"));

    // A file that is no PNG does not count as an icon.
    ASSERT_TRUE(engine::FileUtils::instance().createDirectory(writablePath() + "res/coin"));
    // Written directly, because DownURLFile would refuse this body and the loading side would go
    // untested.
    ASSERT_TRUE(
        engine::FileUtils::instance().writeFileAtomically(iconFile("BAD"), "<html>not an image</html>"));
    EXPECT_FALSE(ulvet::isCoinIconPresent("BAD"));
    EXPECT_EQ(ulvet::coinIconPath("BAD"), std::string(ulvet::kDefaultCoinIcon));
}

// Presence is asked first at every launch; whichever folder answers it, the package's copy of an
// icon is the one loaded, and an icon only the package holds is present.
TEST_F(IconDownload, AnIconInThePackageAndAmongTheDownloadsLoadsThePackagesCopy) {
    // The symbols cover the four combinations: ETH is in both folders, BTC only among the
    // downloads, MXR only in the package and NONE in neither.
    std::filesystem::create_directories(writablePath() + "res/coin");
    for (const std::string symbol : {"ETH", "BTC"})
        ASSERT_TRUE(engine::FileUtils::instance().writeFileAtomically(iconFile(symbol), png));
    EXPECT_TRUE(ulvet::isCoinIconPresent("ETH"));
    EXPECT_TRUE(ulvet::isCoinIconPresent("BTC"));
    EXPECT_TRUE(ulvet::isCoinIconPresent("MXR"));
    EXPECT_FALSE(ulvet::isCoinIconPresent("NONE"));
    EXPECT_EQ(ulvet::coinIconPath("ETH"), "res/coin/ETH.png");
    EXPECT_EQ(ulvet::coinIconPath("BTC"), iconFile("BTC"));
    EXPECT_EQ(ulvet::coinIconPath("MXR"), "res/coin/MXR.png");
}

TEST_F(IconDownload, ADownloadOverAKnownIconIsLookedAtAgain) {
    server.addFile("/good.png", png);
    shared().DownURLFile(server.urlFor("/good.png"), "res/coin/BTC.png");
    frames(2);
    // Asking here matters: an answer remembered from this call must not survive the second
    // download.
    ASSERT_TRUE(ulvet::isCoinIconPresent("BTC"));
    // A PNG signature followed by no usable header.
    server.addFile("/broken.png", std::string("\x89PNG\r\n\x1a\n", 8) + std::string(40, 'x'), "image/png");
    // The signature gets the body past the download check, so it replaces the good icon. Only the
    // later look at the header finds it unusable.
    shared().DownURLFile(server.urlFor("/broken.png"), "res/coin/BTC.png");
    frames(2);
    EXPECT_FALSE(ulvet::isCoinIconPresent("BTC"));
    EXPECT_EQ(ulvet::coinIconPath("BTC"), std::string(ulvet::kDefaultCoinIcon));
}

TEST_F(IconDownload, PresenceIsTheHeadersWordAndTheSpriteDecodesWithAFallback) {
    std::filesystem::create_directories(writablePath() + "res/coin");
    engine::FileUtils& files = engine::FileUtils::instance();
    // In a PNG the signature takes 8 bytes and the header chunk 25, so 40 bytes hold the whole
    // header and cut the image data short.
    ASSERT_TRUE(files.writeFileAtomically(iconFile("CUT"), png.substr(0, 40)));
    ASSERT_TRUE(files.writeFileAtomically(iconFile("BTC"), png));

    EXPECT_TRUE(ulvet::isCoinIconPresent("CUT")) << "presence is answered from the header";
    engine::Sprite* cut = ulvet::coinIconSprite("CUT");
    ASSERT_NE(cut, nullptr);
    // The path check would accept this file. Only coinIconSprite, which decodes it, notices the
    // damage and takes the default icon.
    EXPECT_EQ(cut->debugImage(), ulvet::kDefaultCoinIcon) << "the body does not decode";

    engine::Sprite* good = ulvet::coinIconSprite("BTC");
    ASSERT_NE(good, nullptr);
    EXPECT_EQ(good->debugImage(), iconFile("BTC"));
    engine::Sprite* unsafe = ulvet::coinIconSprite("a/b", ulvet::kHouseCoinIcon);
    ASSERT_NE(unsafe, nullptr);
    EXPECT_EQ(unsafe->debugImage(), ulvet::kHouseCoinIcon);
}

TEST_F(IconDownload, ADroppedRequestIsNoLongerInFlight) {
    server.addFile("/slow.png", png);
    // The delay keeps the reply away until after the cancel.
    server.script("slow", testkit::Reply::json("{}").after(std::chrono::milliseconds(200)));
    shared().DownURLFile(server.baseUrl() + "slow", "res/coin/SLOW.png");
    EXPECT_EQ(ulvet::iconDownloadsInFlight(), 1u);
    engine::HttpClient::getInstance()->cancelAll();
    // No frame runs in between, so the count has to drop within cancelAll itself.
    EXPECT_EQ(ulvet::iconDownloadsInFlight(), 0u);
}

// The app may end while an icon is still on its way: the client, torn down when the process
// ends, lets go of the request only then. Under the address sanitizer a count of downloads that
// was destroyed before it makes the child fail; the child skips the leak check, as it ends in
// the middle of a test whose engine state is never torn down.
TEST_F(IconDownload, EndingTheProcessWithADownloadInFlightIsClean) {
    // The flag holds for the whole process, so it is saved here and put back at the end for later
    // tests.
    const std::string style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process, with its own client thread
    const char* inherited = std::getenv("ASAN_OPTIONS");
    // Copied, because the setenv below may invalidate the pointer that getenv returned. Afterwards
    // the pointer only tells whether the variable was set.
    const std::string before = inherited ? inherited : "";
    ::setenv("ASAN_OPTIONS", (before + (before.empty() ? "" : ":") + "detect_leaks=0").c_str(), 1);
    // In this style the child runs the test again from its start, with a server and a client of
    // its own. std::exit is used because it runs the static destructors, which _exit would skip.
    EXPECT_EXIT(
        {
            server.script("slow", testkit::Reply::json("{}").after(std::chrono::milliseconds(300)));
            shared().DownURLFile(server.baseUrl() + "slow", "res/coin/SLOW.png");
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    // A variable that was unset is removed again instead of being left behind as an empty one.
    if (inherited) {
        ::setenv("ASAN_OPTIONS", before.c_str(), 1);
    } else {
        ::unsetenv("ASAN_OPTIONS");
    }
    GTEST_FLAG_SET(death_test_style, style);
}

}  // namespace
}  // namespace coretest
