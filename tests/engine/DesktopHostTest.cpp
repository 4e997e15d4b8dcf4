/*
 * Tests a desktop object that answers, in place of the Android activity, the calls the app makes
 * through HostBridge. A test sets values on the host, calls methods by class path, name and
 * signature, and then inspects what the host recorded. Getters fall into two kinds: states return
 * the same value on each read, while events hand a value over once and are then empty. Commands
 * return nothing and are recorded with their arguments; events are recorded when they are handed
 * over, states are not.
 */
#include <gtest/gtest.h>

#include "engine/HostBridge.h"
#include "engine/Json.h"
#include "host/DesktopHost.h"

using engine::HostBridge;
using host::DesktopHost;
using host::HostActivity;

namespace {

// JNI descriptor for a method without arguments that returns a String.
constexpr const char* kGetter = "()Ljava/lang/String;";

class DesktopHostTest : public ::testing::Test {
protected:
    // What the app sees through the bridge: nullopt when the method is missing.
    std::optional<std::string> get(std::string_view method) {
        return HostBridge::callStaticString(host.classPath(), method, kGetter);
    }
    // The signature is looked up by name, so a test passes only the arguments; the result is false
    // when the method is missing.
    bool command(std::string_view method, const engine::HostArguments& arguments = {}) {
        return HostBridge::callStaticVoid(host.classPath(), method, DesktopHost::signatureOf(method),
                                          arguments);
    }

    // A new host for each test registers its methods on construction and removes them on
    // destruction.
    DesktopHost host;
};

TEST_F(DesktopHostTest, EveryMethodIsFoundByItsExactSignature) {
    EXPECT_EQ(host.classPath(), "com/quor/wallet/AppActivity");
    const std::vector<std::pair<const char*, const char*>> table = {
        {"CallJavaFuntionUV", "()V"},
        {"CallJavaFuntion", "()V"},
        {"CallShopView", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"},
        {"CallURL", "(Ljava/lang/String;)V"},
        {"CallURL2", "(Ljava/lang/String;Ljava/lang/String;)V"},
        {"CallCheck", "()V"},
        {"sendSMS", "(Ljava/lang/String;Ljava/lang/String;)V"},
        {"CallJavaFuntion2", "(Ljava/lang/String;)V"},
        {"CallJavaFuntion3", "(Ljava/lang/String;)V"},
        {"CallKakaoLogin", "()V"},
        {"CallNaverLogin", "()V"},
        {"CallGoogleLogin", "()V"},
        {"GetLang", kGetter},
        {"GetClipBoard", kGetter},
        {"GetPhoneList", kGetter},
        {"GetMyPhoneNum", kGetter},
        {"GetCountry", kGetter},
        {"GetStart", kGetter},
        {"GetNFC", kGetter},
        {"CallLogout", kGetter},
        {"GetUUID", kGetter},
        {"GetFCM", kGetter},
        {"GetOK", kGetter},
        {"GetOK2", kGetter},
        {"GetQR", kGetter},
        {"GetQRInit", kGetter},
        {"GetReflash", kGetter},
        {"GetReflashInit", kGetter},
        {"GetLoginID", kGetter},
        {"GetLoginName", kGetter},
        {"GetLoginEmail", kGetter},
    };
    // Equal sizes, together with the lookup of each name below, also catch a method added to the
    // host but not to this table.
    EXPECT_EQ(DesktopHost::methodNames().size(), table.size());
    auto& registry = engine::HostRegistry::instance();
    for (const auto& [name, signature] : table) {
        EXPECT_EQ(DesktopHost::signatureOf(name), signature) << name;
        EXPECT_TRUE(registry.hasStaticMethod(host.classPath(), name, signature)) << name;
        EXPECT_FALSE(registry.hasStaticMethod("com/quor/wallet/Other", name, signature)) << name;
    }
    // Names are case-sensitive, and a right name with the wrong signature is as good as missing.
    EXPECT_EQ(get("getLang"), std::nullopt);
    EXPECT_FALSE(HostBridge::callStaticVoid(host.classPath(), "sendSMS", "(Ljava/lang/String;)V", {"x"}));
}

TEST_F(DesktopHostTest, DefaultsAreAKoreanPhoneWithPermissionsGranted) {
    EXPECT_EQ(get("GetLang"), "ko");
    EXPECT_EQ(get("GetCountry"), "kr");
    EXPECT_NE(get("GetOK").value_or(""), "");
    EXPECT_NE(get("GetOK2").value_or(""), "");
    EXPECT_NE(get("GetUUID").value_or(""), "");
    EXPECT_EQ(get("GetUUID"), get("GetUUID"));  // fixed
    EXPECT_NE(get("GetMyPhoneNum").value_or(""), "");
    EXPECT_EQ(get("GetPhoneList"), R"({"payload":[]})");
    const auto contacts = engine::json::parse(get("GetPhoneList").value_or(""));
    EXPECT_TRUE(engine::json::find(contacts.root(), "payload")->IsArray());
    for (const char* empty : {"GetClipBoard", "GetStart", "GetNFC", "CallLogout", "GetQR", "GetReflash",
                              "GetLoginID", "GetLoginName", "GetLoginEmail"}) {
        EXPECT_EQ(get(empty), "") << empty;
    }
    EXPECT_TRUE(host.activity().empty());  // empty polls are not events
}

TEST_F(DesktopHostTest, EventGettersReportEachValueOnce) {
    for (const char* event : {"CallLogout", "GetNFC", "GetQR", "GetReflash"}) {
        ASSERT_TRUE(DesktopHost::isEventGetter(event));
        host.setValue(event, "1");
        // value() looks without consuming; otherwise the first get() would already come back
        // empty.
        EXPECT_EQ(host.value(event), "1");
        EXPECT_EQ(get(event), "1") << event;
        EXPECT_EQ(get(event), "") << event;
        EXPECT_EQ(host.reportedEvents(event), std::vector<std::string>{"1"}) << event;
    }
    // Eight polls, four events: the second poll of each getter found nothing and left no record.
    // Index 2 is GetQR, third in the loop above.
    ASSERT_EQ(host.activity().size(), 4u);
    EXPECT_EQ(host.activity()[2].kind, HostActivity::Kind::Event);
    EXPECT_EQ(host.activity()[2].method, "GetQR");
    EXPECT_EQ(host.activity()[2].args, std::vector<std::string>{"1"});
    // callCount also counts the poll that found nothing.
    EXPECT_EQ(host.callCount("GetQR"), 2u);
}

TEST_F(DesktopHostTest, StatesStayReadable) {
    host.setValue("GetLoginEmail", "member@example.com");
    host.setValue("GetOK", "");
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(get("GetLoginEmail"), "member@example.com");
        EXPECT_EQ(get("GetOK"), "");
    }
    EXPECT_TRUE(host.activity().empty());
}

TEST_F(DesktopHostTest, AStateReadInPiecesIsTheTextAsItWasHandedOut) {
    host.setValue("GetPhoneList", R"({"payload":[{"name":"Kim","phone":"010"}]})");
    // The text is fixed when the call is made; readInto then appends up to the given number of
    // bytes at a time and returns 0 at the end.
    auto pieces = HostBridge::callStaticStringInPieces(host.classPath(), "GetPhoneList", kGetter);
    ASSERT_TRUE(pieces);
    std::string text;
    ASSERT_EQ(pieces->readInto(text, 10), 10u);
    // A value set while the app still reads leaves what it was handed out as it was.
    host.setValue("GetPhoneList", "changed");
    while (pieces->readInto(text, 10) != 0) {
    }
    EXPECT_EQ(text, R"({"payload":[{"name":"Kim","phone":"010"}]})");
    EXPECT_EQ(get("GetPhoneList"), "changed");
    // Reading in pieces counts as one call however many pieces it takes; the other is the get()
    // above.
    EXPECT_EQ(host.callCount("GetPhoneList"), 2u);
}

// An Init getter drops the event waiting in its partner, so an old scan cannot turn up as a new
// one. A dropped event was never handed over and so is not among the reported events.
TEST_F(DesktopHostTest, InitGettersDiscardThePendingEvent) {
    host.setValue("GetQR", "0xabc/821012345678/ETH/Quor");
    EXPECT_EQ(get("GetQRInit"), "");
    EXPECT_EQ(get("GetQR"), "");
    host.setValue("GetReflash", "1");
    EXPECT_EQ(get("GetReflashInit"), "");
    EXPECT_EQ(get("GetReflash"), "");
    EXPECT_TRUE(host.reportedEvents("GetQR").empty());

    // A scan after the discard is reported as usual.
    host.setValue("GetQR", "next");
    EXPECT_EQ(get("GetQR"), "next");
}

TEST_F(DesktopHostTest, CommandsAreRecordedWithTheirArguments) {
    EXPECT_TRUE(command("CallCheck"));
    EXPECT_TRUE(command("sendSMS", {"01098765432", "notice"}));
    EXPECT_TRUE(command("sendSMS", {"01098765432", "https://link"}));
    EXPECT_TRUE(command("CallShopView", {"https://shop/?branch_code=1", "tok", "MXR"}));

    // commandCalls() gives the commands in call order, with method and arguments; callsTo() gives
    // only the argument lists of one method.
    const std::vector<HostActivity> commands = host.commandCalls();
    ASSERT_EQ(commands.size(), 4u);
    EXPECT_EQ(commands[0].method, "CallCheck");
    EXPECT_TRUE(commands[0].args.empty());
    EXPECT_EQ(host.callsTo("sendSMS"), (std::vector<std::vector<std::string>>{
                                           {"01098765432", "notice"}, {"01098765432", "https://link"}}));
    EXPECT_EQ(host.callsTo("CallShopView")[0][2], "MXR");
    EXPECT_EQ(host.callCount("sendSMS"), 2u);
    EXPECT_EQ(host.callCount("CallURL"), 0u);

    host.clearRecords();
    EXPECT_TRUE(host.activity().empty());
    EXPECT_EQ(host.callCount("sendSMS"), 0u);
}

// The copy command writes the value that GetClipBoard returns. That value is a state, so a second
// read gives the same text.
TEST_F(DesktopHostTest, CopyingToTheClipboardFillsIt) {
    EXPECT_TRUE(command("CallJavaFuntion2", {"0xwallet"}));
    EXPECT_EQ(get("GetClipBoard"), "0xwallet");
    EXPECT_EQ(get("GetClipBoard"), "0xwallet");
}

// A missing method behaves as if it did not exist: the call fails, and neither a count nor a
// command is recorded.
TEST_F(DesktopHostTest, MissingMethodsAreNotFoundUntilSetAgain) {
    ASSERT_TRUE(host.setMissing("GetUUID"));
    ASSERT_TRUE(host.setMissing("sendSMS"));
    EXPECT_TRUE(host.isMissing("GetUUID"));
    EXPECT_EQ(get("GetUUID"), std::nullopt);
    EXPECT_FALSE(command("sendSMS", {"010", "text"}));
    EXPECT_TRUE(host.commandCalls().empty());
    EXPECT_EQ(host.callCount("GetUUID"), 0u);

    // setValue() also brings a missing method back, which is why even a command is given a value
    // here.
    host.setValue("GetUUID", "device-2");
    host.setValue("sendSMS", "");
    EXPECT_EQ(get("GetUUID"), "device-2");
    EXPECT_TRUE(command("sendSMS", {"010", "text"}));
    EXPECT_FALSE(host.setMissing("NoSuchMethod"));
    EXPECT_FALSE(host.setValue("NoSuchMethod", "x"));
}

TEST_F(DesktopHostTest, StateLoadsFromAJsonObject) {
    std::string error;
    // A string sets the value and null marks the method missing, for getters and commands alike.
    ASSERT_TRUE(host.loadState(R"({"GetLang":"en","GetCountry":"PH","GetUUID":null,"CallKakaoLogin":null,
                                   "GetQR":"scan"})",
                               &error))
        << error;
    EXPECT_EQ(get("GetLang"), "en");
    EXPECT_EQ(get("GetCountry"), "PH");
    EXPECT_EQ(get("GetUUID"), std::nullopt);
    EXPECT_FALSE(command("CallKakaoLogin"));
    EXPECT_EQ(get("GetQR"), "scan");
    EXPECT_EQ(get("GetOK"), "OK");  // unnamed methods keep their defaults
}

TEST_F(DesktopHostTest, ABadStateObjectChangesNothing) {
    // Unknown name, number, boolean, array instead of object, cut-off text. The first three start
    // with a valid GetLang, so applying entries one by one would leave "en" behind.
    const char* bad[] = {
        R"({"GetLang":"en","GetLanguage":"en"})",
        R"({"GetLang":"en","GetOK":1})",
        R"({"GetLang":"en","GetOK":true})",
        R"(["GetLang"])",
        R"({"GetLang":)",
    };
    for (const char* state : bad) {
        std::string error;
        EXPECT_FALSE(host.loadState(state, &error)) << state;
        EXPECT_FALSE(error.empty()) << state;
        EXPECT_EQ(get("GetLang"), "ko") << state;
    }
}

TEST_F(DesktopHostTest, TheObserverSeesCommandsAndEventsAsTheyHappen) {
    std::vector<std::string> seen;
    host.setActivityObserver([&](const HostActivity& activity) {
        seen.push_back(activity.method + (activity.args.empty() ? "" : ":" + activity.args.front()));
    });
    command("CallURL", {"https://download"});
    // Setting the value does not notify the observer; handing it over does, and the second poll
    // has nothing to report.
    host.setValue("CallLogout", "1");
    get("CallLogout");
    get("CallLogout");
    EXPECT_EQ(seen, (std::vector<std::string>{"CallURL:https://download", "CallLogout:1"}));
}

// The reset undoes all three: a changed value, a missing method and the record of calls.
TEST_F(DesktopHostTest, ResetRestoresTheDefaults) {
    host.setValue("GetLang", "zh");
    host.setMissing("GetOK");
    command("CallCheck");
    host.resetToDefaults();
    EXPECT_EQ(get("GetLang"), "ko");
    EXPECT_EQ(get("GetOK"), "OK");
    EXPECT_TRUE(host.activity().empty());
}

// Uses no fixture, whose own host would already answer under the default class path.
TEST(DesktopHostLifetime, AnotherClassPathAndCleanUp) {
    auto& registry = engine::HostRegistry::instance();
    {
        DesktopHost custom("org/example/Device");
        EXPECT_EQ(HostBridge::callStaticString("org/example/Device", "GetLang", kGetter), "ko");
        EXPECT_EQ(HostBridge::callStaticString(host::kDefaultHostClassPath, "GetLang", kGetter),
                  std::nullopt);
    }
    EXPECT_FALSE(registry.hasStaticMethod("org/example/Device", "GetLang", kGetter));

    // A host that replaced another on the same class path keeps its methods when the older one goes.
    auto older = std::make_unique<DesktopHost>();
    // Both hosts are alive at once, and the newer one has taken over the names. Destroying the
    // older must remove only registrations that are still its own.
    DesktopHost newer;
    newer.setValue("GetLang", "en");
    older.reset();
    EXPECT_EQ(HostBridge::callStaticString(newer.classPath(), "GetLang", kGetter), "en");
}

}  // namespace
