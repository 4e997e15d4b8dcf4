/*
 * Checks how log lines reach registered sinks: their order, the lowest priority a sink takes, the
 * cut-off of long formatted lines, and removal of a sink, even from inside its own call. The
 * fixture's own sink takes every priority and collects into a vector, with standard error switched
 * off. Sinks and the standard error switch are shared by the process, so what a test changes it
 * must put back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"

namespace {

class LogTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::setStderrLogging(false);
        // The sink captures the fixture by pointer, so TearDown must remove it before the fixture
        // is destroyed.
        sink_ = engine::addLogSink([this](const engine::LogLine& line) { lines.push_back(line); });
    }
    void TearDown() override {
        engine::removeLogSink(sink_);
        engine::setStderrLogging(true);
    }
    std::vector<engine::LogLine> lines;

private:
    engine::LogSinkId sink_ = 0;
};

TEST_F(LogTest, SinksReceiveEveryLineInOrder) {
    engine::log(engine::kLogDebug, "Ulvet", "started");
    engine::logf(engine::kLogInfo, "Http", "%s completed", "11");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].priority, engine::kLogDebug);
    EXPECT_EQ(lines[0].tag, "Ulvet");
    EXPECT_EQ(lines[0].text, "started");
    EXPECT_EQ(lines[1].priority, engine::kLogInfo);
    EXPECT_EQ(lines[1].text, "11 completed");
}

TEST_F(LogTest, ARemovedSinkGetsNothingAndOthersStillDo) {
    std::vector<std::string> second;
    const engine::LogSinkId id =
        engine::addLogSink([&](const engine::LogLine& line) { second.push_back(line.text); });
    engine::log(engine::kLogWarn, "t", "one");
    engine::removeLogSink(id);
    engine::log(engine::kLogWarn, "t", "two");
    EXPECT_EQ(second, std::vector<std::string>{"one"});
    EXPECT_EQ(lines.size(), 2u);
}

TEST_F(LogTest, ASinkTakesOnlyItsPrioritiesAndALineNoOutputTakesIsNotMade) {
    std::vector<std::string> warnings;
    const engine::LogSinkId id = engine::addLogSink(
        [&](const engine::LogLine& line) { warnings.push_back(line.text); }, engine::kLogWarn);
    engine::log(engine::kLogDebug, "t", "debug");
    engine::log(engine::kLogError, "t", "error");
    EXPECT_EQ(warnings, std::vector<std::string>{"error"});
    EXPECT_EQ(lines.size(), 2u) << "the sink that takes everything still gets both";
    EXPECT_TRUE(engine::isLogged(engine::kLogVerbose));

    // With only the warning sink left (and standard error off), a debug line goes nowhere.
    lines.clear();
    // Called by hand to take the fixture's sink out. It also turns standard error back on, which
    // is why the next line switches it off again.
    TearDown();
    engine::setStderrLogging(false);
    EXPECT_FALSE(engine::isLogged(engine::kLogDebug));
    EXPECT_TRUE(engine::isLogged(engine::kLogWarn));
    engine::logf(engine::kLogDebug, "t", "%s", "unseen");
    engine::setStderrLogging(true);
    EXPECT_TRUE(engine::isLogged(engine::kLogDebug)) << "standard error takes every line";
    engine::setStderrLogging(false);
    engine::removeLogSink(id);
    EXPECT_FALSE(engine::isLogged(engine::kLogError));
    EXPECT_EQ(warnings, std::vector<std::string>{"error"});
    // Registers a new fixture sink, so that the TearDown GoogleTest runs afterwards has one to
    // remove.
    SetUp();
}

TEST_F(LogTest, FormattedLinesAreBounded) {
    const std::string longText(10000, 'x');
    engine::logf(engine::kLogDebug, "t", "%s", longText.c_str());
    ASSERT_EQ(lines.size(), 1u);
    // Of the 10000 characters the first 4095 are kept; the rest is cut without any mark.
    EXPECT_EQ(lines[0].text, std::string(4095, 'x'));
}

TEST_F(LogTest, ASinkMayLogAndRemoveItself) {
    engine::LogSinkId self = 0;
    int calls = 0;
    // The id is known only once addLogSink returns, so the lambda takes it by reference. It
    // removes itself before logging "inner", which keeps the nested line from calling it again.
    self = engine::addLogSink([&](const engine::LogLine& line) {
        ++calls;
        engine::removeLogSink(self);
        if (line.text == "outer") engine::log(engine::kLogDebug, "t", "inner");
    });
    engine::log(engine::kLogDebug, "t", "outer");
    EXPECT_EQ(calls, 1);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, "outer");
    EXPECT_EQ(lines[1].text, "inner");
}

}  // namespace
