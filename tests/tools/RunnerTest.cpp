// End-to-end tests of ulvet-run: the built program is started as a person would start it, with
// its options, a script and standard input, and its output and exit status are checked.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/HttpClient.h"
#include "engine/HttpRequest.h"
#include "engine/HttpResponse.h"
#include "engine/Json.h"
#include "support/ScratchFolder.h"
#include "ulvet-run/DefaultScenario.h"
#include "ulvet-run/EventLog.h"
#include "ulvet-run/ReplyServer.h"

namespace {

struct RunResult {
    int status = -1;
    std::string out;
    std::string err;

    std::vector<std::string> lines() const {
        std::vector<std::string> all;
        std::istringstream in(out);
        for (std::string line; std::getline(in, line);) all.push_back(line);
        return all;
    }
};

std::string readAll(int fd) {
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    return text;
}

// Runs the runner with `arguments`, `input` as its standard input, in `workingFolder` when one is
// given; no shell is involved.
RunResult runRunner(const std::vector<std::string>& arguments, const std::string& input = {},
                    const std::string& workingFolder = {}) {
    testkit::ScratchFolder scratch;
    const std::string inputFile = scratch / "stdin.txt";
    const std::string errFile = scratch / "stderr.txt";
    std::ofstream(inputFile) << input;

    int outPipe[2];
    if (pipe(outPipe) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        const int in = open(inputFile.c_str(), O_RDONLY);
        const int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(in, STDIN_FILENO);
        dup2(outPipe[1], STDOUT_FILENO);
        dup2(err, STDERR_FILENO);
        close(outPipe[0]);
        if (!workingFolder.empty() && chdir(workingFolder.c_str()) != 0) _exit(126);
        std::vector<std::string> argv{ULVET_RUN_BINARY};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        std::vector<char*> pointers;
        for (std::string& argument : argv) pointers.push_back(argument.data());
        pointers.push_back(nullptr);
        execv(pointers[0], pointers.data());
        _exit(127);
    }
    close(outPipe[1]);
    RunResult result;
    result.out = readAll(outPipe[0]);
    close(outPipe[0]);
    int status = 0;
    waitpid(child, &status, 0);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream err(errFile);
    std::ostringstream errText;
    errText << err.rdbuf();
    result.err = errText.str();
    return result;
}

// The --json lines as parsed documents; a line that is no JSON object fails the test.
std::vector<engine::json::Document> jsonEvents(const RunResult& result) {
    std::vector<engine::json::Document> events;
    for (const std::string& line : result.lines()) {
        engine::json::ParseResult parsed = engine::json::parse(line);
        EXPECT_TRUE(parsed.ok() && parsed.root().IsObject()) << line;
        if (!parsed.ok()) continue;
        engine::json::Document document;
        document.CopyFrom(parsed.root(), document.GetAllocator());
        events.push_back(std::move(document));
    }
    return events;
}

std::string eventName(const engine::json::Value& event) {
    return engine::json::text(event, "event");
}

std::vector<const engine::json::Value*> eventsNamed(const std::vector<engine::json::Document>& events,
                                                    std::string_view name) {
    std::vector<const engine::json::Value*> found;
    for (const auto& event : events) {
        if (eventName(event) == name) found.push_back(&event);
    }
    return found;
}

void writeFile(const std::string& path, const std::string& text) {
    std::ofstream(path) << text;
}

TEST(Runner, DefaultScenarioSignsInToTheHomeScreenAndPrintsWhatHappened) {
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
    EXPECT_EQ(result.out.find("secret1"), std::string::npos);
    EXPECT_NE(result.out.find("/v1.0/setLanguage/  tag \"1117\"  token=***&code=ko"), std::string::npos);
    EXPECT_NE(result.out.find("/v1.0/getMyInfo/  tag \"1111\"  token=***"), std::string::npos);
    EXPECT_NE(result.out.find("scene  Main"), std::string::npos);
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
        ASSERT_TRUE(event.HasMember("t") && event["t"].IsNumber());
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
    requested.resize(6);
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
    const auto fileText = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    EXPECT_NE(fileText(data / "UserDefault.json").find("\"member1\""), std::string::npos);
    const std::string credentials = fileText(data / "secure/credentials.bin");
    EXPECT_FALSE(credentials.empty());
    EXPECT_EQ(credentials.find("secret1"), std::string::npos);
    EXPECT_TRUE(eventsNamed(events, "exit").empty());
}

TEST(Runner, TypedScriptDrivesThePermissionPageAndTheBackKey) {
    testkit::ScratchFolder files;
    // The host starts without the first permission; the allow button asks it, then it grants.
    writeFile(files / "host.json", R"({"GetOK": ""})");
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
    ASSERT_EQ(host.size(), 1u);
    EXPECT_EQ(engine::json::text(*host[0], "method"), "CallCheck");

    const auto requests = eventsNamed(events, "request");
    ASSERT_GE(requests.size(), 2u);
    EXPECT_NE(engine::json::text(*requests[1], "url").find("getCurrency"), std::string::npos);

    ASSERT_FALSE(events.empty());
    EXPECT_EQ(eventName(events.back()), "exit");
    EXPECT_LT(events.back()["t"].GetDouble(), 3.0);
}

TEST(Runner, RepliesFileAnswersTheAppAndMessagesAreEvents) {
    testkit::ScratchFolder files;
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
    EXPECT_TRUE(eventsNamed(events, "request").size() == 1u) << "the splash stays: no catalogue request";
}

TEST(Runner, AListOfRepliesIsUsedInTurnAndItsLastRepeats) {
    testkit::ScratchFolder files;
    writeFile(files / "replies.json", R"({"getVersion": [{"success": true, "payload": {"version": "1.02.7"}},
                                                         {"success": true, "payload": {"version": "0.9"}}]})");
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
        EXPECT_EQ(eventName(last), "error") << c.script;
        EXPECT_EQ(engine::json::integer(last, "line"), c.line) << c.script;
        EXPECT_FALSE(engine::json::text(last, "text").empty());
    }
}

TEST(Runner, AScriptFileThatCannotBeReadStopsTheRunBeforeTheAppStarts) {
    const RunResult result = runRunner({"--json", "/nonexistent/script.txt"});
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "") << "no event: the app never ran";
    EXPECT_NE(result.err.find("cannot read the script"), std::string::npos) << result.err;
}

TEST(Runner, AScriptFromAnotherEditorReadsLikeAPlainOne) {
    testkit::ScratchFolder files;
    writeFile(files / "script.txt", "\xEF\xBB\xBFwait 0.1\r\n# a comment\r\ndump 99\r\n");
    const RunResult result = runRunner({"--json", files / "script.txt"});
    ASSERT_EQ(result.status, 0) << result.out;
    EXPECT_EQ(eventsNamed(jsonEvents(result), "tree").size(), 1u);
}

TEST(Runner, APersonsEventStaysOnOneLineAndTypedTextThatMissesIsNotEchoed) {
    testkit::ScratchFolder files;
    writeFile(files / "replies.json",
              R"({"getVersion": {"success": false, "error": {"code": 1, "message": "first\nsecond"}}})");
    const RunResult result =
        runRunner({"--replies", files / "replies.json", "-"}, "wait 0.1\ntype 99/@EditBox my-secret-pw\n");
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.out.find("] first\\nsecond\n"), std::string::npos) << result.out;
    EXPECT_EQ(result.out.find("my-secret-pw"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find(">  type 99/@EditBox ***"), std::string::npos) << result.out;
}

// Whatever bytes the server sends, --json gives one valid JSON object per line, and the human form
// shows control characters escaped: no escape sequence reaches the terminal.
TEST(Runner, ServerTextCannotBreakTheJsonLinesOrReachTheTerminalRaw) {
    testkit::ScratchFolder files;
    writeFile(files / "replies.json",
              "{\"getVersion\": {\"success\": false, \"error\": {\"code\": 1, "
              "\"message\": \"\\u001b[2Jred\\u0007 \xff\xc2\x9b end\"}}}");
    const std::vector<std::string> run = {"--replies", files / "replies.json", "-"};
    const RunResult json = runRunner({"--json", "--replies", files / "replies.json", "-"}, "wait 0.1\n");
    const RunResult human = runRunner(run, "wait 0.1\n");
    ASSERT_EQ(json.status, 0) << json.err;
    ASSERT_EQ(human.status, 0) << human.err;
    for (const RunResult* result : {&json, &human}) {
        EXPECT_EQ(ulvet::run::validUtf8(result->out), result->out);
        for (char c : result->out) EXPECT_TRUE(c == '\n' || static_cast<unsigned char>(c) >= 0x20) << int(c);
        EXPECT_EQ(result->out.find("\xc2\x9b"), std::string::npos);
    }
    const auto events = jsonEvents(json);
    const auto messages = eventsNamed(events, "message");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(engine::json::text(*messages[0], "text"), "\x1b[2Jred\a \xEF\xBF\xBD\xc2\x9b end");
    EXPECT_NE(human.out.find("\\u001B[2Jred\\u0007 \xEF\xBF\xBD\\u009B end"), std::string::npos) << human.out;
}

// The engine writes through absolute paths only; folders given relative to the working folder
// still get the package read and the downloaded icon written.
TEST(Runner, RelativeDataAndAssetsFoldersWork) {
    testkit::ScratchFolder work;
    std::filesystem::create_directory_symlink(ULVET_PACKAGE_DIR, work / "package");
    const RunResult result = runRunner({"--json", "--assets", "package", "--data", "data"}, {}, work.path());
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_TRUE(std::filesystem::exists(work / "data/res/coin/ULV.png"));
    const auto events = jsonEvents(result);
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
    const std::string restore = previous ? previous : "";
    setenv("TMPDIR", temporary.path().c_str(), 1);  // the child's temporary folder
    const RunResult result = runRunner({"--json"});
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
    const pid_t child = fork();
    if (child == 0) {
        setenv("TMPDIR", temporary.path().c_str(), 1);
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
        execl(ULVET_RUN_BINARY, ULVET_RUN_BINARY, script.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    ASSERT_GT(child, 0);
    auto runFolders = [&] { return runFoldersIn(temporary.path()); };
    // Real time for the child to start, not app time: bounded, and the run itself never waits.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (runFolders() == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(runFolders(), 1) << "the run made its temporary folder";
    kill(child, SIGTERM);

    int status = 0;
    pid_t ended = 0;
    while ((ended = waitpid(child, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (ended == 0) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        FAIL() << "the run did not stop on SIGTERM";
    }
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 128 + SIGTERM);
    EXPECT_EQ(runFolders(), 0);
}

TEST(Runner, UsageErrorsGiveStatusTwoAndTheUsage) {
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
    EXPECT_EQ(size[0].GetDouble(), 720);
    EXPECT_EQ(size[1].GetDouble(), 1600);
}

TEST(RunnerReplies, EachEndpointAnswersInTurnAndLargeFormsAreTaken) {
    ulvet::run::ReplyTable table;
    std::string why;
    ASSERT_TRUE(ulvet::run::parseReplyTable(
        R"({"syncContacts": [{"n": 1}, {"n": 2}], "getIcon": {"url": "{{server}}/files/x.png"}})", table,
        why))
        << why;
    ulvet::run::ReplyServer server(std::move(table));
    ASSERT_TRUE(server.start());
    httplib::Client client(server.origin());
    // A contact page is far larger than the 8 KiB a form may have by the library's default.
    const std::string page = "token=t&list=" + std::string(64 * 1024, 'a');
    std::vector<std::string> bodies;
    for (int i = 0; i < 3; ++i) {
        const auto reply = client.Post("/v1.0/syncContacts/", page, "application/x-www-form-urlencoded");
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->status, 200);
        bodies.push_back(reply->body);
    }
    EXPECT_EQ(bodies, (std::vector<std::string>{R"({"n":1})", R"({"n":2})", R"({"n":2})"}));
    const auto icon = client.Post("/v1.0/getIcon", "", "application/x-www-form-urlencoded");
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->body, R"({"url":")" + server.origin() + R"(/files/x.png"})");
    const auto unknown = client.Post("/v1.0/nothing/", "", "application/x-www-form-urlencoded");
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->status, 404);
    server.stop();
}

// A reply object's "delay" holds that reply back on the wall clock and is not part of its body.
TEST(RunnerReplies, ADelayHoldsItsReplyBackAndIsNotSent) {
    ulvet::run::ReplyTable table;
    std::string why;
    ASSERT_TRUE(ulvet::run::parseReplyTable(
        R"({"send": [{"success": true, "delay": 0.3, "payload": {"delay": 1}}, {"n": 2}]})", table, why))
        << why;
    ulvet::run::ReplyServer server(std::move(table));
    ASSERT_TRUE(server.start());
    httplib::Client client(server.origin());
    std::vector<std::pair<std::string, std::chrono::steady_clock::duration>> answers;
    for (int i = 0; i < 2; ++i) {
        const auto asked = std::chrono::steady_clock::now();
        const auto reply = client.Post("/v1.0/send/", "a=1", "application/x-www-form-urlencoded");
        ASSERT_TRUE(reply);
        answers.emplace_back(reply->body, std::chrono::steady_clock::now() - asked);
    }
    EXPECT_EQ(answers[0].first, R"({"success":true,"payload":{"delay":1}})");
    EXPECT_GE(answers[0].second, std::chrono::milliseconds(300));
    EXPECT_EQ(answers[1].first, R"({"n":2})");
    EXPECT_LT(answers[1].second, std::chrono::milliseconds(300));
    server.stop();

    for (const char* bad : {R"({"send": {"delay": "2"}})", R"({"send": [{"n": 1}, {"delay": -1}]})",
                            R"({"send": {"delay": 601}})", R"({"send": {"delay": null}})"}) {
        SCOPED_TRACE(bad);
        why.clear();
        EXPECT_FALSE(ulvet::run::parseReplyTable(bad, table, why));
        EXPECT_NE(why.find("\"delay\""), std::string::npos) << why;
    }
}

// The app's own client on the default scenario's chain (version, catalogue, an icon from the
// server's files) uses one connection, as against a real server, and stopping the server does not
// wait for that connection to time out.
TEST(RunnerReplies, TheAppsClientKeepsOneConnectionForTheWholeChain) {
    engine::FileUtils::instance().setSearchPaths({ULVET_PACKAGE_DIR});
    ulvet::run::ReplyTable table;
    std::string why;
    ASSERT_TRUE(ulvet::run::parseReplyTable(ulvet::run::defaultReplies(), table, why)) << why;
    ulvet::run::ReplyServer server(std::move(table));
    ASSERT_TRUE(server.start());

    engine::HttpClient* client = engine::HttpClient::getInstance();
    std::vector<long> statuses;
    const auto send = [&](engine::HttpMethod method, const std::string& url) {
        auto* request = new engine::HttpRequest();
        request->setUrl(url);
        request->setMethod(method);
        request->setResponseCallback(nullptr,
                                     [&statuses](engine::HttpClient*, engine::HttpResponse* response) {
                                         statuses.push_back(response->getStatusCode());
                                     });
        client->send(request);
        request->release();
        // One after the other, as the screen sends them: each after the previous reply.
        ASSERT_TRUE(client->waitForIdle(std::chrono::seconds(10)));
        client->dispatchResponses();
    };
    send(engine::HttpMethod::Post, server.baseUrl() + "getVersion/");
    send(engine::HttpMethod::Post, server.baseUrl() + "getCurrency/");
    send(engine::HttpMethod::Get, server.origin() + "/files/res/coin/ETH.png");
    EXPECT_EQ(statuses, (std::vector<long>{200, 200, 200}));
    EXPECT_EQ(server.connectionCount(), 1u);

    const auto before = std::chrono::steady_clock::now();
    server.stop();
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(1))
        << "an idle kept-alive connection held up the stop";
    engine::FileUtils::instance().reset();
}

TEST(RunnerSecrets, SecretFormValuesAreMasked) {
    struct Case {
        const char* body;
        const char* shown;
    };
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
        std::vector<std::string> arguments{"-"};
        if (json) arguments.insert(arguments.begin(), "--json");
        const RunResult masked = runRunner(arguments, script);
        ASSERT_EQ(masked.status, 0) << masked.err;
        EXPECT_EQ(masked.out.find("482915"), std::string::npos) << masked.out;
        EXPECT_NE(masked.out.find("******"), std::string::npos) << "the dump shows one * a digit";
        EXPECT_NE(masked.out.find("Quor Kim"), std::string::npos) << "a name is no secret";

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
    const std::pair<std::string, std::string> taps[] = {
        {"tap @MyPass/\"1\"", "tap @MyPass/4000[2]"},
        {"tap @MyPass/\"2\"", "tap @MyPass/4001[2]/\"2\""},
        {"tap @MyPass/\"3\"", "tap @MyPass/4002[2]/@Label"},
    };
    for (const auto& [from, to] : taps) {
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
    EXPECT_EQ(maskedTaps, 6u) << masked.out;
    for (char digit : std::string("123456"))
        EXPECT_EQ(masked.out.find("@MyPass/\"" + std::string(1, digit) + "\""), std::string::npos) << digit;
    EXPECT_NE(masked.out.find(">  tap 99/\"보내기\""), std::string::npos) << "other taps are shown";
    EXPECT_NE(masked.out.find("/v1.0/send/"), std::string::npos) << "the PIN went through";

    const RunResult shown = runRunner({"--show-secrets", "-"}, script);
    ASSERT_EQ(shown.status, 0) << shown.err;
    for (const char* tap : {"tap @MyPass/4000[2]", "tap @MyPass/4001[2]/\"2\"", "tap @MyPass/\"6\""})
        EXPECT_NE(shown.out.find(std::string(">  ") + tap + "\n"), std::string::npos) << tap;

    // A PATH that names the key alone leaves nothing to show.
    const std::string scenarios = ULVET_SCENARIO_DIR;
    const RunResult personal =
        runRunner({"--replies", scenarios + "/settings.replies.json", scenarios + "/personal-details.txt"});
    ASSERT_EQ(personal.status, 0) << personal.err << personal.out;
    for (char digit : std::string("135790"))
        EXPECT_EQ(personal.out.find("tap \"" + std::string(1, digit) + "\""), std::string::npos) << digit;
    EXPECT_NE(personal.out.find(">  tap ***"), std::string::npos) << personal.out;
}

TEST(RunnerSecrets, TheShareLinkThatAnSmsCarriesIsMaskedUnlessAsked) {
    const std::string scenarios = ULVET_SCENARIO_DIR;
    const std::vector<std::string> play = {"--replies", scenarios + "/contacts-and-phone-send.replies.json",
                                           scenarios + "/contacts-and-phone-send.txt"};
    const std::string link = "https://s.example/p/7f3a";
    for (const bool json : {false, true}) {
        SCOPED_TRACE(json ? "--json" : "for a person");
        std::vector<std::string> arguments = play;
        if (json) arguments.insert(arguments.begin(), "--json");
        const RunResult masked = runRunner(arguments);
        ASSERT_EQ(masked.status, 0) << masked.err << masked.out;
        EXPECT_EQ(masked.out.find("7f3a"), std::string::npos) << masked.out;
        EXPECT_NE(masked.out.find(json ? R"("method":"sendSMS","args":[)" : "sendSMS("), std::string::npos);
        EXPECT_NE(masked.out.find(json ? R"(,"***"])" : ", \"***\")"), std::string::npos) << masked.out;
        EXPECT_NE(masked.out.find("님이 귀하에게"), std::string::npos) << "the notice is shown";

        arguments.insert(arguments.begin(), "--show-secrets");
        const RunResult shown = runRunner(arguments);
        ASSERT_EQ(shown.status, 0) << shown.err;
        EXPECT_NE(shown.out.find("\"" + link + "\""), std::string::npos) << shown.out;
    }
    using Args = std::vector<std::string>;
    EXPECT_EQ(ulvet::run::maskHostArguments("sendSMS", {"010", "s.example/p/1"}), (Args{"010", "***"}));
    EXPECT_EQ(ulvet::run::maskHostArguments("sendSMS", {"010", ""}), (Args{"010", ""}));
}

TEST(RunnerSecrets, SecretQueryValuesOfAddressesAreMasked) {
    struct Case {
        const char* url;
        const char* shown;
    };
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
    EXPECT_EQ(ulvet::run::maskHostArguments("CallShopView", {"https://shop/?token=tok", "tok", "MXR"}),
              (Args{"https://shop/?token=***", "***", "MXR"}));
    EXPECT_EQ(ulvet::run::maskHostArguments("CallURL2", {"https://partner", "tok"}),
              (Args{"https://partner", "***"}));
    EXPECT_EQ(ulvet::run::maskHostArguments("CallURL", {"https://download?userpw=x"}),
              (Args{"https://download?userpw=***"}));
    EXPECT_EQ(ulvet::run::maskHostArguments("sendSMS", {"010", "see ?token=abc"}),
              (Args{"010", "see ?token=abc"}));
}

TEST(RunnerSecrets, ShowSecretsPrintsBodiesAndAddressesInTheClear) {
    std::ostringstream masked, clear, person;
    const char* url = "https://x.test/i.png?token=t";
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
    EXPECT_EQ(person.str().find("token=t"), std::string::npos) << person.str();
    EXPECT_NE(person.str().find("?token=***"), std::string::npos) << person.str();
}

TEST(RunnerOutput, TextIsMadeSafeForTheTerminalAndForJson) {
    struct Case {
        std::string text;
        std::string human;  // what a person's line shows
        std::string json;   // what the JSON line's text reads as
    };
    const std::string fffd = "\xEF\xBF\xBD";
    const Case cases[] = {
        {"한글 ok", "한글 ok", "한글 ok"},
        {"\x1b[2J\x07", "\\u001B[2J\\u0007", "\x1b[2J\x07"},
        {std::string("a\0b\tc\nd", 7), "a\\u0000b\\tc\\nd", std::string("a\0b\tc\nd", 7)},
        {"\x7f\xc2\x9b", "\\u007F\\u009B", "\x7f\xc2\x9b"},
        {"a\xff", "a" + fffd, "a" + fffd},
        {"\xe2\x82", fffd, fffd},                                  // cut short
        {"\xc0\xaf", fffd + fffd, fffd + fffd},                    // overlong
        {"\xed\xa0\x80", fffd + fffd + fffd, fffd + fffd + fffd},  // a surrogate
        {"\xf4\x90\x80\x80x", fffd + fffd + fffd + fffd + "x",
         fffd + fffd + fffd + fffd + "x"},  // past U+10FFFF
        {"\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.human);
        std::ostringstream person, machine;
        ulvet::run::EventLog(person, false, false).log(0, "t", c.text);
        ulvet::run::EventLog(machine, true, false).log(0, "t", c.text);
        EXPECT_EQ(person.str(), "   0.000  log  t: " + c.human + "\n");
        const std::string line = machine.str().substr(0, machine.str().size() - 1);
        EXPECT_EQ(ulvet::run::validUtf8(line), line);
        for (char byte : line) EXPECT_GE(static_cast<unsigned char>(byte), 0x20);
        EXPECT_EQ(line.find("\xc2\x9b"), std::string::npos);
        engine::json::ParseResult parsed = engine::json::parse(line);
        ASSERT_TRUE(parsed.ok()) << line;
        EXPECT_EQ(engine::json::text(parsed.root(), "text"), c.json);
    }
}

}  // namespace

TEST(RunnerScenarios, PhoneLoginAcceptsTheTermsSignsTheOwnNumberUpAndReachesHome) {
    const std::string scenarios = ULVET_SCENARIO_DIR;
    const RunResult result = runRunner({"--json", "--replies", scenarios + "/phone-login.replies.json",
                                        "--now", "2026-03-31T23:59:00", scenarios + "/phone-login.txt"});
    ASSERT_EQ(result.status, 0) << result.err << result.out;
    const auto events = jsonEvents(result);

    std::vector<std::string> scenes;
    for (const auto* scene : eventsNamed(events, "scene"))
        scenes.push_back(engine::json::text(*scene, "name"));
    EXPECT_EQ(scenes, (std::vector<std::string>{"HelloWorld2", "Main", "HelloWorld", "Agree", "Agree2",
                                                "Agree", "HelloWorld2", "Main", "HelloWorld", "Main"}));

    // After the second logout: sign-in refused, sign-up, sign-in, a complete account's chain and the
    // home screen's balances.
    std::vector<std::string> signIn;
    for (const auto* request : eventsNamed(events, "request")) {
        const std::string url = engine::json::text(*request, "url");
        const std::string endpoint = url.substr(url.find("/v1.0/") + 6);
        const std::string body = engine::json::text(*request, "body");
        if (signIn.empty() && body.find("social_name=mobile") == std::string::npos) continue;
        signIn.push_back(endpoint + " " + body);
    }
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
    EXPECT_TRUE(eventsNamed(events, "message").empty());
    EXPECT_TRUE(eventsNamed(events, "error").empty());
}

TEST(RunnerScenarios, PersonalDetailsAndSecurityLevelsShowNoCodeAndNoPin) {
    const std::string scenarios = ULVET_SCENARIO_DIR;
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
        ASSERT_GE(scenes.size(), play.lastScenes.size());
        EXPECT_EQ(
            std::vector<std::string>(scenes.end() - static_cast<long>(play.lastScenes.size()), scenes.end()),
            play.lastScenes);
        // The codes typed and sent, and the PIN the pad took, in no event: no typing echo, no dump,
        // no request body.
        for (const char* secret : {"111111", "654321", "246802", "135790"})
            EXPECT_EQ(result.out.find(secret), std::string::npos) << secret;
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
    EXPECT_EQ(scenes, (std::vector<std::string>{"HelloWorld2", "Main", "SendS", "SendS1", "Main"}));
    std::vector<std::string> transfer;
    for (const auto* request : eventsNamed(events, "request")) {
        const std::string url = engine::json::text(*request, "url");
        if (url.find("checkPin") != std::string::npos || url.find("/send/") != std::string::npos)
            transfer.push_back(url.substr(url.find("/v1.0/") + 6) + " " +
                               engine::json::text(*request, "body"));
    }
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
    EXPECT_EQ(scenes, (std::vector<std::string>{"HelloWorld2", "Help", "MyPage", "Help", "Notice", "Help",
                                                "Alliance", "Help"}));
    std::vector<std::string> texted;
    std::size_t pickers = 0;
    for (const auto* host : eventsNamed(events, "host")) {
        const std::string method = engine::json::text(*host, "method");
        if (method == "CallJavaFuntion3") ++pickers;
        const auto& args = engine::json::array(*host, "args");
        if (method == "sendSMS" && !args.Empty()) texted.push_back(engine::json::text(args[0]));
    }
    EXPECT_EQ(texted, (std::vector<std::string>{"01022223333", "01026667777"}));
    EXPECT_EQ(pickers, 2u);
    std::vector<std::string> messages;
    for (const auto* message : eventsNamed(events, "message"))
        messages.push_back(engine::json::text(*message, "text"));
    EXPECT_EQ(messages, (std::vector<std::string>{"초대 메세지를 발송하였습니다."}));
    EXPECT_TRUE(eventsNamed(events, "error").empty());
}

TEST(Runner, NowWantsARealLocalTime) {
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
    writeFile(files / "UserDefault.json", R"({"MYPHONENUM": "821055554444"})");
    writeFile(files / "replies.json",
              R"({"socialLogin": {"success": true, "payload": {"token": "t", "next_step": "5"}},
                  "setLanguage": {"success": true}, "getMyInfo": {"success": true, "payload": {}},
                  "getOTP": {"success": true, "payload": {}}, "getAttendanceList": {"success": true}})");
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
    EXPECT_EQ(attendance, std::vector<std::string>{"token=***&year=2027&month=1"});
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
    const std::string history =
        "getTransactionList/ "
        "token=***&symbol=MXR&address=0xB0B0MXRMXRMXRMXRMXRMXR&page=1&rows=100&sdate=2026-03-03"
        "&edate=2026-03-31&order=newest";
    EXPECT_EQ(sent, (std::vector<std::string>{
                        history, history, history, "createNewAddress/ token=***&symbol=BTC",
                        "exchange/ token=***&symbol=QU&amount=1000.000000&version=1.02.7&exchange=MXR"}));
    EXPECT_TRUE(eventsNamed(events, "error").empty());
}

namespace {

// On the wall clock the member taps Yes again and Send twice while the transfer is out (its reply
// held two seconds): one transfer goes, and the receipt comes with its reply.
TEST(RunnerScenarios, AHeldTransferTakesTapsWhileItIsOutAndSendsOnce) {
    const std::string scenarios = ULVET_SCENARIO_DIR;
    const auto started = std::chrono::steady_clock::now();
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
    std::size_t replied = sent;
    while (replied < lines.size() &&
           !(lines[replied].kind == "reply" && lines[replied].text.starts_with("tag \"1\"")))
        ++replied;
    ASSERT_LT(replied, lines.size()) << result.out;
    EXPECT_GE(lines[replied].t - lines[sent].t, 1.5) << "held two seconds, on the wall clock";
    EXPECT_LE(lines[replied].t - lines[sent].t, 3.0);

    std::vector<std::string> tapsWhileOut;
    for (std::size_t i = sent + 1; i < replied; ++i)
        if (lines[i].kind == ">" && lines[i].text.starts_with("tap")) tapsWhileOut.push_back(lines[i].text);
    EXPECT_EQ(tapsWhileOut,
              (std::vector<std::string>{"tap-at 510 575", R"(tap 99/"보내기")", R"(tap 99/"보내기")"}));
    std::size_t receipt = replied;
    while (receipt < lines.size() && lines[receipt].text.find("송금이 완료되었습니다.") == std::string::npos)
        ++receipt;
    EXPECT_LT(receipt, lines.size()) << "the receipt, after the reply";
    for (const Line& line : lines) EXPECT_NE(line.kind, "error") << line.text;
}

}  // namespace
