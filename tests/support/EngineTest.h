// The fixture of every engine and screen test: a fresh director with a 1080 x 2340 screen and a
// 720-wide design, a fresh writable folder, the app package as search path, the desktop host, and
// captured message boxes and log lines. Time moves by frames that wait for the network; input goes
// through real dispatch; nodes are found by PATH (see tools/drive/NodePath.h).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "drive/Frames.h"
#include "engine/Geometry.h"
#include "engine/Log.h"
#include "engine/MessageBox.h"
#include "host/DesktopHost.h"
#include "support/ScratchFolder.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace testkit {

class EngineTest : public ::testing::Test {
public:
    static constexpr engine::Size kScreenPixels{1080, 2340};
    static constexpr float kDesignWidth = 720;

protected:
    void SetUp() override;
    void TearDown() override;

public:
    // The running scene; a fresh empty one is started when none runs yet.
    engine::Scene* scene();

    // --- Time ---------------------------------------------------------------------------------
    ulvet::drive::FrameRun frames(long count);
    ulvet::drive::FrameRun wait(double seconds);

    // --- The tree -----------------------------------------------------------------------------
    // The node at PATH below the running scene; a test failure (and null) when there is none.
    engine::Node* find(std::string_view path);
    // The node at PATH, or null without failing.
    engine::Node* lookUp(std::string_view path) const;
    bool exists(std::string_view path) const { return lookUp(path) != nullptr; }
    template <typename T>
    T* findAs(std::string_view path) {
        engine::Node* node = find(path);
        T* typed = dynamic_cast<T*>(node);
        if (node && !typed) ADD_FAILURE() << "PATH \"" << path << "\" is a " << typeName(*node);
        return typed;
    }
    // The text dump of the running scene, or of the node at PATH.
    std::string dump(std::string_view path = {});

    // --- Input, through real dispatch ---------------------------------------------------------
    // Each fails the test (and does nothing) when PATH finds nothing.
    void tap(std::string_view path);
    void tapAt(float x, float y);
    void drag(engine::Vec2 from, engine::Vec2 to, int moves = 4);
    void type(std::string_view path, std::string_view text);
    void pressReturn(std::string_view path);
    void back();

    // --- What the app did ---------------------------------------------------------------------
    const std::vector<engine::MessageBoxRecord>& messageBoxes() const;
    std::vector<engine::LogLine> logLines() const;
    // True when some log line's text contains `text`.
    bool logged(std::string_view text) const;
    // From now on, captures only lines of `lowestPriority` and above (every line by default).
    void captureLogsFrom(int lowestPriority);
    host::DesktopHost& host() { return *host_; }
    bool appEnded() const;

    // The test's writable folder, ending in "/".
    const std::string& writablePath() const { return folder_->path(); }

private:
    static std::string typeName(const engine::Node& node);

    std::unique_ptr<ScratchFolder> folder_;
    std::unique_ptr<host::DesktopHost> host_;
    engine::LogSinkId logSink_ = 0;
    mutable std::mutex logMutex_;
    std::vector<engine::LogLine> logLines_;
};

}  // namespace testkit
