// End-to-end tests of ulvet-run's runs: the default scenario, scripts typed or read from a file, the
// replies file, the folders it reads and writes, a stop signal, and its options.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/Json.h"
#include "support/ScratchFolder.h"
#include "tools/RunnerProcess.h"
#include "ulvet-run/DefaultScenario.h"
#include "ulvet-run/EventLog.h"

namespace runner_test {
namespace {

TEST(Runner, DefaultScenarioSignsInToTheHomeScreenAndPrintsWhatHappened) {
    // Without arguments the runner plays its built-in script and prints lines for a person.
    const RunResult result = runRunner({});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find("scene  HelloWorld2"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("/v1.0/getVersion/  tag \"1\"  device=android"), std::string::npos);
    EXPECT_NE(result.out.find("/v1.0/getCurrency/  tag \"11\"  symbol=all"), std::string::npos);
    // The coin that the package lacks is downloaded.
    EXPECT_NE(result.out.find("tag \"res/coin/ULV.png\""), std::string::npos);
    // The sign-in, with the password and the token masked, and the home screen with its tree.
    EXPECT_NE(result.out.find("/v1.0/socialLogin/  tag \"999\"  social_id=member1&userpw=***&"),
              std::string::npos);
    // The whole output is searched, so the password may appear neither in the echo of the typing
    // nor in a dump nor in a request.
    EXPECT_EQ(result.out.find("secret1"), std::string::npos);
    EXPECT_NE(result.out.find("/v1.0/setLanguage/  tag \"1117\"  token=***&code=ko"), std::string::npos);
    EXPECT_NE(result.out.find("/v1.0/getMyInfo/  tag \"1111\"  token=***"), std::string::npos);
    EXPECT_NE(result.out.find("scene  Main"), std::string::npos);
    // The line break in front tells the root of the dumped tree, which starts its line, from the
    // scene event, where Main follows other text.
    EXPECT_NE(result.out.find("\nMain "), std::string::npos) << "the tree of the home screen";
    // Three wallets and their total in won.
    EXPECT_NE(result.out.find("/v1.0/getBalance/  tag \"0\"  token=***&symbol=all"), std::string::npos);
    EXPECT_NE(result.out.find("text=\"925,100\""), std::string::npos);
    for (const char* balance : {"text=\"1,500\"", "text=\"0.25\"", "text=\"10.5\""})
        EXPECT_NE(result.out.find(balance), std::string::npos) << balance;
    // One transfer to a member ID, the PIN masked, and its receipt.
    EXPECT_NE(result.out.find("/v1.0/checkPin/  tag \"0\"  token=***&pin=***"), std::string::npos);
    EXPECT_NE(
        result.out.find("/v1.0/send/  tag \"1\"  token=***&symbol=MXR&receiver_address=member2&pin=***"),
        std::string::npos);
    // The doubled backslash stands for a backslash and an n in the output: the dump escapes the
    // label's line break so that a node stays on one line.
    EXPECT_NE(result.out.find("text=\"member1 님으로 부터\\nmember2 님에게\""), std::string::npos)
        << result.out;
    EXPECT_NE(result.out.find("text=\"13.5 MXR\""), std::string::npos) << "12.5 and the fixed fee of 1";
}

TEST(Runner, DefaultScenarioWithJsonGivesOneEventObjectPerLineInTimeOrder) {
    testkit::ScratchFolder data;
    const RunResult result = runRunner({"--json", "--data", data.path()});
    ASSERT_EQ(result.status, 0) << result.err;
    const auto events = jsonEvents(result);
    ASSERT_FALSE(events.empty());

    double last = 0;
    for (const auto& event : events) {
        // The time must be there and be a number before it is read, so a malformed event stops the
        // test instead of reaching GetDouble.
        ASSERT_TRUE(event.HasMember("t") && event["t"].IsNumber());
        // Equal times are allowed, as several events can happen in the same frame; only going back
        // is wrong.
        EXPECT_GE(event["t"].GetDouble(), last);
        last = event["t"].GetDouble();
    }
    std::vector<std::string> sceneNames;
    for (const auto* scene : eventsNamed(events, "scene"))
        sceneNames.push_back(engine::json::text(*scene, "name"));
    EXPECT_EQ(sceneNames, (std::vector<std::string>{"HelloWorld2", "Main", "SendS", "SendS1"}));

    std::vector<std::string> requested;
    for (const auto* request : eventsNamed(events, "request")) {
        const std::string url = engine::json::text(*request, "url");
        requested.push_back(url.substr(url.find("/", url.find("//") + 2)) + " " +
                            engine::json::text(*request, "tag") + " " + engine::json::text(*request, "body"));
    }
    // The home screen's own requests come after the sign-in chain.
    ASSERT_GE(requested.size(), 6u);
    // The length is checked first because resize would fill a shorter list with empty texts. What
    // the home screen and the transfer request afterwards is cut off.
    requested.resize(6);
    // The entry for the icon ends in a blank because that request has no body. Its tag names the
    // file to be stored, which here differs from the name in its address.
    EXPECT_EQ(requested,
              (std::vector<std::string>{
                  "/v1.0/getVersion/ 1 device=android", "/v1.0/getCurrency/ 11 symbol=all",
                  "/files/res/coin/ETH.png res/coin/ULV.png ",
                  "/v1.0/socialLogin/ 999 social_id=member1&userpw=***&social_name=&uuid=desktop-device-"
                  "0001&os=Android&fcm_tokenid=desktop-push-0001",
                  "/v1.0/setLanguage/ 1117 token=***&code=ko", "/v1.0/getMyInfo/ 1111 token=***"}));
    for (const auto* reply : eventsNamed(events, "reply")) {
        EXPECT_TRUE(engine::json::isTrue(*reply, "ok"));
        EXPECT_EQ(engine::json::integer(*reply, "status"), 200);
        EXPECT_GT(engine::json::integer(*reply, "bytes"), 0);
    }
    const auto trees = eventsNamed(events, "tree");
    ASSERT_EQ(trees.size(), 2u) << "the home screen, then the receipt";
    const engine::json::Value& tree = engine::json::object(*trees[0], "tree");
    EXPECT_EQ(engine::json::text(tree, "type"), "Main");
    EXPECT_TRUE(engine::json::array(tree, "children").Size() > 0);
    EXPECT_EQ(engine::json::integer(engine::json::object(*trees[1], "tree"), "tag"), 9999);
    // The writable folder given with --data keeps what the app stored: the downloaded icon, the ID
    // and, encrypted, the password.
    EXPECT_TRUE(std::filesystem::exists(data / "res/coin/ULV.png"));
    // The bytes are read unchanged, blanks included. A file that cannot be opened gives an empty
    // text, so the check that the credentials are not empty also fails when the file is missing.
    const auto fileText = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    EXPECT_NE(fileText(data / "UserDefault.json").find("\"member1\""), std::string::npos);
    const std::string credentials = fileText(data / "secure/credentials.bin");
    EXPECT_FALSE(credentials.empty());
    // This search would pass on an empty text, which is why the check before it is needed.
    EXPECT_EQ(credentials.find("secret1"), std::string::npos);
    // An exit event tells that the app ended itself. Here the run ends because its script does, so
    // there must be none.
    EXPECT_TRUE(eventsNamed(events, "exit").empty());
}

TEST(Runner, TypedScriptDrivesThePermissionPageAndTheBackKey) {
    testkit::ScratchFolder files;
    // The host starts without the first permission; the allow button asks it, then it grants.
    writeFile(files / "host.json", R"({"GetOK": ""})");
    // The waits leave the app time to react: the first lets the version reply arrive and the
    // permission page open, the second lets the new answer of the host take effect before the back
    // key is pressed.
    const std::string script =
        "wait 1            # version accepted, permission page\n"
        "dump 123\n"
        "tap \"허용하기\"\n"
        "host GetOK yes\n"
        "wait 0.5\n"
        "back\n"
        "frames 1\n"
        "back\n"
        "wait 5            # never runs: the app has ended\n";
    const RunResult result = runRunner({"--json", "--host", files / "host.json", "-"}, script);
    ASSERT_EQ(result.status, 0) << result.err;
    const auto events = jsonEvents(result);

    const auto trees = eventsNamed(events, "tree");
    ASSERT_EQ(trees.size(), 1u);
    const engine::json::Value& page = engine::json::object(*trees[0], "tree");
    EXPECT_EQ(engine::json::integer(page, "tag"), 123);
    EXPECT_EQ(engine::json::integer(page, "z"), 999);

    const auto host = eventsNamed(events, "host");
    // The allow button asks the host once, and granting the permission afterwards makes no further
    // call.
    ASSERT_EQ(host.size(), 1u);
    EXPECT_EQ(engine::json::text(*host[0], "method"), "CallCheck");

    const auto requests = eventsNamed(events, "request");
    ASSERT_GE(requests.size(), 2u);
    EXPECT_NE(engine::json::text(*requests[1], "url").find("getCurrency"), std::string::npos);

    ASSERT_FALSE(events.empty());
    EXPECT_EQ(eventName(events.back()), "exit");
    // The script waits one and a half seconds before the back keys. Had the last wait run as well,
    // the final event would come after more than six seconds.
    EXPECT_LT(events.back()["t"].GetDouble(), 3.0);
}

TEST(Runner, RepliesFileAnswersTheAppAndMessagesAreEvents) {
    testkit::ScratchFolder files;
    // The app accepts 1.02.7, as other tests here show, so 1.02.8 is a version it does not match.
    writeFile(files / "replies.json",
              R"({"getVersion": [{"success": true, "payload": {"version": "1.02.8"}}]})");
    const RunResult result = runRunner({"--json", "--replies", files / "replies.json", "-"}, "wait 0.5\n");
    ASSERT_EQ(result.status, 0) << result.err;
    const auto events = jsonEvents(result);
    const auto messages = eventsNamed(events, "message");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(engine::json::text(*messages[0], "title"), "Failed");
    EXPECT_EQ(engine::json::text(*messages[0], "text"), "No Match Version");
    const auto host = eventsNamed(events, "host");
    ASSERT_EQ(host.size(), 1u);
    EXPECT_EQ(engine::json::text(*host[0], "method"), "CallURL");
    // The version check is the only request: after the mismatch the start does not go on.
    EXPECT_TRUE(eventsNamed(events, "request").size() == 1u) << "the splash stays: no catalogue request";
}

TEST(Runner, AListOfRepliesIsUsedInTurnAndItsLastRepeats) {
    testkit::ScratchFolder files;
    writeFile(files / "replies.json", R"({"getVersion": [{"success": true, "payload": {"version": "1.02.7"}},
                                                         {"success": true, "payload": {"version": "0.9"}}]})");
    // The app checks the version three times, once at its start and once for each open. The first
    // check gets 1.02.7 and passes; the second gets 0.9, and so does the third, because the last
    // reply repeats.
    const RunResult result = runRunner({"--json", "--replies", files / "replies.json", "-"},
                                       "wait 0.1\nopen HelloWorld2\nwait 0.1\nopen HelloWorld2\nwait 0.1\n");
    ASSERT_EQ(result.status, 0) << result.err;
    const auto events = jsonEvents(result);
    EXPECT_EQ(eventsNamed(events, "scene").size(), 3u);
    EXPECT_EQ(eventsNamed(events, "message").size(), 2u)
        << "the second and third screen meet the old version";
}

TEST(Runner, OpenReplacesTheRunningScreenWithANewOne) {
    const RunResult result = runRunner({"--json", "-"}, "wait 0.1\nopen HelloWorld2\n");
    ASSERT_EQ(result.status, 0) << result.err;
    const auto events = jsonEvents(result);
    EXPECT_EQ(eventsNamed(events, "scene").size(), 2u);
    // The new first screen checks the version again.
    std::size_t versionChecks = 0;
    // A comparison counts as 1 when it holds, so the sum is the number of version checks.
    for (const auto* request : eventsNamed(events, "request"))
        versionChecks += engine::json::text(*request, "url").ends_with("/getVersion/");
    EXPECT_EQ(versionChecks, 2u);
}

TEST(Runner, ScriptErrorsStopTheRunWithStatusTwo) {
    struct Case {
        const char* script;
        int line;
    };
    const Case cases[] = {
        {"wait 0.1\ntap 99/@EditBox\n", 2},  // a PATH that finds nothing
        {"tap 99/@MenuItem[\n", 1},          // a PATH that cannot be read
        {"# fine\n\njump 3\n", 3},           // no such command
        {"wait soon\n", 1},                  // not a number
        {"frames -2\n", 1},
        {"open NoSuchScreen\n", 1},
        {"host NoSuchMethod 1\n", 1},
        {"type 99 text into a layer\n", 1},  // not an edit box
        {"dump 4242\n", 1},
    };
    for (const Case& c : cases) {
        const RunResult result = runRunner({"--json", "-"}, c.script);
        EXPECT_EQ(result.status, 2) << c.script;
        const auto events = jsonEvents(result);
        ASSERT_FALSE(events.empty()) << c.script;
        const engine::json::Value& last = events.back();
        // The error must be the last event, which shows that nothing of the script or the app runs
        // after it.
        EXPECT_EQ(eventName(last), "error") << c.script;
        EXPECT_EQ(engine::json::integer(last, "line"), c.line) << c.script;
        EXPECT_FALSE(engine::json::text(last, "text").empty());
    }
}

TEST(Runner, AScriptFileThatCannotBeReadStopsTheRunBeforeTheAppStarts) {
    const RunResult result = runRunner({"--json", "/nonexistent/script.txt"});
    EXPECT_EQ(result.status, 2);
    // Unlike an error in a script that is already running, this one is no event, even with --json;
    // it is told on standard error alone.
    EXPECT_EQ(result.out, "") << "no event: the app never ran";
    EXPECT_NE(result.err.find("cannot read the script"), std::string::npos) << result.err;
}

TEST(Runner, AScriptFromAnotherEditorReadsLikeAPlainOne) {
    testkit::ScratchFolder files;
    // The file starts with the UTF-8 byte order mark and ends its lines with a carriage return and
    // a line feed. If the mark were kept, the first command would not be recognised, and a return
    // left at a line's end would become part of the last argument.
    writeFile(files / "script.txt", "\xEF\xBB\xBFwait 0.1\r\n# a comment\r\ndump 99\r\n");
    const RunResult result = runRunner({"--json", files / "script.txt"});
    ASSERT_EQ(result.status, 0) << result.out;
    EXPECT_EQ(eventsNamed(jsonEvents(result), "tree").size(), 1u);
}

TEST(Runner, APersonsEventStaysOnOneLineAndTypedTextThatMissesIsNotEchoed) {
    testkit::ScratchFolder files;
    writeFile(files / "replies.json",
              R"({"getVersion": {"success": false, "error": {"code": 1, "message": "first\nsecond"}}})");
    // The type command fails on purpose: the first screen has no such box. There is then no box
    // whose marking could tell whether the text is secret, so the echo has to mask it.
    const RunResult result =
        runRunner({"--replies", files / "replies.json", "-"}, "wait 0.1\ntype 99/@EditBox my-secret-pw\n");
    EXPECT_EQ(result.status, 2);
    // The server's message holds a real line break, which is printed as a backslash and an n.
    EXPECT_NE(result.out.find("] first\\nsecond\n"), std::string::npos) << result.out;
    EXPECT_EQ(result.out.find("my-secret-pw"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find(">  type 99/@EditBox ***"), std::string::npos) << result.out;
}

// Whatever bytes the server sends, --json gives one valid JSON object per line, and the human form
// shows control characters escaped: no escape sequence reaches the terminal.
TEST(Runner, ServerTextCannotBreakTheJsonLinesOrReachTheTerminalRaw) {
    testkit::ScratchFolder files;
    // The message mixes an escape character and a bell, written as JSON escapes, with two raw
    // pieces: the byte FF, which is never valid in UTF-8, and the bytes C2 9B, the valid encoding
    // of the control character U+009B.
    writeFile(files / "replies.json",
              "{\"getVersion\": {\"success\": false, \"error\": {\"code\": 1, "
              "\"message\": \"\\u001b[2Jred\\u0007 \xff\xc2\x9b end\"}}}");
    const std::vector<std::string> run = {"--replies", files / "replies.json", "-"};
    const RunResult json = runRunner({"--json", "--replies", files / "replies.json", "-"}, "wait 0.1\n");
    const RunResult human = runRunner(run, "wait 0.1\n");
    ASSERT_EQ(json.status, 0) << json.err;
    ASSERT_EQ(human.status, 0) << human.err;
    for (const RunResult* result : {&json, &human}) {
        // validUtf8 replaces what is not valid, so output that it returns unchanged was valid
        // already.
        EXPECT_EQ(ulvet::run::validUtf8(result->out), result->out);
        // The cast is needed because char may be signed: the bytes of Korean text would then be
        // negative and count as below 0x20.
        for (char c : result->out) EXPECT_TRUE(c == '\n' || static_cast<unsigned char>(c) >= 0x20) << int(c);
        // The two bytes of U+009B both pass the check above, so this control character has to be
        // looked for by itself.
        EXPECT_EQ(result->out.find("\xc2\x9b"), std::string::npos);
    }
    const auto events = jsonEvents(json);
    const auto messages = eventsNamed(events, "message");
    ASSERT_EQ(messages.size(), 1u);
    // Parsing undoes the JSON escapes, so the control characters come back as they were sent. Only
    // the byte FF is lost; it has become U+FFFD, the replacement character.
    EXPECT_EQ(engine::json::text(*messages[0], "text"), "\x1b[2Jred\a \xEF\xBF\xBD\xc2\x9b end");
    EXPECT_NE(human.out.find("\\u001B[2Jred\\u0007 \xEF\xBF\xBD\\u009B end"), std::string::npos) << human.out;
}

// The engine writes through absolute paths only; folders given relative to the working folder
// still get the package read and the downloaded icon written.
TEST(Runner, RelativeDataAndAssetsFoldersWork) {
    testkit::ScratchFolder work;
    // The package is linked into the working folder so that a plain relative name reaches it.
    std::filesystem::create_directory_symlink(ULVET_PACKAGE_DIR, work / "package");
    // The empty second argument gives no script on standard input, and the default one runs. The
    // third is the folder the runner starts in, against which both relative names are resolved.
    const RunResult result = runRunner({"--json", "--assets", "package", "--data", "data"}, {}, work.path());
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_TRUE(std::filesystem::exists(work / "data/res/coin/ULV.png"));
    const auto events = jsonEvents(result);
    // Reads and writes that went wrong would show in the log, even if the icon had been stored.
    for (const auto* log : eventsNamed(events, "log")) {
        const std::string text = engine::json::text(*log, "text");
        EXPECT_EQ(text.find("refused"), std::string::npos) << text;
        EXPECT_EQ(text.find("cannot read"), std::string::npos) << text;
    }
}

// The runner's own temporary writable folders below `folder`.
int runFoldersIn(const std::string& folder) {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        count += entry.path().filename().string().starts_with("ulvet-run-");
    return count;
}

TEST(Runner, WithoutDataTheWritableFolderIsTemporaryAndRemovedAtTheEnd) {
    testkit::ScratchFolder temporary;
    const char* previous = getenv("TMPDIR");
    // The value is copied because setenv may invalidate the pointer that getenv returned.
    // Afterwards that pointer is only compared with null, to tell a variable that was not set from
    // an empty one.
    const std::string restore = previous ? previous : "";
    setenv("TMPDIR", temporary.path().c_str(), 1);  // the child's temporary folder
    const RunResult result = runRunner({"--json"});
    // The variable is put back before the first ASSERT, which could leave the test early. Later
    // tests would otherwise inherit a temporary folder that is gone by then.
    previous ? setenv("TMPDIR", restore.c_str(), 1) : unsetenv("TMPDIR");
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_FALSE(eventsNamed(jsonEvents(result), "reply").empty()) << "the icon went into the folder";
    EXPECT_EQ(runFoldersIn(temporary.path()), 0);
}

// Ctrl-C or kill ends a run like the end of its script: the temporary writable folder goes too.
TEST(Runner, AStopSignalEndsTheRunAndRemovesTheTemporaryFolder) {
    testkit::ScratchFolder temporary;
    const std::string script = temporary / "long.txt";
    writeFile(script, "wait 86400\n");
    // The test forks by itself because it needs the process number while the run is still going.
    // The child changes only its own environment, so nothing has to be put back here.
    const pid_t child = fork();
    if (child == 0) {
        setenv("TMPDIR", temporary.path().c_str(), 1);
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
        execl(ULVET_RUN_BINARY, ULVET_RUN_BINARY, script.c_str(), static_cast<char*>(nullptr));
        // Reached only when execl fails. _exit ends the child at once, without running the exit
        // handlers and flushing the buffers it copied from the test program.
        _exit(127);
    }
    // When fork fails it returns -1, and kill with -1 would signal every process this user may
    // signal, so the test must stop first.
    ASSERT_GT(child, 0);
    auto runFolders = [&] { return runFoldersIn(temporary.path()); };
    // Real time for the child to start, not app time: bounded, and the run itself never waits.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The folder's appearance is the sign that the run is under way. A signal sent earlier could
    // end the child before it has anything to remove.
    while (runFolders() == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // This is an EXPECT so that the test goes on when it fails: the child still has to be stopped
    // and waited for.
    EXPECT_EQ(runFolders(), 1) << "the run made its temporary folder";
    kill(child, SIGTERM);

    int status = 0;
    pid_t ended = 0;
    // With WNOHANG, waitpid returns 0 while the child still runs, its number once it has ended and
    // -1 on an error. The loop ends on the last two, or at the deadline it shares with the loop
    // above.
    while ((ended = waitpid(child, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (ended == 0) {
        // A child that ignores SIGTERM is killed and waited for before the test fails, so that
        // neither a running process nor a zombie is left behind.
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        FAIL() << "the run did not stop on SIGTERM";
    }
    // The child must end by its own exit. Killed outright by the signal, it would have had no
    // chance to remove its folder.
    ASSERT_TRUE(WIFEXITED(status));
    // 128 plus the signal's number is what a shell reports for a process ended by a signal; for
    // SIGTERM, 15, that makes 143.
    EXPECT_EQ(WEXITSTATUS(status), 128 + SIGTERM);
    EXPECT_EQ(runFolders(), 0);
}

TEST(Runner, UsageErrorsGiveStatusTwoAndTheUsage) {
    // The rows are a size that is not two numbers, an unknown option, an option without its value,
    // two options that exclude each other, and a second script. The first row spells out its type
    // so that the others can be read as the same.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--screen", "wide"},
          {"--nope"},
          {"--api-base"},
          {"--api-base", "http://127.0.0.1:9/v1.0/", "--replies", "x.json"},
          {"a.txt", "b.txt"}}) {
        const RunResult result = runRunner(arguments);
        EXPECT_EQ(result.status, 2);
        EXPECT_NE(result.err.find("usage: ulvet-run"), std::string::npos);
    }
}

TEST(Runner, ScreenSizeSetsTheVisibleDesignHeight) {
    const RunResult result = runRunner({"--json", "--screen", "1080x2400", "-"}, "dump\n");
    ASSERT_EQ(result.status, 0) << result.err;
    const auto events = jsonEvents(result);
    const auto trees = eventsNamed(events, "tree");
    ASSERT_EQ(trees.size(), 1u);
    const engine::json::Value& size = engine::json::array(engine::json::object(*trees[0], "tree"), "size");
    ASSERT_EQ(size.Size(), 2u);
    // The design is 720 wide on any of these screens: 1080 pixels make a scale of 1.5, and 2400
    // divided by 1.5 gives the height of 1600.
    EXPECT_EQ(size[0].GetDouble(), 720);
    EXPECT_EQ(size[1].GetDouble(), 1600);
}

TEST(Runner, NowWantsARealLocalTime) {
    // Refused are a day that February does not have, a date without a time, another order of the
    // parts, and a Z at the end, which would make it UTC and not local time.
    for (const char* now :
         {"2026-02-30T10:00:00", "2026-03-31", "31.03.2026 10:00", "2026-03-31T10:00:00Z"}) {
        SCOPED_TRACE(now);
        const RunResult result = runRunner({"--now", now});
        EXPECT_EQ(result.status, 2);
        EXPECT_NE(result.err.find("--now"), std::string::npos);
    }
    // The app's clock starts at the given time and moves on with app time: three seconds before a
    // new year, the attendance request a few seconds later asks for January.
    testkit::ScratchFolder files;
    // The folder is filled before the run and given as --data, so the app finds the phone number
    // as if it had stored it in an earlier run.
    writeFile(files / "UserDefault.json", R"({"MYPHONENUM": "821055554444"})");
    writeFile(files / "replies.json",
              R"({"socialLogin": {"success": true, "payload": {"token": "t", "next_step": "5"}},
                  "setLanguage": {"success": true}, "getMyInfo": {"success": true, "payload": {}},
                  "getOTP": {"success": true, "payload": {}}, "getAttendanceList": {"success": true}})");
    // The wait of three seconds takes the clock from 23:59:57 to midnight, so the sign-in that the
    // tap starts falls into 2027.
    const RunResult result = runRunner({"--json", "--data", files.path(), "--replies", files / "replies.json",
                                        "--now", "2026-12-31T23:59:57", "-"},
                                       "wait 3\nopen HelloWorld\ntap 99/99\nwait 1\n");
    ASSERT_EQ(result.status, 0) << result.err;
    const auto events = jsonEvents(result);
    std::vector<std::string> attendance;
    for (const auto* request : eventsNamed(events, "request")) {
        const std::string url = engine::json::text(*request, "url");
        if (url.find("getAttendanceList") != std::string::npos)
            attendance.push_back(engine::json::text(*request, "body"));
    }
    // Year and month both have to change. A clock that stood still at the given time would ask for
    // December 2026.
    EXPECT_EQ(attendance, std::vector<std::string>{"token=***&year=2027&month=1"});
}

}  // namespace
}  // namespace runner_test
