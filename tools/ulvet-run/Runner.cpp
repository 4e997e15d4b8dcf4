/*
 * Plays a script of user actions against the app and prints what happens as events, ending in an
 * exit code. runnerMain() parses the options, installs the signal handlers and hands over to a
 * Session, whose run() opens the script, sets up the surroundings, boots the app and plays the
 * script line by line. A command either acts on the running screen or advances frames, and
 * observers on the log, message boxes, network and host feed the same event log. The engine's
 * state is shared by the whole process, so the session's destructor puts it back however the run
 * ended. Signals are merely noted and then polled between frames and lines.
 */
#include "Runner.h"

#include <signal.h>
#include <stdlib.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>
#include <thread>

#include "CommandEcho.h"
#include "DefaultScenario.h"
#include "EventLog.h"
#include "FramePacer.h"
#include "ReplyServer.h"
#include "Script.h"
#include "app/ScreenRegistry.h"
#include "app/UlvetApp.h"
#include "core/ServiceConfig.h"
#include "core/SharedState.h"
#include "drive/Frames.h"
#include "drive/Input.h"
#include "drive/NodePath.h"
#include "drive/TreeDump.h"
#include "engine/Application.h"
#include "engine/CredentialStore.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/HttpClient.h"
#include "engine/LocalClock.h"
#include "engine/Log.h"
#include "engine/MessageBox.h"
#include "engine/Scene.h"
#include "engine/UserDefault.h"
#include "host/DesktopHost.h"

#ifndef ULVET_PACKAGE_DIR
// With this empty fallback there is no default package: setUp() refuses an empty path, so the
// package folder must then come from the options.
#define ULVET_PACKAGE_DIR ""
#endif

namespace ulvet::run {

namespace {

namespace fs = std::filesystem;

// The optional keeps a file that cannot be opened apart from an empty one, which gives an empty
// string.
std::optional<std::string> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

// The engine's file layer takes absolute paths only; a folder given relative to the working
// folder is made absolute here.
std::string absoluteFolder(const std::string& folder) {
    // Empty has a meaning of its own for setUp(), which reports it as a missing package, so it is
    // passed through unchanged.
    if (folder.empty()) return folder;
    std::error_code failure;
    const fs::path absolute = fs::absolute(folder, failure);
    // If the path cannot be made absolute it is returned as given, and the caller's directory
    // check decides. Normalizing works on the text alone: "/a/b/../c" becomes "/a/c" without a
    // look at the disk.
    return failure ? folder : absolute.lexically_normal().string();
}

// A folder of our own under the system's temporary folder.
std::string makeTemporaryFolder() {
    // mkdtemp() writes the chosen name over the six X characters, so it needs a buffer that can be
    // changed. An empty result means failure, and setUp() checks for it.
    std::string pattern = (fs::temp_directory_path() / "ulvet-run-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}

double appTime() {
    return engine::Director::getInstance()->getTotalTime();
}

// The signal that asked the run to stop (Ctrl-C, a terminal hang-up, kill), 0 while none did. The
// run then ends as if the script had ended, so the temporary writable folder is still removed.
volatile sig_atomic_t stopSignal = 0;

// Storing a sig_atomic_t is about all that a signal handler may portably do; the reporting and the
// clean-up wait until the main loop sees the value.
extern "C" void noteStopSignal(int signal) {
    stopSignal = signal;
}

// Installs the stop handlers for the length of a run. No SA_RESTART: a read of a typed script
// returns at once, and SA_RESETHAND lets a second Ctrl-C end a run that is stuck.
class StopSignals {
public:
    StopSignals() {
        // Clearing the value first keeps a signal noted in an earlier run of the same process from
        // stopping this one at once.
        stopSignal = 0;
        struct sigaction action = {};
        action.sa_handler = noteStopSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESETHAND;
        // The old handlers are kept at the same index as their signal, which is how the destructor
        // puts them back.
        for (std::size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &action, &previous_[i]);
    }
    ~StopSignals() {
        for (std::size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &previous_[i], nullptr);
    }
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

private:
    static constexpr std::array<int, 3> kSignals = {SIGINT, SIGTERM, SIGHUP};
    std::array<struct sigaction, 3> previous_{};
};

// runFrames() polls this before a frame and play() before reading a line, so a long wait command
// also ends early.
bool stopRequested() {
    return stopSignal != 0;
}

// The UTF-8 byte order mark that some editors put at the start of a file.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// What one command asks of the rest of the run.
enum class Next { Continue, AppEnded, ScriptError, Failure };

// One run of the app, from opening the script to the clean-up. It keeps references to the options
// and both streams, so they must outlive it.
class Session {
public:
    Session(const Options& options, std::ostream& out, std::ostream& errors)
        : options_(options), events_(out, options.json, options.showSecrets), errors_(errors) {}
    // Clean-up hangs on the destructor, so the early returns of run() and setUp() need no clean-up
    // of their own.
    ~Session() { tearDown(); }

    int run(std::istream& input) {
        // The script is opened first: a missing file is the caller's error, before the app says anything.
        std::ifstream file;
        std::istringstream builtIn;
        // The caller's input is the starting choice and stays in place for "-"; the streams
        // declared above must live as long as play() reads through this pointer.
        std::istream* script = &input;
        if (!options_.script) {
            builtIn.str(std::string(defaultScript()));
            script = &builtIn;
        } else if (*options_.script != "-") {
            file.open(*options_.script);
            if (!file) {
                errors_ << "ulvet-run: cannot read the script " << *options_.script << '\n';
                return kExitScriptError;
            }
            script = &file;
        }
        if (int status = setUp(); status != kExitOk) return status;
        boot();
        // An app that ends itself during boot counts as a normal exit, so this is tested before
        // the missing screen, which is an error.
        if (engine::Director::getInstance()->isEnded()) {
            events_.exit(appTime());
            return kExitOk;
        }
        if (!engine::Director::getInstance()->getRunningScene()) {
            events_.error(appTime(), "the app started no screen");
            return kExitCannotStart;
        }
        return play(*script);
    }

private:
    // --- Setting up and tearing down -------------------------------------------------------------
    int setUp() {
        const std::string package =
            absoluteFolder(options_.assetsDir.empty() ? std::string(ULVET_PACKAGE_DIR) : options_.assetsDir);
        std::error_code failure;
        if (package.empty() || !fs::is_directory(package, failure)) {
            errors_ << "ulvet-run: no app package at \"" << package << "\"\n";
            return kExitCannotStart;
        }
        if (options_.dataDir.empty()) {
            dataDir_ = makeTemporaryFolder();
            // Marks the folder as our own. tearDown() deletes the folder when this is set, so it
            // must stay false for one that the caller named.
            temporaryData_ = true;
        } else {
            dataDir_ = absoluteFolder(options_.dataDir);
            // The error code is not looked at here, because the directory test below also catches
            // a folder that could not be created.
            fs::create_directories(dataDir_, failure);
        }
        if (dataDir_.empty() || !fs::is_directory(dataDir_, failure)) {
            errors_ << "ulvet-run: cannot use the writable folder \"" << options_.dataDir << "\"\n";
            return kExitCannotStart;
        }

        engine::FileUtils& files = engine::FileUtils::instance();
        // The search and writable paths are set ahead of the reloads below, so that the stores are
        // reloaded with this run's folders in place.
        files.setSearchPaths({package});
        files.setWritablePath(dataDir_);
        engine::UserDefault::instance().reload();
        engine::CredentialStore::instance().reload();
        ServiceConfig& config = ServiceConfig::instance();
        config.clearOverrides();
        config.reload();

        if (int status = startServer(); status != kExitOk) return status;
        // This must follow startServer(), since the base URL contains the port the server was
        // given, and also clearOverrides(), which comes first so as not to undo it. server_ is
        // null exactly when the caller named an API server, and then it is not touched.
        config.setApiBase(options_.apiBase.empty() ? server_->baseUrl() : options_.apiBase);

        host_ = std::make_unique<::host::DesktopHost>(config.hostClassPath());
        if (!options_.hostFile.empty()) {
            const std::optional<std::string> state = readFile(options_.hostFile);
            std::string why;
            // When the file cannot be read, loadState() is not called and `why` stays empty, so
            // the message is printed without the colon and reason.
            if (!state || !host_->loadState(*state, &why)) {
                errors_ << "ulvet-run: the host file " << options_.hostFile << " is not usable"
                        << (why.empty() ? "" : ": ") << why << '\n';
                return kExitScriptError;
            }
        }
        // The observers come last because one of them needs host_. If setUp() returns earlier,
        // watching_ is still false and tearDown() leaves the hooks alone.
        watch();
        return kExitOk;
    }

    int startServer() {
        if (!options_.apiBase.empty()) return kExitOk;
        ReplyTable table;
        std::string why;
        if (options_.repliesFile.empty()) {
            parseReplyTable(defaultReplies(), table, why);
        } else {
            const std::optional<std::string> replies = readFile(options_.repliesFile);
            if (!replies || !parseReplyTable(*replies, table, why)) {
                errors_ << "ulvet-run: the replies file " << options_.repliesFile << " is not usable"
                        << (why.empty() ? "" : ": ") << why << '\n';
                return kExitScriptError;
            }
        }
        server_ = std::make_unique<ReplyServer>(std::move(table));
        if (!server_->start()) {
            errors_ << "ulvet-run: cannot start the loopback server\n";
            return kExitCannotStart;
        }
        return kExitOk;
    }

    // Every event source reports to the event log; the log's own lines come only from us.
    void watch() {
        // Must be the thread that runs the frames: onLogLine() compares against it to decide
        // between printing at once and queueing.
        engineThread_ = std::this_thread::get_id();
        engine::setStderrLogging(false);
        // This callback and the ones below capture the session's address, so tearDown() has to
        // take them out before the session goes.
        logSink_ = engine::addLogSink([this](const engine::LogLine& line) { onLogLine(line); });
        engine::clearShownMessageBoxes();
        engine::setMessageBoxObserver(
            [this](const engine::MessageBoxRecord& box) { events_.message(appTime(), box.title, box.text); });
        engine::HttpObserver observer;
        observer.requestSent = [this](const engine::HttpRequest& request) {
            events_.request(appTime(), request.getMethod() == engine::HttpMethod::Post ? "POST" : "GET",
                            request.getUrl(), request.getTag(),
                            request.getMethod() == engine::HttpMethod::Post ? request.getBody() : "");
        };
        observer.responseDelivered = [this](const engine::HttpResponse& response) {
            const engine::HttpRequest* request = response.getRequest();
            events_.reply(appTime(), request ? request->getTag() : "", response.isSucceeded(),
                          response.getStatusCode(), response.getBody().size());
        };
        engine::HttpClient::getInstance()->setObserver(std::move(observer));
        host_->setActivityObserver([this](const ::host::HostActivity& activity) {
            events_.host(appTime(), activity.method, activity.args,
                         activity.kind == ::host::HostActivity::Kind::Event);
        });
        watching_ = true;
    }

    void onLogLine(const engine::LogLine& line) {
        if (std::this_thread::get_id() == engineThread_) {
            // Lines queued by other threads are printed first, so they stay ahead of this later
            // one.
            flushLateLogLines();
            events_.log(appTime(), line.tag, line.text);
            return;
        }
        // Lines of other threads wait for the engine thread, so output lines never interleave.
        std::lock_guard lock(lateLinesMutex_);
        lateLines_.push_back(line);
    }

    void flushLateLogLines() {
        std::vector<engine::LogLine> lines;
        {
            std::lock_guard lock(lateLinesMutex_);
            // Swapping under the lock and printing after it keeps other threads from waiting on
            // the output. A late line carries the app time of this flush, not of the moment it was
            // logged.
            lines.swap(lateLines_);
        }
        for (const auto& line : lines) events_.log(appTime(), line.tag, line.text);
    }

    // Undoes setUp() and boot(), and copes with a run that got through just part of them. Requests
    // are cancelled first, then the app and its shared state go, then the hooks, the host and the
    // server, and finally the temporary folder, once its users are gone.
    void tearDown() {
        if (watching_) {
            engine::HttpClient::getInstance()->cancelAll();
            engine::HttpClient::getInstance()->setObserver({});
        }
        if (engine::Director::hasInstance()) engine::Director::reset();
        releaseApplication();
        // Lifts the fixed time that followAppTime() may have set, as the clock outlives the
        // session.
        engine::clock::setFixedNow(std::nullopt);
        discardSharedState();
        if (watching_) {
            engine::setMessageBoxObserver({});
            engine::removeLogSink(logSink_);
            engine::setStderrLogging(true);
            watching_ = false;
        }
        host_.reset();
        if (server_) server_->stop();
        server_.reset();
        if (temporaryData_ && !dataDir_.empty()) {
            std::error_code ignored;
            fs::remove_all(dataDir_, ignored);
            temporaryData_ = false;
        }
    }

    // --- Running the app -------------------------------------------------------------------------
    void boot() {
        // The clock is set before the app's entry point runs, so that its first look at the time
        // already sees the --now value.
        followAppTime();
        ulvet_native_entry(nullptr);
        engine::platform::launch(engine::Size(static_cast<float>(options_.screenWidth),
                                              static_cast<float>(options_.screenHeight)));
        // The app has set its frame interval by now.
        if (options_.realTime)
            pacer_.emplace(std::chrono::duration_cast<std::chrono::nanoseconds>(
                std::chrono::duration<double>(engine::Director::getInstance()->getAnimationInterval())));
        noticeSceneChange();
    }

    // Reports the running screen when it is another one than last time.
    void noticeSceneChange() {
        flushLateLogLines();
        engine::Scene* running = engine::Director::getInstance()->getRunningScene();
        // Screens are compared by identity, so a new screen of the same class is reported as a
        // change. With no screen running, the last one is remembered.
        if (!running || running == lastScene_.get()) return;
        lastScene_ = running;
        events_.scene(appTime(), running->typeName());
    }

    // Runs frames one at a time so each screen change is reported at the frame it happened.
    // With --now, the wall clock the app reads is that time plus the app time played so far.
    void followAppTime() {
        // App time is cut to whole seconds: with a start of 1000 and 2.75 seconds played, the app
        // reads 1002.
        if (options_.now) engine::clock::setFixedNow(*options_.now + static_cast<std::time_t>(appTime()));
    }

    // By default each frame first waits for the requests out, so the network is instant in app
    // time. With --real-time a frame waits only for its moment on the wall clock, and a reply comes
    // in whichever frame finds it arrived; a request may well be out while the script taps on.
    Next runFrames(long count) {
        for (long i = 0; i < count && !stopRequested(); ++i) {
            followAppTime();
            if (pacer_) pacer_->awaitNextFrame();
            // With a pacer the wait limit is zero, so a slow reply cannot hold up the frame; a
            // request still out is then normal and not reported as an error below.
            const drive::FrameRun frame =
                drive::runFrames(1, pacer_ ? std::chrono::milliseconds(0) : drive::kNetworkWaitLimit);
            if (frame.networkLate && !pacer_)
                events_.error(appTime(), "a request was still in flight after the network wait");
            noticeSceneChange();
            // Checked after noticeSceneChange(), so a screen change in the app's last frame is
            // still reported.
            if (frame.ended) return Next::AppEnded;
            // In the background app time stands still; on the wall clock a wait still lasts.
            if (frame.stopped && !pacer_) break;
        }
        return Next::Continue;
    }

    int play(std::istream& script) {
        std::string line;
        // Counts blank and skipped lines too, so the number in an error matches the line in the
        // script file.
        int number = 0;
        // A signal during a blocking read makes getline() fail, which ends the loop just as the
        // end of the script does; the test after the loop tells the two apart.
        while (!stopRequested() && std::getline(script, line)) {
            ++number;
            if (number == 1 && line.starts_with(kByteOrderMark)) line.erase(0, kByteOrderMark.size());
            const ParsedLine parsed = parseScriptLine(line, number);
            if (const auto* error = std::get_if<ScriptError>(&parsed)) {
                events_.error(appTime(), error->message, error->line);
                return kExitScriptError;
            }
            const auto& command = std::get<std::optional<Command>>(parsed);
            // The parser gives an empty optional for a line that holds no command.
            if (!command) continue;
            const Next next = execute(*command, line);
            // The director is asked directly, because a command other than a wait may have ended
            // the app too. An ended app takes precedence over the command's own result, so the run
            // then exits as a success.
            if (engine::Director::getInstance()->isEnded()) {
                events_.exit(appTime());
                return kExitOk;
            }
            if (next == Next::ScriptError) return kExitScriptError;
            if (next == Next::Failure) return kExitCannotStart;
        }
        if (stopRequested()) {
            events_.error(appTime(), std::string("stopped by signal ") + std::to_string(stopSignal));
            // The signal's number is added to the base code, so the caller can tell which signal
            // it was; SIGINT, being 2, gives the base plus 2.
            return kExitStoppedBySignal + stopSignal;
        }
        return kExitOk;
    }

    // The node PATH names, or null after reporting why there is none.
    engine::Node* find(const Command& command) {
        drive::NodeQuery query = drive::findInRunningScene(command.path);
        if (!query) events_.error(appTime(), "no node at " + command.path + ": " + query.error, command.line);
        return query.node;
    }

    // The command as it starts, with the secrets it carries masked.
    void echo(const Command& command, std::string_view line) {
        events_.command(appTime(), echoedCommand(command, line, events_.showsSecrets()));
    }

    Next execute(const Command& command, std::string_view line) {
        // The echo comes before the action, so in the output a command stands ahead of the events
        // it causes.
        echo(command, line);
        switch (command.kind) {
            case CommandKind::Wait:
                // The frame commands return directly, since runFrames() reports screen changes
                // itself; the cases that break share the check after the switch.
                return runFrames(drive::framesFor(command.seconds));
            case CommandKind::Frames:
                return runFrames(command.frames);
            case CommandKind::Tap: {
                engine::Node* node = find(command);
                if (!node) return Next::ScriptError;
                drive::tapNode(*node);
                break;
            }
            case CommandKind::TapAt:
                drive::tapAt(engine::Vec2(command.x1, command.y1));
                break;
            case CommandKind::Drag:
                drive::drag(engine::Vec2(command.x1, command.y1), engine::Vec2(command.x2, command.y2));
                break;
            case CommandKind::Type:
            case CommandKind::Return: {
                engine::Node* node = find(command);
                if (!node) return Next::ScriptError;
                // Typing and pressing return differ in this one call; finding the node and
                // reporting a refusal are the same for both.
                const drive::InputOutcome outcome = command.kind == CommandKind::Type
                                                        ? drive::typeInto(*node, command.text)
                                                        : drive::pressReturn(*node);
                if (!outcome) {
                    events_.error(appTime(), command.path + ": " + outcome.error, command.line);
                    return Next::ScriptError;
                }
                break;
            }
            case CommandKind::Back:
                drive::pressBack();
                break;
            case CommandKind::Host: {
                // A command without a value goes to setMissing() instead; either call returns
                // false for a method name the host does not know.
                const bool known = command.value ? host_->setValue(command.text, *command.value)
                                                 : host_->setMissing(command.text);
                if (!known) {
                    events_.error(appTime(), "the host has no method " + command.text, command.line);
                    return Next::ScriptError;
                }
                break;
            }
            case CommandKind::Background:
                engine::platform::enterBackground();
                break;
            case CommandKind::Foreground:
                engine::platform::enterForeground();
                break;
            case CommandKind::Open:
                return open(command);
            case CommandKind::Dump:
                return dump(command);
        }
        noticeSceneChange();
        return Next::Continue;
    }

    Next open(const Command& command) {
        // An unknown class name is the script's mistake, while a factory that yields no screen is
        // a failure of the run; play() turns the two into different exit codes.
        const ScreenFactory create = findScreen(command.text);
        if (!create) {
            events_.error(appTime(), "no screen class " + command.text, command.line);
            return Next::ScriptError;
        }
        engine::Scene* screen = create();
        if (!screen) {
            events_.error(appTime(), command.text + " could not be created", command.line);
            return Next::Failure;
        }
        engine::Director::getInstance()->replaceScene(screen);
        // A replacement takes effect with the next frame; run it so the next command meets the new screen.
        return runFrames(1);
    }

    Next dump(const Command& command) {
        // An empty path means the whole running screen. Otherwise find() looks the node up and has
        // already reported a miss, which is why the message below is limited to the empty path.
        engine::Node* root =
            command.path.empty() ? engine::Director::getInstance()->getRunningScene() : find(command);
        if (!root) {
            if (command.path.empty()) events_.error(appTime(), "no screen is running", command.line);
            return Next::ScriptError;
        }
        drive::DumpOptions options;
        options.showSecrets = options_.showSecrets;
        const engine::json::Document tree = drive::dumpJson(*root, options);
        // The event log is handed both the JSON and the text form of the tree, built with the same
        // secrets setting.
        events_.tree(appTime(), tree, drive::dumpText(*root, options));
        return Next::Continue;
    }

    const Options& options_;
    EventLog events_;
    std::ostream& errors_;
    // The absolute path of the writable folder in use; it stays empty if a temporary one could not
    // be made.
    std::string dataDir_;
    bool temporaryData_ = false;
    std::unique_ptr<ReplyServer> server_;
    std::unique_ptr<::host::DesktopHost> host_;
    bool watching_ = false;
    engine::LogSinkId logSink_ = 0;
    std::thread::id engineThread_;
    // Guards lateLines_, which other threads fill and the engine thread empties.
    std::mutex lateLinesMutex_;
    std::vector<engine::LogLine> lateLines_;
    engine::WeakPtr<engine::Scene> lastScene_;
    // Doubles as the mode switch: while it is empty, frames wait for the network instead of the
    // wall clock.
    std::optional<FramePacer> pacer_;  // with --real-time
};

}  // namespace

int runnerMain(const std::vector<std::string>& arguments, std::istream& input, std::ostream& out,
               std::ostream& errors) {
    std::string why;
    const std::optional<Options> options = parseOptions(arguments, why);
    if (!options) {
        errors << "ulvet-run: " << why << "\n\n" << usageText();
        return kExitScriptError;
    }
    if (options->help) {
        out << usageText();
        return kExitOk;
    }
    // Declared before the session and so destroyed after it: the handlers are still in place while
    // tearDown() runs, and a first signal arriving then is noted instead of cutting the clean-up
    // short.
    StopSignals stopSignals;
    Session session(*options, out, errors);
    return session.run(input);
}

}  // namespace ulvet::run
