// Covers: testkit::EngineTest (tests/support/EngineTest.h).
// The engine fixture gives each test its own writable folder that the stores use, the app package
// as search path, a 720-wide design on a 1080 x 2340 screen, and captures boxes and log lines.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/CredentialStore.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/MessageBox.h"
#include "engine/UserDefault.h"
#include "support/EngineTest.h"

namespace {

class EngineFixture : public testkit::EngineTest {};

// The values stored at the end are there for the next test, which looks for the same keys.
TEST_F(EngineFixture, StoresLiveInTheTestsOwnFreshFolder) {
    ASSERT_TRUE(std::filesystem::is_directory(writablePath()));
    EXPECT_TRUE(std::filesystem::is_empty(writablePath()));
    EXPECT_EQ(engine::FileUtils::instance().getWritablePath(), writablePath());
    EXPECT_NE(engine::FileUtils::instance().fullPathForFilename("fonts/1.ttf"), "");

    EXPECT_EQ(engine::UserDefault::instance().getStringForKey("left over"), "")
        << "nothing from an earlier test";
    engine::UserDefault::instance().setStringForKey("left over", "yes");
    engine::CredentialStore::instance().set("password", "secret");
    // rfind with position 0 can match only at the start, so 0 means the path begins with the
    // test's folder; otherwise it gives npos.
    EXPECT_EQ(engine::UserDefault::instance().filePath().rfind(writablePath(), 0), 0u);
    EXPECT_EQ(engine::CredentialStore::instance().storeFilePath().rfind(writablePath(), 0), 0u);
}

// Shows something only when the test above ran earlier in the same process; run alone, it finds
// nothing because nothing was stored.
TEST_F(EngineFixture, EachTestStartsWithoutTheLastOnesValues) {
    EXPECT_EQ(engine::UserDefault::instance().getStringForKey("left over"), "");
    EXPECT_EQ(engine::CredentialStore::instance().get("password"), "");
}

TEST_F(EngineFixture, TheScreenIs720DesignUnitsWide) {
    // 1080 pixels over 720 units is a scale of 1.5, so the height is 2340 / 1.5 = 1560.
    EXPECT_EQ(engine::Director::getInstance()->getVisibleSize(), engine::Size(720, 1560));
}

TEST_F(EngineFixture, MessageBoxesAndLogLinesAreCaptured) {
    // The text comes first and the title second; the two differ so that a swap would show below.
    engine::messageBox("본문", "제목");
    engine::log(engine::kLogInfo, "test", "a line");
    ASSERT_EQ(messageBoxes().size(), 1u);
    EXPECT_EQ(messageBoxes()[0].title, "제목");
    EXPECT_EQ(messageBoxes()[0].text, "본문");
    EXPECT_TRUE(logged("a line"));
    // Looks at the last line only, since others may have been captured before it.
    EXPECT_EQ(logLines().back().tag, "test");
}

}  // namespace
