#include "support/EngineTest.h"

#include <cstdlib>

#include "drive/Input.h"
#include "drive/NodePath.h"
#include "drive/TreeDump.h"
#include "engine/CredentialStore.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/GLView.h"
#include "engine/HttpClient.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/UserDefault.h"

namespace testkit {

namespace {

// A request left over from an earlier test must not call back into this one.
void resetHttpClient() {
    // The client is one shared instance, so an observer, CA file or time-out set by one test would
    // otherwise carry over to the next. Runs both before and after a test.
    engine::HttpClient* client = engine::HttpClient::getInstance();
    client->cancelAll();
    client->setObserver({});
    client->setExtraCaFile("");
    client->setTimeoutForConnect(engine::HttpClient::kDefaultConnectTimeoutSeconds);
    client->setTimeoutForRead(engine::HttpClient::kDefaultReadTimeoutSeconds);
    client->setTimeoutForTransfer(engine::HttpClient::kDefaultTransferTimeoutSeconds);
}

// ULVET_TEST_LOG=1 keeps the log on standard error, to watch a test while it runs.
bool logToStderr() {
    const char* value = std::getenv("ULVET_TEST_LOG");
    // Only the exact value "1" turns it on. The null check comes first because a string_view
    // cannot be made from the null that getenv returns for an unset variable.
    return value && std::string_view(value) == "1";
}

engine::Node* firstWithTag(engine::Node& below, int tag) {
    for (engine::Node* child : below.getChildren()) {
        if (child->getTag() == tag) return child;
        if (engine::Node* found = firstWithTag(*child, tag)) return found;
    }
    return nullptr;
}

void collectLabelTexts(const engine::Node& node, std::vector<std::string>& texts) {
    if (const auto* label = dynamic_cast<const engine::Label*>(&node)) texts.push_back(label->getString());
    for (const engine::Node* child : node.getChildren()) collectLabelTexts(*child, texts);
}

}  // namespace

void EngineTest::SetUp() {
    resetHttpClient();
    engine::Director::reset();
    engine::Director* director = engine::Director::getInstance();
    engine::GLView* view = engine::GLView::createWithFrameSize("test", kScreenPixels);
    // The design height follows the screen's shape: 720 * 2340 / 1080 = 1560. Both axes then scale
    // by the same 1.5, and the design fills the screen.
    view->setDesignResolutionSize(kDesignWidth, kDesignWidth * kScreenPixels.height / kScreenPixels.width,
                                  engine::ResolutionPolicy::FixedWidth);
    director->setOpenGLView(view);

    folder_ = std::make_unique<ScratchFolder>();
    engine::FileUtils& files = engine::FileUtils::instance();
    files.reset();
    files.setSearchPaths({ULVET_PACKAGE_DIR});
    files.setWritablePath(folder_->path());
    // The stores reload only after the writable path has moved to the new folder, so that they do
    // not keep values from the previous test.
    engine::UserDefault::instance().reload();
    engine::CredentialStore::instance().setKeyFilePath("");
    engine::CredentialStore::instance().reload();

    host_ = std::make_unique<host::DesktopHost>();

    engine::clearShownMessageBoxes();
    engine::setMessageBoxObserver({});
    engine::setStderrLogging(logToStderr());
    // Comes last, so log lines written by the setup above are not among those the test sees.
    captureLogsFrom(engine::kLogVerbose);
}

void EngineTest::captureLogsFrom(int lowestPriority) {
    // Zero means that no sink is installed yet. The old sink goes first, or a line would be stored
    // twice; lines captured so far are kept.
    if (logSink_ != 0) engine::removeLogSink(logSink_);
    logSink_ = engine::addLogSink(
        [this](const engine::LogLine& line) {
            // Log lines can come from threads other than the test's, so the list is locked here
            // and in the methods that read it.
            std::lock_guard lock(logMutex_);
            logLines_.push_back(line);
        },
        lowestPriority);
}

void EngineTest::TearDown() {
    engine::Scene::failInitialisationOf("");
    // Requests are cancelled before the director drops the scenes, and both happen while the host
    // and folder still exist.
    resetHttpClient();
    engine::Director::reset();
    // The sink holds a pointer to this fixture, so it must be removed before the fixture is
    // destroyed. Removing it after the director's reset still captures what the scenes log on
    // their way out.
    engine::removeLogSink(logSink_);
    engine::setStderrLogging(true);
    engine::clearShownMessageBoxes();
    host_.reset();
    engine::FileUtils::instance().reset();
    // The stores forget this test's folder before it goes.
    engine::UserDefault::instance().reload();
    engine::CredentialStore::instance().reload();
    folder_.reset();
}

engine::Scene* EngineTest::scene() {
    engine::Director* director = engine::Director::getInstance();
    // Lets a test of bare nodes work without starting the app; a scene that is already running is
    // returned as it is.
    if (!director->getRunningScene()) director->runWithScene(engine::Scene::create());
    return director->getRunningScene();
}

ulvet::drive::FrameRun EngineTest::frames(long count) {
    return ulvet::drive::runFrames(count);
}

ulvet::drive::FrameRun EngineTest::wait(double seconds) {
    return ulvet::drive::waitSeconds(seconds);
}

engine::Node* EngineTest::find(std::string_view path) {
    ulvet::drive::NodeQuery query = ulvet::drive::findInRunningScene(path);
    // ADD_FAILURE marks the test as failed but does not leave it, so callers go on with a null
    // node and have to check for it.
    if (!query) ADD_FAILURE() << query.error;
    return query.node;
}

engine::Node* EngineTest::lookUp(std::string_view path) const {
    return ulvet::drive::findInRunningScene(path).node;
}

engine::Node* EngineTest::withTag(int tag) const {
    engine::Node* running = engine::Director::getInstance()->getRunningScene();
    return running ? firstWithTag(*running, tag) : nullptr;
}

std::vector<std::string> EngineTest::labelTexts(const engine::Node* node) {
    std::vector<std::string> texts;
    if (!node) return texts;
    for (const engine::Node* child : node->getChildren()) {
        if (const auto* label = dynamic_cast<const engine::Label*>(child))
            texts.push_back(label->getString());
    }
    return texts;
}

std::vector<std::string> EngineTest::textsBelow(const engine::Node* node) {
    std::vector<std::string> texts;
    if (node) collectLabelTexts(*node, texts);
    return texts;
}

std::string EngineTest::dump(std::string_view path) {
    // A path that is not found fails the test through find(), while an empty path with no running
    // scene just gives an empty text.
    engine::Node* root = path.empty() ? engine::Director::getInstance()->getRunningScene() : find(path);
    return root ? ulvet::drive::dumpText(*root) : std::string();
}

void EngineTest::tap(std::string_view path) {
    if (engine::Node* node = find(path)) ulvet::drive::tapNode(*node);
}

void EngineTest::tapAt(float x, float y) {
    ulvet::drive::tapAt(engine::Vec2(x, y));
}

void EngineTest::tapNode(const engine::Node* node) {
    if (!node) {
        ADD_FAILURE() << "no node to tap";
        return;
    }
    ulvet::drive::tapNode(*node);
}

void EngineTest::tapTag(int tag) {
    engine::Node* node = withTag(tag);
    if (!node) {
        ADD_FAILURE() << "no node has the tag " << tag;
        return;
    }
    ulvet::drive::tapNode(*node);
}

void EngineTest::drag(engine::Vec2 from, engine::Vec2 to, int moves) {
    ulvet::drive::drag(from, to, moves);
}

void EngineTest::type(std::string_view path, std::string_view text) {
    engine::Node* node = find(path);
    if (!node) return;
    // There are two ways to fail: find() reports a missing node, and this branch reports a node
    // that was found but did not take the text, with the reason from the outcome.
    if (ulvet::drive::InputOutcome outcome = ulvet::drive::typeInto(*node, text); !outcome) {
        ADD_FAILURE() << "typing into \"" << path << "\": " << outcome.error;
    }
}

void EngineTest::pressReturn(std::string_view path) {
    engine::Node* node = find(path);
    if (!node) return;
    if (ulvet::drive::InputOutcome outcome = ulvet::drive::pressReturn(*node); !outcome) {
        ADD_FAILURE() << "return key of \"" << path << "\": " << outcome.error;
    }
}

void EngineTest::back() {
    ulvet::drive::pressBack();
}

const std::vector<engine::MessageBoxRecord>& EngineTest::messageBoxes() const {
    // A reference to the engine's own list, not a snapshot; SetUp() and TearDown() both clear it.
    return engine::shownMessageBoxes();
}

std::vector<std::string> EngineTest::messageTexts(const std::vector<engine::MessageBoxRecord>& boxes) {
    std::vector<std::string> texts;
    for (const engine::MessageBoxRecord& box : boxes) texts.push_back(box.title + "|" + box.text);
    return texts;
}

std::vector<engine::LogLine> EngineTest::logLines() const {
    std::lock_guard lock(logMutex_);
    return logLines_;
}

bool EngineTest::logged(std::string_view text) const {
    std::lock_guard lock(logMutex_);
    for (const engine::LogLine& line : logLines_) {
        // Looks within one line at a time, so a text that spans two log lines is not found. Lines
        // below the priority given to captureLogsFrom() were never stored and cannot match.
        if (line.text.find(text) != std::string::npos) return true;
    }
    return false;
}

bool EngineTest::appEnded() const {
    return engine::Director::getInstance()->isEnded();
}

std::string EngineTest::typeName(const engine::Node& node) {
    return std::string(node.typeName());
}

}  // namespace testkit
