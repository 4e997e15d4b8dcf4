/*
 * Checks the shared record of message boxes, which keeps text and title in the order shown until
 * it is cleared. The fixture empties it before and after each test because it outlives them. An
 * observer, when set, is told of a box as it is shown, and may show another from inside its call.
 */
#include <gtest/gtest.h>

#include "engine/MessageBox.h"

namespace {

class MessageBoxTest : public ::testing::Test {
protected:
    void SetUp() override { engine::clearShownMessageBoxes(); }
    void TearDown() override {
        // The observer captures a test's local vector by reference, so it must be replaced before
        // another test shows a box.
        engine::setMessageBoxObserver({});
        engine::clearShownMessageBoxes();
    }
};

TEST_F(MessageBoxTest, BoxesStackInTheOrderShown) {
    engine::messageBox("정보를 확인해주세요", "확인");
    engine::messageBox("No Match Version", "Failed");
    const auto& shown = engine::shownMessageBoxes();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, "정보를 확인해주세요");
    EXPECT_EQ(shown[0].title, "확인");
    EXPECT_EQ(shown[1].text, "No Match Version");
    EXPECT_EQ(shown[1].title, "Failed");

    engine::clearShownMessageBoxes();
    EXPECT_TRUE(engine::shownMessageBoxes().empty());
}

TEST_F(MessageBoxTest, TheObserverSeesEachBoxAsItIsShown) {
    std::vector<std::string> seen;
    engine::setMessageBoxObserver([&](const engine::MessageBoxRecord& box) {
        seen.push_back(box.title + ":" + box.text);
        // Showing another box from the observer must not disturb the one being reported.
        if (box.text == "first") engine::messageBox("second", "OK");
    });
    engine::messageBox("first", "OK");
    EXPECT_EQ(seen, (std::vector<std::string>{"OK:first", "OK:second"}));
    EXPECT_EQ(engine::shownMessageBoxes().size(), 2u);
}

}  // namespace
