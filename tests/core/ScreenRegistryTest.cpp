// Covers: ScreenRegistry (src/app/ScreenRegistry.h), with the names of core/ScreenNames.h and the
// hand-offs by name of core/OpenScreen.h.
#include <gtest/gtest.h>

#include <set>
#include <string_view>

#include "app/ScreenRegistry.h"
#include "core/OpenScreen.h"
#include "core/ScreenNames.h"
#include "engine/Scene.h"
#include "support/AppTest.h"

namespace coretest {
namespace {

using ScreenRegistry = testkit::AppTest;

// A row's factory makes a screen of the row's type name, which is what tree dumps, PATH steps and
// runningScreen() call it, and the screen runs once it replaces the running one.
TEST_F(ScreenRegistry, EveryRowMakesARunningScreenOfItsOwnName) {
    ASSERT_TRUE(boot());
    frames(1);
    for (const ulvet::ScreenEntry& entry : ulvet::registeredScreens()) {
        engine::Scene* screen = entry.create();
        ASSERT_NE(screen, nullptr) << entry.name;
        EXPECT_EQ(screen->typeName(), entry.name);
        EXPECT_TRUE(screen->isType(entry.name)) << entry.name;
        EXPECT_TRUE(screen->isType("Scene")) << entry.name;
        EXPECT_TRUE(ulvet::replaceRunningScreen(screen));
        frames(1);
        EXPECT_EQ(runningScreen(), entry.name);
    }
}

// Each name constant is a row and each row has its constant, once.
TEST_F(ScreenRegistry, TheNameConstantsAreTheRowsOneForOne) {
    std::set<std::string_view> constants;
    for (const ulvet::ScreenName name : ulvet::screens::kAll) {
        EXPECT_TRUE(constants.insert(name.text()).second) << name.text() << " is listed twice";
        EXPECT_NE(ulvet::findScreen(name.text()), nullptr) << name.text() << " is not registered";
    }
    std::set<std::string_view> rows;
    for (const ulvet::ScreenEntry& entry : ulvet::registeredScreens()) {
        EXPECT_TRUE(rows.insert(entry.name).second) << entry.name << " has two rows";
    }
    EXPECT_EQ(rows, constants);
}

// The core builds screens by name only through the maker the app installs when it starts; without
// one, and for a screen that could not be built, the running screen stays.
TEST_F(ScreenRegistry, TheAppsStartInstallsTheCoresWayToOpenByName) {
    ulvet::setScreenMaker(nullptr);
    EXPECT_EQ(ulvet::createScreen(ulvet::screens::kHelp), nullptr);
    ASSERT_TRUE(boot());
    frames(1);
    EXPECT_TRUE(ulvet::replaceRunningScreen(ulvet::screens::kHelp));
    frames(1);
    EXPECT_EQ(runningScreen(), "Help");

    ulvet::setScreenMaker(nullptr);
    EXPECT_FALSE(ulvet::replaceRunningScreen(ulvet::screens::kMain));
    EXPECT_FALSE(ulvet::replaceRunningScreen(nullptr));
    frames(1);
    EXPECT_EQ(runningScreen(), "Help");
}

}  // namespace
}  // namespace coretest
