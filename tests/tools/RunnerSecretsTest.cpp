// End-to-end tests of what ulvet-run masks in its echo, events and dumps, and of --show-secrets.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tools/RunnerProcess.h"
#include "ulvet-run/DefaultScenario.h"
#include "ulvet-run/EventLog.h"

namespace runner_test {
namespace {

TEST(RunnerSecrets, SecretFormValuesAreMasked) {
    struct Case {
        const char* body;
        const char* shown;
    };
    // A field is masked only when its whole name matches: pinned, tokens, xtoken and mobile_number
    // merely contain or resemble a secret name and stay. The escaped ampersand in p%26w does not
    // end the value, so nothing of it is left behind. An empty field stays empty, and an empty
    // body gives an empty text.
    const Case cases[] = {
        {"token=abc&symbol=all", "token=***&symbol=all"},
        {"social_id=me&userpw=p%26w&social_name=&uuid=1", "social_id=me&userpw=***&social_name=&uuid=1"},
        {"token=t&pin=123456&otppw=654321&amount=1", "token=***&pin=***&otppw=***&amount=1"},
        {"password=x", "password=***"},
        {"token=t&media=mobile&confirm_number=123456&mobile_number=8210",
         "token=***&media=mobile&confirm_number=***&mobile_number=8210"},
        {"pinned=1&tokens=2&xtoken=3", "pinned=1&tokens=2&xtoken=3"},
        {"device=android", "device=android"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(ulvet::run::maskFormBody(c.body), c.shown) << c.body;
}

TEST(RunnerSecrets, ABoxMarkedAsHoldingASecretIsMaskedInEchoAndDumpsUnlessAsked) {
    // The sign-up form shows its PIN in the clear; the runner's output does not.
    const std::string script =
        "wait 0.1\nopen Join\nwait 0.1\ntype 99/@EditBox[3] Quor Kim\n"
        "type 99/@EditBox[4] 482915\ndump 99\n";
    for (const bool json : {false, true}) {
        SCOPED_TRACE(json ? "--json" : "for a person");
        // The argument "-" makes the runner read the script from its standard input. The options
        // are inserted at the front, so it stays last.
        std::vector<std::string> arguments{"-"};
        if (json) arguments.insert(arguments.begin(), "--json");
        const RunResult masked = runRunner(arguments, script);
        ASSERT_EQ(masked.status, 0) << masked.err;
        EXPECT_EQ(masked.out.find("482915"), std::string::npos) << masked.out;
        // The echo puts three stars whatever the length, but the dump puts one for each character:
        // 482915 becomes six stars, so finding six shows that the box was filled and dumped.
        EXPECT_NE(masked.out.find("******"), std::string::npos) << "the dump shows one * a digit";
        EXPECT_NE(masked.out.find("Quor Kim"), std::string::npos) << "a name is no secret";

        // The same script runs again with the secrets shown. It proves that the PIN does reach the
        // echo and the dump, so its absence above comes from the masking and not from typing that
        // failed.
        arguments.insert(arguments.begin(), "--show-secrets");
        const RunResult shown = runRunner(arguments, script);
        ASSERT_EQ(shown.status, 0) << shown.err;
        // A person's output echoes each command (--json has no echo).
        if (!json) {
            EXPECT_NE(masked.out.find("type 99/@EditBox[4] ***"), std::string::npos) << masked.out;
            EXPECT_NE(shown.out.find("type 99/@EditBox[4] 482915"), std::string::npos) << shown.out;
        }
        EXPECT_NE(shown.out.find(json ? "\"text\":\"482915\"" : "text=\"482915\""), std::string::npos)
            << shown.out;
    }
}

TEST(RunnerSecrets, TheKeysOfThePinPadAreMaskedInTheEchoDigitByDigitUnlessAsked) {
    // The default scenario's PIN, each digit named another way (the first nodes tagged 4000 to 4005
    // are the pad's stars, its keys the second).
    std::string script(ulvet::run::defaultScript());
    // The three commands name the same keys by tag and position, by tag, position and label, and
    // by tag, position and type. In the first two the digit can be told from the tag, so hiding
    // labels alone would not be enough.
    const std::pair<std::string, std::string> taps[] = {
        {"tap @MyPass/\"1\"", "tap @MyPass/4000[2]"},
        {"tap @MyPass/\"2\"", "tap @MyPass/4001[2]/\"2\""},
        {"tap @MyPass/\"3\"", "tap @MyPass/4002[2]/@Label"},
    };
    // The keys 4 and 5 by their points (a touch off the pad first): a point on a key spells its
    // digit as well.
    const std::pair<std::string, std::string> touches[] = {
        {"tap @MyPass/\"4\"", "tap-at -100 -100\ntap-at 120 355"},
        {"tap @MyPass/\"5\"", "drag 350 350 360 355"},
    };
    // The line break is part of the search, so that a whole command is matched, but not of the
    // replacement, so that it stays in place. If the default scenario no longer has the command,
    // the test stops and names it.
    for (const auto& [from, to] : taps) {
        const std::size_t at = script.find(from + "\n");
        ASSERT_NE(at, std::string::npos) << from;
        script.replace(at, from.size(), to);
    }
    // The replacement for 4 is two commands: one touch off the pad, which enters nothing, and one
    // on the key. The one for 5 is a drag that ends on its key.
    for (const auto& [from, to] : touches) {
        const std::size_t at = script.find(from + "\n");
        ASSERT_NE(at, std::string::npos) << from;
        script.replace(at, from.size(), to);
    }
    const RunResult masked = runRunner({"-"}, script);
    ASSERT_EQ(masked.status, 0) << masked.err << masked.out;
    std::size_t maskedTaps = 0;
    for (const std::string& line : masked.lines()) {
        if (line.find(">  tap @MyPass/***") != std::string::npos) ++maskedTaps;
        EXPECT_EQ(line.find(">  tap @MyPass/4"), std::string::npos) << line;
    }
    // Of the six digits, 1, 2 and 3 are tapped under their new names and 6 as the scenario has it,
    // which makes four taps. The keys 4 and 5 are touched by points and are checked on their own
    // below.
    EXPECT_EQ(maskedTaps, 4u) << masked.out;
    EXPECT_NE(masked.out.find(">  tap-at ***\n"), std::string::npos) << masked.out;
    EXPECT_NE(masked.out.find(">  drag ***\n"), std::string::npos) << masked.out;
    // The points are also searched for in the whole output, so that they cannot appear in some
    // other line than the echo.
    EXPECT_EQ(masked.out.find("120 355"), std::string::npos) << masked.out;
    EXPECT_EQ(masked.out.find("360 355"), std::string::npos) << masked.out;
    EXPECT_NE(masked.out.find(">  tap-at -100 -100\n"), std::string::npos) << "a touch off the pad is shown";
    for (char digit : std::string("123456"))
        EXPECT_EQ(masked.out.find("@MyPass/\"" + std::string(1, digit) + "\""), std::string::npos) << digit;
    EXPECT_NE(masked.out.find(">  tap 99/\"보내기\""), std::string::npos) << "other taps are shown";
    // The transfer goes out only after the PIN is accepted, so this shows that the renamed taps
    // and the points really hit their keys.
    EXPECT_NE(masked.out.find("/v1.0/send/"), std::string::npos) << "the PIN went through";

    const RunResult shown = runRunner({"--show-secrets", "-"}, script);
    ASSERT_EQ(shown.status, 0) << shown.err;
    // With --show-secrets each command is echoed exactly as the script wrote it, the untouched tap
    // on 6 included.
    for (const char* tap : {"tap @MyPass/4000[2]", "tap @MyPass/4001[2]/\"2\"", "tap-at 120 355",
                            "drag 350 350 360 355", "tap @MyPass/\"6\""})
        EXPECT_NE(shown.out.find(std::string(">  ") + tap + "\n"), std::string::npos) << tap;

    // A PATH that names the key alone leaves nothing to show.
    const std::string scenarios = ULVET_SCENARIO_DIR;
    const RunResult personal =
        runRunner({"--replies", scenarios + "/settings.replies.json", scenarios + "/personal-details.txt"});
    ASSERT_EQ(personal.status, 0) << personal.err << personal.out;
    for (char digit : std::string("135790"))
        EXPECT_EQ(personal.out.find("tap \"" + std::string(1, digit) + "\""), std::string::npos) << digit;
    // Here the label is the whole PATH, so all of it turns into stars; in the default scenario the
    // part before the key, @MyPass/, could stay.
    EXPECT_NE(personal.out.find(">  tap ***"), std::string::npos) << personal.out;
}

TEST(RunnerSecrets, TheShareLinkThatAnSmsCarriesIsMaskedUnlessAsked) {
    const std::string scenarios = ULVET_SCENARIO_DIR;
    // The arguments common to all four runs; the loop puts --json and --show-secrets in front of a
    // copy, so one pass does not change the next.
    const std::vector<std::string> play = {"--replies", scenarios + "/contacts-and-phone-send.replies.json",
                                           scenarios + "/contacts-and-phone-send.txt"};
    const std::string link = "https://s.example/p/7f3a";
    for (const bool json : {false, true}) {
        SCOPED_TRACE(json ? "--json" : "for a person");
        std::vector<std::string> arguments = play;
        if (json) arguments.insert(arguments.begin(), "--json");
        const RunResult masked = runRunner(arguments);
        ASSERT_EQ(masked.status, 0) << masked.err << masked.out;
        // Only the end of the link is searched for, so a link that was merely shortened would fail
        // as well.
        EXPECT_EQ(masked.out.find("7f3a"), std::string::npos) << masked.out;
        EXPECT_NE(masked.out.find(json ? R"("method":"sendSMS","args":[)" : "sendSMS("), std::string::npos);
        // The closing bracket is part of the search: the masked link is the last argument, and
        // nothing of it may follow the stars.
        EXPECT_NE(masked.out.find(json ? R"(,"***"])" : ", \"***\")"), std::string::npos) << masked.out;
        EXPECT_NE(masked.out.find("님이 귀하에게"), std::string::npos) << "the notice is shown";

        arguments.insert(arguments.begin(), "--show-secrets");
        const RunResult shown = runRunner(arguments);
        ASSERT_EQ(shown.status, 0) << shown.err;
        EXPECT_NE(shown.out.find("\"" + link + "\""), std::string::npos) << shown.out;
    }
    using Args = std::vector<std::string>;
    EXPECT_EQ(ulvet::run::maskHostArguments("sendSMS", {"010", "s.example/p/1"}), (Args{"010", "***"}));
    // Blanks around the link leave it the link alone.
    EXPECT_EQ(ulvet::run::maskHostArguments("sendSMS", {"010", "s.example/p/1\n"}), (Args{"010", "***"}));
    EXPECT_EQ(ulvet::run::maskHostArguments("sendSMS", {"010", " s.example/p/1 "}), (Args{"010", "***"}));
    // A text with a blank between its words is a message to a person and is shown as it is.
    EXPECT_EQ(ulvet::run::maskHostArguments("sendSMS", {"010", "two words"}), (Args{"010", "two words"}));
    // A blank or empty text comes back unchanged; stars there would suggest a link where there is
    // none.
    EXPECT_EQ(ulvet::run::maskHostArguments("sendSMS", {"010", " \n"}), (Args{"010", " \n"}));
    EXPECT_EQ(ulvet::run::maskHostArguments("sendSMS", {"010", ""}), (Args{"010", ""}));
}

TEST(RunnerSecrets, SecretQueryValuesOfAddressesAreMasked) {
    struct Case {
        const char* url;
        const char* shown;
    };
    // Masking applies between the question mark and the #. The same words in the path or after the
    // # stay, names must match whole as in a form body, and a question mark with nothing behind it
    // is left alone.
    const Case cases[] = {
        {"https://shop.test/?branch_code=1&token=abc", "https://shop.test/?branch_code=1&token=***"},
        {"https://x.test/p?pin=1&otppw=2#token=frag", "https://x.test/p?pin=***&otppw=***#token=frag"},
        {"https://x.test/token=abc", "https://x.test/token=abc"},
        {"https://x.test/?tokens=1&xtoken=2", "https://x.test/?tokens=1&xtoken=2"},
        {"https://x.test/?", "https://x.test/?"},
    };
    for (const Case& c : cases) EXPECT_EQ(ulvet::run::maskUrlQuery(c.url), c.shown) << c.url;
}

TEST(RunnerSecrets, TokenArgumentsOfHostCommandsAreMasked) {
    using Args = std::vector<std::string>;
    EXPECT_EQ(ulvet::run::maskHostArguments("CallShopView", {"https://shop/?branch_code=1", "tok", "MXR"}),
              (Args{"https://shop/?branch_code=1", "***", "MXR"}));
    // Both rules apply to one call: the bare token in the second argument is replaced whole, and
    // the address in the first has its query masked.
    EXPECT_EQ(ulvet::run::maskHostArguments("CallShopView", {"https://shop/?token=tok", "tok", "MXR"}),
              (Args{"https://shop/?token=***", "***", "MXR"}));
    EXPECT_EQ(ulvet::run::maskHostArguments("CallURL2", {"https://partner", "tok"}),
              (Args{"https://partner", "***"}));
    EXPECT_EQ(ulvet::run::maskHostArguments("CallURL", {"https://download?userpw=x"}),
              (Args{"https://download?userpw=***"}));
    // The text of an SMS is not treated as an address, so what looks like a query in it stays.
    EXPECT_EQ(ulvet::run::maskHostArguments("sendSMS", {"010", "see ?token=abc"}),
              (Args{"010", "see ?token=abc"}));
}

TEST(RunnerSecrets, ShowSecretsPrintsBodiesAndAddressesInTheClear) {
    std::ostringstream masked, clear, person;
    const char* url = "https://x.test/i.png?token=t";
    // The first flag chooses JSON lines over lines for a person, the second shows the secrets.
    // Each log is a temporary that writes into the stream it is given, so the text can be read
    // from the stream afterwards.
    ulvet::run::EventLog(masked, true, false).request(0, "POST", url, "999", "social_id=a&userpw=b");
    ulvet::run::EventLog(clear, true, true).request(0, "POST", url, "999", "social_id=a&userpw=b");
    ulvet::run::EventLog(person, false, false).request(0, "GET", url, "res/coin/X.png", "");
    ulvet::run::EventLog(person, false, false)
        .host(0, "CallShopView", {"https://s.test/?token=t", "t", "MXR"});
    EXPECT_NE(masked.str().find("\"body\":\"social_id=a&userpw=***\""), std::string::npos) << masked.str();
    EXPECT_NE(masked.str().find("\"url\":\"https://x.test/i.png?token=***\""), std::string::npos)
        << masked.str();
    EXPECT_NE(clear.str().find("\"body\":\"social_id=a&userpw=b\""), std::string::npos) << clear.str();
    EXPECT_NE(clear.str().find(url), std::string::npos) << clear.str();
    // The stream for a person holds a request and a host call, both with the token in their
    // address, so this one search covers both paths.
    EXPECT_EQ(person.str().find("token=t"), std::string::npos) << person.str();
    EXPECT_NE(person.str().find("?token=***"), std::string::npos) << person.str();
}

}  // namespace
}  // namespace runner_test
