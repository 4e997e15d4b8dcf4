/*
 * The tests cover the life of the app's single shared state object: its creation on first use, the
 * values it starts with, and the start-up reset done by Init(). Creation and reset are separate
 * steps, and Init() touches just part of the members, so values such as the token outlive it.
 */
#include <gtest/gtest.h>

#include "CoreTest.h"
#include "core/SharedState.h"

namespace coretest {
namespace {

using SharedState = CoreTest;

TEST_F(SharedState, FirstUseCreatesOneObjectWithOnlyTheHomeFlagSet) {
    // The object may exist already, so it is discarded first; otherwise the next call would return
    // a used one.
    ulvet::discardSharedState();
    EXPECT_EQ(g_Header, nullptr);
    QV_Header* first = QV_Header::g();
    EXPECT_EQ(g_Header, first);
    EXPECT_EQ(QV_Header::g(), first);

    EXPECT_TRUE(first->mainStartPending);
    EXPECT_FALSE(first->versionCheckOn);
    EXPECT_STREQ(first->token, "");
    EXPECT_EQ(first->language, 0);
    EXPECT_EQ(first->coinCount, 0);
    EXPECT_EQ(first->walletCoinCount, 0);
    EXPECT_EQ(first->recentCount, 0);
    EXPECT_EQ(first->pinResult, PinResult::None);
    // Coins start as not addable. The flag turns true when a catalogue is filled in, even for
    // slots without a coin.
    EXPECT_EQ(first->coins[49].addable, false);
    EXPECT_EQ(first->walletConfirmed[0], "");
    EXPECT_EQ(first->loadingScene.get(), nullptr);
    EXPECT_TRUE(first->deviceContacts.empty());
}

// The host's text is compared exactly: "ko" and "en" are known, while "KO", "en-US", an empty text
// and a host without the method all end in Chinese.
TEST_F(SharedState, StartUpResetTakesTheLanguageFromTheHost) {
    struct Case {
        const char* host;  // nullptr: the host lacks GetLang
        int language;
    };
    for (const Case& c :
         {Case{"ko", UiLanguage::Korean}, Case{"en", UiLanguage::English}, Case{"fr", UiLanguage::Chinese},
          Case{"", UiLanguage::Chinese}, Case{"KO", UiLanguage::Chinese}, Case{"en-US", UiLanguage::Chinese},
          Case{nullptr, UiLanguage::Chinese}}) {
        if (c.host) {
            host().setValue("GetLang", c.host);
        } else {
            host().setMissing("GetLang");
        }
        // Init() runs again on the same object, so each case also has to replace the language left
        // by the one before.
        shared().Init();
        EXPECT_EQ(shared().language, c.language) << (c.host ? c.host : "(missing)");
    }
}

TEST_F(SharedState, StartUpResetClearsTheOnboardingFlagsAndArmsTheVersionCheck) {
    QV_Header& s = shared();
    // Every flag is moved off its reset value first, or the checks after Init() would pass without
    // it doing anything.
    for (bool& flag : s.agreeFlags) flag = true;
    for (bool& flag : s.securityStepDone) flag = true;
    s.phoneChangePinEntered = true;
    s.pendingPhoneNumber = "821012345678";
    s.openShopOnStart = true;
    // Set against its initial value of true, so a reset that wrongly included this member would be
    // noticed.
    s.mainStartPending = false;
    std::snprintf(s.token, sizeof s.token, "kept");

    s.Init();

    EXPECT_TRUE(s.versionCheckOn);
    for (bool flag : s.agreeFlags) EXPECT_FALSE(flag);
    for (bool flag : s.securityStepDone) EXPECT_FALSE(flag);
    EXPECT_FALSE(s.phoneChangePinEntered);
    EXPECT_EQ(s.pendingPhoneNumber, "");
    EXPECT_FALSE(s.openShopOnStart);
    // Only the reset's own members change.
    EXPECT_FALSE(s.mainStartPending);
    EXPECT_STREQ(s.token, "kept");
}

}  // namespace
}  // namespace coretest
