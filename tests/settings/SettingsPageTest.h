// Covers: PersonSet, SecuritySet, MyPhone and MyCard (src/settings/), whose tests use it.
// The fixture of the personal and security screens: the app booted on the loopback server with a signed-in
// member, a way to open a screen and to read what the member would see of it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/QV_Header.h"
#include "engine/Director.h"
#include "engine/EditBox.h"
#include "engine/Scene.h"
#include "support/AppTest.h"

namespace settings_test {

// A success with an empty payload.
inline testkit::Reply okReply() {
    return testkit::Reply::json(R"({"success":true,"payload":{}})");
}

class SettingsPageTest : public testkit::AppTest {
protected:
    void SetUp() override;

    // Replaces the running screen with `screen` and runs the frame that shows it.
    void show(engine::Scene* screen);
    template <typename Screen>
    Screen* running() const {
        return dynamic_cast<Screen*>(engine::Director::getInstance()->getRunningScene());
    }
    // The node is there and it and its ancestors are visible.
    bool shown(std::string_view path) const;
    // Replaces the box's text by typing, as the member would after clearing it.
    void retype(const engine::WeakPtr<engine::EditBox>& box, const std::string& text);
    std::string lastMessage() const { return messageBoxes().empty() ? "" : messageBoxes().back().text; }
    std::string lastTitle() const { return messageBoxes().empty() ? "" : messageBoxes().back().title; }

    // Tags of the requests sent since the screen was shown.
    std::vector<std::string> tags;
};

}  // namespace settings_test
