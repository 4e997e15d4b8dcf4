/*
 * Checks the wrappers through which the app talks to its host: text getters, commands and the
 * login starters. Two tables pair each wrapper with the host method behind it, and the tests run
 * through them with the host answering, with its methods missing, and with null results. Where the
 * host has nothing to give, the wrappers return an empty text or a fixed fallback and do not fail.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CoreTest.h"
#include "core/HostCalls.h"
#include "host/DesktopHost.h"

namespace coretest {
namespace {

using HostCalls = CoreTest;

// One row of the getter table. Wrappers that take an argument are bound to one value of it, so
// GetQR appears twice, once for each host method it can reach.
struct Getter {
    const char* hostMethod;
    std::function<std::string(QV_Header&)> call;
};

// Every text wrapper with the host method behind it.
const std::vector<Getter>& getters() {
    static const std::vector<Getter> list = {
        {"GetOK", [](QV_Header& s) { return s.GetOK(); }},
        {"GetOK2", [](QV_Header& s) { return s.GetOK2(); }},
        {"GetFCM", [](QV_Header& s) { return s.GetFCM(); }},
        {"GetCountry", [](QV_Header& s) { return s.GetCountry(); }},
        {"GetPhoneList", [](QV_Header& s) { return s.GetPhoneList(); }},
        {"CallLogout", [](QV_Header& s) { return s.GetLogout(); }},
        {"GetNFC", [](QV_Header& s) { return s.GetNFC(); }},
        {"GetStart", [](QV_Header& s) { return s.GetStart(); }},
        {"GetQR", [](QV_Header& s) { return s.GetQR(false); }},
        {"GetQRInit", [](QV_Header& s) { return s.GetQR(true); }},
        {"GetReflash", [](QV_Header& s) { return s.GetReflash(false); }},
        {"GetReflashInit", [](QV_Header& s) { return s.GetReflash(true); }},
        {"GetLoginID", [](QV_Header& s) { return s.GetLogin(0); }},
        {"GetLoginName", [](QV_Header& s) { return s.GetLogin(1); }},
        {"GetLoginEmail", [](QV_Header& s) { return s.GetLogin(2); }},
        {"GetClipBoard", [](QV_Header& s) { return s.GetClipBoard(); }},
    };
    return list;
}

// One row of the command table, with the arguments the host should receive in that order. They
// need not be the wrapper's own: SelectPicture takes none but passes "test".
struct Command {
    const char* hostMethod;
    std::function<void(QV_Header&)> call;
    std::vector<std::string> arguments;
};

const std::vector<Command>& commands() {
    static const std::vector<Command> list = {
        {"CallJavaFuntionUV", [](QV_Header& s) { s.UpdateView(); }, {}},
        {"CallJavaFuntion", [](QV_Header& s) { s.QRView(); }, {}},
        {"CallShopView",
         [](QV_Header& s) { s.ShopView("https://shop/?branch_code=1", "tok", "MXR"); },
         {"https://shop/?branch_code=1", "tok", "MXR"}},
        {"CallURL", [](QV_Header& s) { s.CallURL("https://dl"); }, {"https://dl"}},
        {"CallURL2", [](QV_Header& s) { s.CallURL2("https://partner", "tok"); }, {"https://partner", "tok"}},
        {"CallCheck", [](QV_Header& s) { s.CallCheck(); }, {}},
        {"CallJavaFuntion2", [](QV_Header& s) { s.SetClipBoard("0xabc"); }, {"0xabc"}},
        {"CallJavaFuntion3", [](QV_Header& s) { s.SelectPicture(); }, {"test"}},
        {"CallKakaoLogin", [](QV_Header& s) { s.CallKakaoLogin(); }, {}},
        {"CallNaverLogin", [](QV_Header& s) { s.CallNaverLogin(); }, {}},
        {"CallGoogleLogin", [](QV_Header& s) { s.CallGoogleLogin(); }, {}},
    };
    return list;
}

TEST_F(HostCalls, GettersPassTheHostTextThrough) {
    for (const Getter& getter : getters()) {
        // The Init getters discard and answer with their own value.
        if (std::string_view(getter.hostMethod).ends_with("Init")) continue;
        // The assertion stops the test if the host does not know the method name, so a mistyped
        // row is not mistaken for a wrapper that fails. The text mixes Korean and ASCII to show
        // that multi-byte characters come through unchanged.
        ASSERT_TRUE(host().setValue(getter.hostMethod, "값 value")) << getter.hostMethod;
        EXPECT_EQ(getter.call(shared()), "값 value") << getter.hostMethod;
    }
}

TEST_F(HostCalls, MissingMethodsGiveEmptyTextsAndDoNothing) {
    // Every method the desktop host offers is made missing, so none of the calls below can find a
    // counterpart.
    for (const std::string& name : host::DesktopHost::methodNames()) host().setMissing(name);
    for (const Getter& getter : getters()) EXPECT_EQ(getter.call(shared()), "") << getter.hostMethod;
    for (const Command& command : commands()) command.call(shared());
    shared().SendSMS("010", "https://l", "kim", 1, "BTC");
    shared().SendSMSInvite("010", "https://l", "kim");
    // An empty activity list shows that the commands and the two message calls returned without
    // reaching the host.
    EXPECT_TRUE(host().activity().empty());

    // The device id and the language have fallbacks of their own, since an empty text would not
    // serve as either.
    EXPECT_EQ(shared().GetUUID(), "1234");
    EXPECT_EQ(shared().GetLanguge(), UiLanguage::Chinese);
    EXPECT_EQ(shared().GetMyPhoneNum(true), "");
}

TEST_F(HostCalls, NullResultsReadAsEmptyTexts) {
    // A host class whose every getter returns a null string.
    const std::string nullHost = "test/NullHost";
    // The class path decides which host class the wrappers look up, so changing it moves them all
    // to the null host. The fixture clears this setting again after the test.
    ulvet::ServiceConfig::instance().setHostClassPath(nullHost);
    engine::HostRegistry& registry = engine::HostRegistry::instance();
    for (const std::string& name : host::DesktopHost::methodNames()) {
        // Only methods that return text can return a null text, so those with another signature
        // are left out.
        if (host::DesktopHost::signatureOf(name) != ulvet::host_call::kTextResult) continue;
        registry.registerStaticMethod(nullHost, name, std::string(ulvet::host_call::kTextResult),
                                      [](const engine::HostArguments&) { return engine::HostResult(); });
    }
    for (const Getter& getter : getters()) EXPECT_EQ(getter.call(shared()), "") << getter.hostMethod;
    EXPECT_EQ(shared().GetUUID(), "1234");
    EXPECT_EQ(shared().GetLanguge(), UiLanguage::Chinese);
    EXPECT_EQ(shared().GetMyPhoneNum(false), "");
    EXPECT_EQ(shared().GetMyPhoneNum(true), "");
    EXPECT_EQ(shared().countryCode, "");
    // The registry is shared by the whole process, so the class would otherwise stay registered
    // for later tests.
    registry.unregisterClass(nullHost);
}

TEST_F(HostCalls, CommandsPassTheirArgumentsInOrder) {
    for (const Command& command : commands()) {
        command.call(shared());
        const auto calls = host().callsTo(command.hostMethod);
        // Each host method occurs once in the table, so exactly one recorded call is expected. The
        // assertion also guards the access to calls[0].
        ASSERT_EQ(calls.size(), 1u) << command.hostMethod;
        EXPECT_EQ(calls[0], command.arguments) << command.hostMethod;
    }
}

TEST_F(HostCalls, LoginStartersRecordTheProviderEvenWithoutTheHost) {
    struct Case {
        const char* method;
        void (QV_Header::*start)();
        int provider;
    };
    for (const Case& c : {Case{"CallKakaoLogin", &QV_Header::CallKakaoLogin, LoginProvider::Kakao},
                          Case{"CallNaverLogin", &QV_Header::CallNaverLogin, LoginProvider::Naver},
                          Case{"CallGoogleLogin", &QV_Header::CallGoogleLogin, LoginProvider::Google}}) {
        host().setMissing(c.method);
        // The provider is put back before each start, so the value found afterwards was set by
        // this call and not by the round before.
        shared().loginProvider = LoginProvider::OwnAccount;
        (shared().*c.start)();
        EXPECT_EQ(shared().loginProvider, c.provider) << c.method;
        EXPECT_TRUE(host().callsTo(c.method).empty());
    }
}

TEST_F(HostCalls, DeviceIdFallsBackWhenTheHostGivesNone) {
    host().setValue("GetUUID", "dev-9");
    EXPECT_EQ(shared().GetUUID(), "dev-9");
    // An empty id from the host counts as no id and gives the same fallback as a missing method.
    host().setValue("GetUUID", "");
    EXPECT_EQ(shared().GetUUID(), "1234");
}

TEST_F(HostCalls, LoginFieldsOutsideTheRangeCallNothing) {
    // The valid fields are 0, 1 and 2. The values cover the first one past the end, a negative one
    // and one far outside, and the call counts below show that none of them reached a host method.
    for (int which : {3, -1, 1000}) EXPECT_EQ(shared().GetLogin(which), "") << which;
    for (const char* method : {"GetLoginID", "GetLoginName", "GetLoginEmail"}) {
        EXPECT_EQ(host().callCount(method), 0u) << method;
    }
}

TEST_F(HostCalls, ClearingTheScanDropsThePendingResult) {
    host().setValue("GetQR", "0xabc/010/BTC/Quor");
    // Passing true throws away the result that is waiting, so the read after it finds nothing. A
    // scan that arrives later is reported as usual.
    shared().GetQR(true);
    EXPECT_EQ(shared().GetQR(false), "");
    host().setValue("GetQR", "0xdef/010/ETH/Quor");
    EXPECT_EQ(shared().GetQR(false), "0xdef/010/ETH/Quor");
    EXPECT_EQ(shared().GetQR(false), "");  // an event is reported once
}

}  // namespace
}  // namespace coretest
