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
    // The first node with `tag` below the running scene, depth first in drawing order; null when
    // there is none.
    engine::Node* withTag(int tag) const;
    // The text dump of the running scene, or of the node at PATH.
    std::string dump(std::string_view path = {});
    // The texts of the labels directly under `node`, in child order.
    static std::vector<std::string> labelTexts(const engine::Node* node);
    // The texts of every label at and below `node`, a node before its children and children in
    // drawing order; empty for a null node.
    static std::vector<std::string> textsBelow(const engine::Node* node);

    // --- Input, through real dispatch ---------------------------------------------------------
    // Each fails the test (and does nothing) when PATH finds nothing.
    void tap(std::string_view path);
    void tapAt(float x, float y);
    // A tap at the centre of the node's box; a null node fails the test.
    void tapNode(const engine::Node* node);
    // A tap on withTag(tag); fails the test when no node has the tag.
    void tapTag(int tag);
    void drag(engine::Vec2 from, engine::Vec2 to, int moves = 4);
    void type(std::string_view path, std::string_view text);
    void pressReturn(std::string_view path);
    void back();

    // --- What the app did ---------------------------------------------------------------------
    const std::vector<engine::MessageBoxRecord>& messageBoxes() const;
    // "title|text" of each box, in order.
    static std::vector<std::string> messageTexts(const std::vector<engine::MessageBoxRecord>& boxes);
    // "title|text" of every message box shown so far.
    std::vector<std::string> shownMessages() const { return messageTexts(messageBoxes()); }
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
