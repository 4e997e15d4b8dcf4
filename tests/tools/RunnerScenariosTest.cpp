// The runner's scenarios (tools/ulvet-run/scenarios) played end to end: each walks a member's way
// through screens against its replies file, and the tests check what was sent and shown.
#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Json.h"
#include "tools/RunnerProcess.h"

namespace runner_test {
namespace {

TEST(RunnerScenarios, PhoneLoginAcceptsTheTermsSignsTheOwnNumberUpAndReachesHome) {
    // The folder name is held in a std::string so that + can join file names onto it; two
    // character arrays cannot be added.
    const std::string scenarios = ULVET_SCENARIO_DIR;
    // The app's clock starts a minute before midnight on 31 March 2026, and the attendance request
    // expected below asks for year=2026&month=3. A script whose waits added up to a minute or more
    // before that request would carry the clock into April.
    const RunResult result = runRunner({"--json", "--replies", scenarios + "/phone-login.replies.json",
                                        "--now", "2026-03-31T23:59:00", scenarios + "/phone-login.txt"});
    // A failed run ends the test here, before its output is taken apart. Both streams are printed
    // because a script error is reported as an event on standard output, while a wrong option is
    // reported on standard error.
    ASSERT_EQ(result.status, 0) << result.err << result.out;
    const auto events = jsonEvents(result);

    std::vector<std::string> scenes;
    for (const auto* scene : eventsNamed(events, "scene"))
        scenes.push_back(engine::json::text(*scene, "name"));
    // The whole list is compared, so an extra, missing or reordered screen fails as well. Agree
    // stands on both sides of Agree2 because the terms' second page goes back to the first.
    EXPECT_EQ(scenes, (std::vector<std::string>{"HelloWorld2", "Main", "HelloWorld", "Agree", "Agree2",
                                                "Agree", "HelloWorld2", "Main", "HelloWorld", "Main"}));

    // After the second logout: sign-in refused, sign-up, sign-in, a complete account's chain and the
    // home screen's balances.
    std::vector<std::string> signIn;
    // Requests are skipped until the first whose body carries social_name=mobile. From then on
    // signIn is no longer empty and each later request is kept, whatever its body, so the list
    // below runs to the end of the script and leaves no room for a request too many.
    for (const auto* request : eventsNamed(events, "request")) {
        const std::string url = engine::json::text(*request, "url");
        // The 6 is the length of "/v1.0/": a URL ending in /v1.0/getOTP/ gives "getOTP/", so the
        // expected list does not depend on the server's address.
        const std::string endpoint = url.substr(url.find("/v1.0/") + 6);
        const std::string body = engine::json::text(*request, "body");
        if (signIn.empty() && body.find("social_name=mobile") == std::string::npos) continue;
        signIn.push_back(endpoint + " " + body);
    }
    // This tail is the same in the sign-in and the sign-up bodies. Bodies are compared as text, so
    // the order of the fields counts too.
    const std::string device = "uuid=desktop-device-0001&os=Android&fcm_tokenid=desktop-push-0001";
    EXPECT_EQ(
        signIn,
        (std::vector<std::string>{
            "socialLogin/ social_id=8201012345678&social_name=mobile&" + device,
            "socialJoin/ social_id=8201012345678&social_name=mobile&mobile=8201012345678&email=&" + device,
            "socialLogin/ social_id=8201012345678&social_name=mobile&" + device,
            "setLanguage/ token=***&code=ko",
            "getMyInfo/ token=***",
            "getOTP/ token=***&userid=8201012345678",
            "getAttendanceList/ token=***&year=2026&month=3",
            "getBalance/ token=***&symbol=all",
        }));
    // The first sign-in is refused, yet no message may appear: the app must answer that refusal by
    // signing the number up.
    EXPECT_TRUE(eventsNamed(events, "message").empty());
    EXPECT_TRUE(eventsNamed(events, "error").empty());
}

TEST(RunnerScenarios, PersonalDetailsAndSecurityLevelsShowNoCodeAndNoPin) {
    const std::string scenarios = ULVET_SCENARIO_DIR;
    // Each play names only the screens at the end of its way. What the script passes through
    // before them is left open, so a change to the sign-in does not break this test.
    const struct {
        const char* script;
        std::vector<std::string> lastScenes;
    } plays[] = {
        {"/personal-details.txt", {"Setting", "MyPass", "PersonSet", "Setting"}},
        {"/security-levels.txt",
         {"SecuritySet", "MyPhone", "SecuritySet", "MyCard", "SecuritySet", "MyPhone", "SecuritySet"}},
    };
    for (const auto& play : plays) {
        SCOPED_TRACE(play.script);
        const RunResult result =
            runRunner({"--json", "--replies", scenarios + "/settings.replies.json", scenarios + play.script});
        ASSERT_EQ(result.status, 0) << result.err << result.out;
        const auto events = jsonEvents(result);
        std::vector<std::string> scenes;
        for (const auto* scene : eventsNamed(events, "scene"))
            scenes.push_back(engine::json::text(*scene, "name"));
        // The subtraction from scenes.end() below is only valid when there are at least as many
        // scenes as expected ones, so a shorter list has to stop the test here.
        ASSERT_GE(scenes.size(), play.lastScenes.size());
        EXPECT_EQ(
            std::vector<std::string>(scenes.end() - static_cast<long>(play.lastScenes.size()), scenes.end()),
            play.lastScenes);
        // The codes typed and sent, and the PIN the pad took, in no event: no typing echo, no dump,
        // no request body.
        for (const char* secret : {"111111", "654321", "246802", "135790"})
            EXPECT_EQ(result.out.find(secret), std::string::npos) << secret;
        // This shows that a code really was sent. Without it the searches above would also pass
        // for a script that never got as far as typing one.
        EXPECT_NE(result.out.find("confirm_number=***"), std::string::npos);
    }
}

TEST(RunnerScenarios, ScanAndSendTakesAScannedCodeARefusedPinAndARetryAndSendsOnce) {
    const std::string scenarios = ULVET_SCENARIO_DIR;
    const RunResult result = runRunner(
        {"--json", "--replies", scenarios + "/scan-and-send.replies.json", scenarios + "/scan-and-send.txt"});
    ASSERT_EQ(result.status, 0) << result.err << result.out;
    const auto events = jsonEvents(result);

    std::vector<std::string> scenes;
    for (const auto* scene : eventsNamed(events, "scene"))
        scenes.push_back(engine::json::text(*scene, "name"));
    // SendS1 stands here once although the first PIN is refused: the retry happens on the same
    // screen, without opening it anew.
    EXPECT_EQ(scenes, (std::vector<std::string>{"HelloWorld2", "Main", "SendS", "SendS1", "Main"}));
    std::vector<std::string> transfer;
    for (const auto* request : eventsNamed(events, "request")) {
        const std::string url = engine::json::text(*request, "url");
        // Only the PIN checks and the transfer matter here; the sign-in chain and the home
        // screen's requests are left out.
        if (url.find("checkPin") != std::string::npos || url.find("/send/") != std::string::npos)
            transfer.push_back(url.substr(url.find("/v1.0/") + 6) + " " +
                               engine::json::text(*request, "body"));
    }
    // Two PIN checks and one transfer: the refused PIN sends nothing, and the transfer follows
    // only the second check. Both checks look alike because the PINs are masked; the message
    // checked below is what tells that the first was refused.
    EXPECT_EQ(transfer,
              (std::vector<std::string>{
                  "checkPin/ token=***&pin=***",
                  "checkPin/ token=***&pin=***",
                  "send/ token=***&symbol=MXR&receiver_address=0xB0B0000000000000000000000000000000000MXR"
                  "&pin=***&otppw=***&msg=&amount=1000.500000",
              }));
    std::vector<std::string> messages;
    for (const auto* message : eventsNamed(events, "message"))
        messages.push_back(engine::json::text(*message, "text"));
    EXPECT_EQ(messages, std::vector<std::string>{"비밀번호가 일치하지 않습니다."});
    // The receipt adds 10.005, one percent of the 1000.5 sent, which makes 1010.505, and shows it
    // with a comma for the thousands.
    EXPECT_NE(result.out.find("1,010.505 MXR"), std::string::npos) << "the receipt's total";
    EXPECT_TRUE(eventsNamed(events, "error").empty());
}

TEST(RunnerScenarios, SidePagesShowTheHistoryInviteTwoFriendsAndLeaveTheFormsUnsent) {
    const std::string scenarios = ULVET_SCENARIO_DIR;
    const RunResult result = runRunner({"--json", "--replies", scenarios + "/side-pages.replies.json",
                                        "--host", scenarios + "/side-pages.host.json", "--now",
                                        "2026-03-31T23:59:00", scenarios + "/side-pages.txt"});
    ASSERT_EQ(result.status, 0) << result.err << result.out;
    const auto events = jsonEvents(result);

    std::vector<std::string> scenes;
    for (const auto* scene : eventsNamed(events, "scene"))
        scenes.push_back(engine::json::text(*scene, "name"));
    // Help comes back after MyPage, Notice and Alliance, so leaving each of these pages leads
    // there and not to the first screen.
    EXPECT_EQ(scenes, (std::vector<std::string>{"HelloWorld2", "Help", "MyPage", "Help", "Notice", "Help",
                                                "Alliance", "Help"}));
    std::vector<std::string> texted;
    std::size_t pickers = 0;
    for (const auto* host : eventsNamed(events, "host")) {
        const std::string method = engine::json::text(*host, "method");
        if (method == "CallJavaFuntion3") ++pickers;
        const auto& args = engine::json::array(*host, "args");
        // Indexing an empty array is not allowed, so a call without arguments is passed over; the
        // list checked below would then be one number short.
        if (method == "sendSMS" && !args.Empty()) texted.push_back(engine::json::text(args[0]));
    }
    EXPECT_EQ(texted, (std::vector<std::string>{"01022223333", "01026667777"}));
    EXPECT_EQ(pickers, 2u);
    std::vector<std::string> messages;
    for (const auto* message : eventsNamed(events, "message"))
        messages.push_back(engine::json::text(*message, "text"));
    // Two texts go out but one message is shown, so the member gets a single notice for both
    // friends.
    EXPECT_EQ(messages, (std::vector<std::string>{"초대 메세지를 발송하였습니다."}));
    EXPECT_TRUE(eventsNamed(events, "error").empty());
}

TEST(RunnerScenarios, WalletScreensSendOneRequestPerTapAndAScanOpensTheAmountScreen) {
    const std::string scenarios = ULVET_SCENARIO_DIR;
    const RunResult result = runRunner({"--json", "--replies", scenarios + "/wallet-screens.replies.json",
                                        "--now", "2026-03-31T12:00:00", scenarios + "/wallet-screens.txt"});
    ASSERT_EQ(result.status, 0) << result.err << result.out;
    const auto events = jsonEvents(result);
    std::vector<std::string> scenes;
    for (const auto* scene : eventsNamed(events, "scene"))
        scenes.push_back(engine::json::text(*scene, "name"));
    // The scan leads from QRScan straight to SendS1, without passing through SendS.
    EXPECT_EQ(scenes, (std::vector<std::string>{"HelloWorld2", "Main", "WalletAdd", "Main", "Exchange",
                                                "Main", "QRScan", "SendS1"}));
    // Each double tap sent one request; the history asked for March of a month back.
    std::vector<std::string> sent;
    for (const auto* request : eventsNamed(events, "request")) {
        const std::string url = engine::json::text(*request, "url");
        const std::string endpoint = url.substr(url.find("/v1.0/") + 6);
        const std::string body = engine::json::text(*request, "body");
        if (endpoint == "getTransactionList/" || endpoint == "createNewAddress/" || endpoint == "exchange/")
            sent.push_back(endpoint + " " + body);
    }
    // The clock stands at 31 March 2026. A month back would be 31 February, and as that February
    // has 28 days, the three days too many lead to 3 March, the expected sdate.
    const std::string history =
        "getTransactionList/ "
        "token=***&symbol=MXR&address=0xB0B0MXRMXRMXRMXRMXRMXR&page=1&rows=100&sdate=2026-03-03"
        "&edate=2026-03-31&order=newest";
    // Because the list is complete, a second request from a double tap would show up as one more
    // entry. The three equal history requests are therefore three separate askings, not one
    // repeated by a tap.
    EXPECT_EQ(sent, (std::vector<std::string>{
                        history, history, history, "createNewAddress/ token=***&symbol=BTC",
                        "exchange/ token=***&symbol=QU&amount=1000.000000&version=1.02.7&exchange=MXR"}));
    EXPECT_TRUE(eventsNamed(events, "error").empty());
}

// On the wall clock the member taps Yes again and Send twice while the transfer is out (its reply
// held two seconds): one transfer goes, and the receipt comes with its reply.
TEST(RunnerScenarios, AHeldTransferTakesTapsWhileItIsOutAndSendsOnce) {
    const std::string scenarios = ULVET_SCENARIO_DIR;
    // The steady clock is used because it does not jump when the system's time is set during the
    // run.
    const auto started = std::chrono::steady_clock::now();
    // Without --json the run prints lines for a person, including the echo of each command. The
    // test needs that echo to see which taps fell between the request and its reply.
    const RunResult result = runRunner({"--real-time", "--replies", scenarios + "/held-transfer.replies.json",
                                        scenarios + "/held-transfer.txt"});
    const auto lasted = std::chrono::steady_clock::now() - started;
    ASSERT_EQ(result.status, 0) << result.err << result.out;
    EXPECT_GE(lasted, std::chrono::seconds(6)) << "the script's waits add up to more than six seconds";

    struct Line {
        double t = 0;
        std::string kind;
        std::string text;
    };
    std::vector<Line> lines;
    for (const std::string& printed : result.lines()) {
        std::istringstream in(printed);
        Line line;
        // An event line starts with its time and its kind; std::ws then skips the padding before
        // the rest. A line that does not start with a number fails to parse and is kept whole in
        // text, with a time of -1 and no kind, so that the receipt can still be found in a dump.
        if (in >> line.t >> line.kind)
            std::getline(in >> std::ws, line.text);
        else
            line = {-1, "", printed};  // a line of a dump
        lines.push_back(line);
    }
    std::vector<std::size_t> transfers;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].kind == "request" && lines[i].text.find("/v1.0/send/") != std::string::npos)
            transfers.push_back(i);
    ASSERT_EQ(transfers.size(), 1u) << result.out;
    const std::size_t sent = transfers[0];
    // The search starts at the transfer and not at the top, because the version check at the start
    // also has tag "1" and its reply would be found first.
    std::size_t replied = sent;
    while (replied < lines.size() &&
           !(lines[replied].kind == "reply" && lines[replied].text.starts_with("tag \"1\"")))
        ++replied;
    ASSERT_LT(replied, lines.size()) << result.out;
    // The bounds leave half a second below the two and a full second above, since frames and a
    // busy machine shift real times a little.
    EXPECT_GE(lines[replied].t - lines[sent].t, 1.5) << "held two seconds, on the wall clock";
    EXPECT_LE(lines[replied].t - lines[sent].t, 3.0);

    std::vector<std::string> tapsWhileOut;
    for (std::size_t i = sent + 1; i < replied; ++i)
        if (lines[i].kind == ">" && lines[i].text.starts_with("tap")) tapsWhileOut.push_back(lines[i].text);
    // The first is the second tap on Yes, given by its point. The taps must be seen to fall before
    // the reply; otherwise the single transfer found above would prove nothing about taps made
    // while it is out.
    EXPECT_EQ(tapsWhileOut,
              (std::vector<std::string>{"tap-at 510 575", R"(tap 99/"보내기")", R"(tap 99/"보내기")"}));
    // Looking from the reply onwards means that a receipt shown too early, before the server has
    // answered, does not count.
    std::size_t receipt = replied;
    while (receipt < lines.size() && lines[receipt].text.find("송금이 완료되었습니다.") == std::string::npos)
        ++receipt;
    EXPECT_LT(receipt, lines.size()) << "the receipt, after the reply";
    for (const Line& line : lines) EXPECT_NE(line.kind, "error") << line.text;
}

}  // namespace
}  // namespace runner_test
