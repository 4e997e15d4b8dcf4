// Covers: PersonSet, SecuritySet, MyPhone and MyCard (src/settings/); the fixture of SettingsPageTest.h.
#include "settings/SettingsPageTest.h"

#include "core/RecordFill.h"
#include "drive/Input.h"
#include "engine/HttpClient.h"

namespace settings_test {

void SettingsPageTest::SetUp() {
    AppTest::SetUp();
    ASSERT_TRUE(boot());
    QV_Header* shared = QV_Header::g();
    shared->mainStartPending = false;
    ulvet::storeToken(*shared, "tok-7");
    engine::HttpClient::getInstance()->setObserver(
        {[this](const engine::HttpRequest& sent) { tags.push_back(sent.getTag()); }, {}});
}

void SettingsPageTest::show(engine::Scene* screen) {
    engine::Director::getInstance()->replaceScene(screen);
    frames(1);
    tags.clear();
}

bool SettingsPageTest::shown(std::string_view path) const {
    for (const engine::Node* node = lookUp(path); node; node = node->getParent()) {
        if (!node->isVisible()) return false;
        if (!node->getParent()) return true;
    }
    return false;
}

void SettingsPageTest::retype(const engine::WeakPtr<engine::EditBox>& box, const std::string& text) {
    ASSERT_NE(box.get(), nullptr);
    box->setText("");
    ASSERT_TRUE(ulvet::drive::typeInto(*box.get(), text));
}

}  // namespace settings_test
