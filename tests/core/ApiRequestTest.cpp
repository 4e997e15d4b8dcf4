/*
 * Sends API requests from a test screen to a loopback server and checks both ends: what the server
 * recorded and what the screen's reply handler received. A test scripts a reply where it needs
 * one, calls sendApiRequest and then steps frames() before it reads any result. The tag is given
 * as text when sending and comes back as a number on the reply, which is how replies are told
 * apart. Later tests check how long a screen lives while its reply is outstanding, and which
 * screens are still answered after a logout.
 */
#include <gtest/gtest.h>

#include <string>

#include "CoreTest.h"
#include "core/ApiRequest.h"
#include "engine/Director.h"
#include "engine/HttpClient.h"

namespace coretest {
namespace {

using ApiRequest = CoreTest;

TEST_F(ApiRequest, UrlOfAnEndpointName) {
    ulvet::ServiceConfig::instance().setApiBase("https://api.test/v1.0/");
    // A name with ".php" somewhere after its first character gets no closing slash, even when more
    // text follows, as in "a.phpx". With ".php" at position 0 the name is treated like any plain
    // endpoint and gets the slash.
    EXPECT_EQ(shared().CallURLName("getVersion"), "https://api.test/v1.0/getVersion/");
    EXPECT_EQ(shared().CallURLName("findinfo/findpw.php"), "https://api.test/v1.0/findinfo/findpw.php");
    EXPECT_EQ(shared().CallURLName(".php"), "https://api.test/v1.0/.php/");
    EXPECT_EQ(shared().CallURLName("a.phpx"), "https://api.test/v1.0/a.phpx");
}

TEST_F(ApiRequest, PostsTheEncodedFormWithItsTag) {
    server.script("socialLogin", testkit::Reply::json(R"({"success":true})"));
    TestScreen* screen = runTestScreen();
    // The values are encoded before they go into the form. Left raw, the "&" and "=" in "a&b=c d"
    // would end the field early and start another one, so reading the same text back on the server
    // shows that the encoding held.
    EXPECT_TRUE(ulvet::sendApiRequest(screen, &TestScreen::HttpRequestCompleted, "socialLogin", "999",
                                      "social_id=%s&userpw=%s&os=Android", {"a&b=c d", "p=w+"}));
    frames(2);

    const auto requests = server.requestsTo("socialLogin");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].path, "/v1.0/socialLogin/");
    EXPECT_NE(requests[0].contentType.find("application/x-www-form-urlencoded"), std::string::npos);
    EXPECT_EQ(requests[0].field("social_id"), "a&b=c d");
    EXPECT_EQ(requests[0].field("userpw"), "p=w+");
    EXPECT_EQ(requests[0].field("os"), "Android");
    ASSERT_EQ(screen->replies.size(), 1u);
    EXPECT_EQ(screen->replies[0].tag(), 999);
}

TEST_F(ApiRequest, SetsTheFiniteTimeOutsOfTheSettings) {
    engine::HttpClient* client = engine::HttpClient::getInstance();
    // These values differ from the settings on purpose, so the 10, 30 and 60 expected below can
    // only come from the send itself.
    client->setTimeoutForConnect(10000);
    client->setTimeoutForRead(10000);
    client->setTimeoutForTransfer(10000);
    TestScreen* screen = runTestScreen();
    ulvet::sendApiRequest(screen, &TestScreen::HttpRequestCompleted, "getCurrency", "11", "symbol=all", {});
    EXPECT_EQ(client->getTimeoutForConnect(), 10);
    EXPECT_EQ(client->getTimeoutForRead(), 30);
    EXPECT_EQ(client->getTimeoutForTransfer(), 60);

    // Changing the settings between two sends shows that they are read at each send and not kept
    // from the first one.
    ulvet::ServiceConfig::instance().setConnectTimeoutSeconds(3);
    ulvet::ServiceConfig::instance().setReadTimeoutSeconds(4);
    ulvet::ServiceConfig::instance().setTransferTimeoutSeconds(5);
    ulvet::sendApiRequest(screen, &TestScreen::HttpRequestCompleted, "getCurrency", "11", "symbol=all", {});
    EXPECT_EQ(client->getTimeoutForConnect(), 3);
    EXPECT_EQ(client->getTimeoutForRead(), 4);
    EXPECT_EQ(client->getTimeoutForTransfer(), 5);
    frames(2);
}

TEST_F(ApiRequest, ABodyThatDoesNotFitIsNotSentAndReleasesTheMember) {
    shared().language = UiLanguage::English;
    TestScreen* screen = runTestScreen();
    // The busy animation is put up first, so the lookups of tags 9999 and 10000 below show that a
    // refused send also takes it down.
    shared().Loading(screen, true, 9999, 9999);

    // Each "&" becomes the three bytes "%26", so 200 of them make 600 bytes, more than the default
    // limit allows although the raw text is short.
    EXPECT_FALSE(ulvet::sendApiRequest(screen, &TestScreen::HttpRequestCompleted, "putMyInfo", "99",
                                       "name=%s", {std::string(200, '&')}));
    frames(2);
    EXPECT_TRUE(server.requests().empty());
    EXPECT_TRUE(screen->replies.empty());
    EXPECT_EQ(screen->getChildByTag(9999), nullptr);
    EXPECT_EQ(screen->getChildByTag(10000), nullptr);
    EXPECT_EQ(shownMessages(), std::vector<std::string>{"OK|Please check the information."});

    // A larger limit lets the same body through.
    EXPECT_TRUE(ulvet::sendApiRequest(screen, &TestScreen::HttpRequestCompleted, "checkJoin", "1", "name=%s",
                                      {std::string(200, '&')}, 50000));
    frames(2);
    EXPECT_EQ(server.requestsTo("checkJoin").size(), 1u);
}

TEST_F(ApiRequest, AReplacedScreenStaysAliveUntilItsReplyIsHandled) {
    server.script(
        "getBalance",
        testkit::Reply::json(R"({"success":true,"payload":[]})").after(std::chrono::milliseconds(50)));
    std::vector<int> handled;
    TestScreen* first = runTestScreen();
    // The tags go to a vector owned by the test, because the screen and its own replies are gone
    // by the time of the check.
    first->handled = &handled;
    // A weak pointer does not keep the screen alive, so it can show when the last owner let go.
    engine::WeakPtr<TestScreen> watch(first);
    ulvet::sendApiRequest(first, &TestScreen::HttpRequestCompleted, "getBalance", "0", "token=%s&symbol=all",
                          {"t"});
    engine::Director::getInstance()->replaceScene(TestScreen::create());

    frames(3);
    EXPECT_EQ(handled, std::vector<int>{0});
    EXPECT_EQ(watch.get(), nullptr);  // released once its handler had run
}

TEST_F(ApiRequest, EachSendIsOneRequest) {
    server.script("getVersion", testkit::Reply::json(R"({"success":true})"));
    TestScreen* screen = runTestScreen();
    for (int i = 0; i < 3; ++i) {
        ulvet::sendApiRequest(screen, &TestScreen::HttpRequestCompleted, "getVersion", std::to_string(i),
                              "device=android", {});
    }
    frames(3);
    EXPECT_EQ(server.requestsTo("getVersion").size(), 3u);
    ASSERT_EQ(screen->replies.size(), 3u);
    // Three equal requests are not merged, and the reply to the last send, tag 2, is also the last
    // one handled.
    EXPECT_EQ(screen->replies[2].tag(), 2);
}

TEST_F(ApiRequest, AfterTheHostsLogoutOnlyTheScreensThatFollowAreAnswered) {
    server.script("getBalance", testkit::Reply::json(R"({"success":true,"payload":[]})"));
    std::vector<int> leftBehind;
    std::vector<int> following;
    TestScreen* signedIn = runTestScreen();
    signedIn->handled = &leftBehind;
    engine::WeakPtr<TestScreen> watch(signedIn);
    ulvet::sendApiRequest(signedIn, &TestScreen::HttpRequestCompleted, "getBalance", "1", "token=%s", {"t"});

    host().setValue("CallLogout", "bye");
    // This call is a step of the test as well as a check: reading a logout text from the host is
    // what ends the sign-in for the sends that follow.
    ASSERT_EQ(shared().GetLogout(), "bye");
    // The rest of the screen's tick: what it sends now would act for the ended sign-in.
    EXPECT_FALSE(ulvet::sendApiRequest(signedIn, &TestScreen::HttpRequestCompleted, "getBalance", "2",
                                       "token=%s", {"t"}));
    TestScreen* signIn = TestScreen::create();
    signIn->handled = &following;
    engine::Director::getInstance()->replaceScene(signIn);
    EXPECT_TRUE(ulvet::sendApiRequest(signIn, &TestScreen::HttpRequestCompleted, "getBalance", "3",
                                      "token=%s", {"t"}));

    frames(3);
    // Tags 1 and 3 reached the server. Tag 2 was refused before it was sent, and tag 1 was
    // answered but its reply never got to the handler.
    EXPECT_EQ(server.requestsTo("getBalance").size(), 2u);
    EXPECT_TRUE(leftBehind.empty());
    EXPECT_EQ(following, std::vector<int>{3});
    EXPECT_TRUE(shownMessages().empty());
    EXPECT_EQ(watch.get(), nullptr) << "the dropped reply let go of its screen";
}

}  // namespace
}  // namespace coretest
