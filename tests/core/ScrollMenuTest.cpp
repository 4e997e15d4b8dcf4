// Rows of a scroll view pressed through real touches: taps that travel at most 30 points press,
// drags scroll the list and press nothing, and an active area limits where a touch may end.
#include <gtest/gtest.h>

#include <vector>

#include "core/ScrollMenu.h"
#include "engine/Director.h"
#include "engine/MenuItem.h"
#include "engine/ScrollView.h"
#include "support/EngineTest.h"

namespace {

using engine::Vec2;

// A 300 x 200 window at (100, 500) onto six 300 x 100 rows, the top two showing: row i is centred
// at world y 150 + 100 i, so rows 4 and 5 are inside the window and row 3 lies just below it.
class ScrollMenuRows : public testkit::EngineTest {
protected:
    static constexpr Vec2 kTopOffset{0, -400};

    void SetUp() override {
        EngineTest::SetUp();
        list = engine::ScrollView::create(engine::Size(300, 200));
        list->setDirection(engine::ScrollView::Direction::Vertical);
        list->setContentSize(engine::Size(300, 600));
        list->setPosition(100, 500);
        for (int i = 0; i < 6; ++i) {
            auto* row = engine::MenuItem::create(engine::Size(300, 100),
                                                 [this, i](engine::Ref*) { pressed.push_back(i); });
            row->setPosition(150, 50 + 100 * i);
            ScrollMenu* menu = ScrollMenu::create(row, nullptr);
            menu->setPosition(0, 0);
            list->addChild(menu);
            menus.push_back(menu);
        }
        list->setContentOffset(kTopOffset);
        scene()->addChild(list);
    }

    engine::ScrollView* list = nullptr;
    std::vector<ScrollMenu*> menus;
    std::vector<int> pressed;
};

TEST_F(ScrollMenuRows, ATouchPressesWhenItTravelsAtMostThirtyPointsOnEachAxis) {
    struct Case {
        float dx, dy;
        bool presses;
    };
    for (const Case& c :
         {Case{0, 0, true}, Case{30, 0, true}, Case{0, 30, true}, Case{-30, -30, true}, Case{25, 25, true},
          Case{30.5f, 0, false}, Case{0, 30.5f, false}, Case{-30.5f, 0, false}, Case{0, -30.5f, false}}) {
        pressed.clear();
        list->setContentOffset(kTopOffset);
        const Vec2 start(250, 650);
        drag(start, start + Vec2(c.dx, c.dy), 1);
        EXPECT_EQ(pressed, c.presses ? std::vector<int>{5} : std::vector<int>{}) << c.dx << ", " << c.dy;
        EXPECT_FALSE(menus[5]->isTrackingTouch());
        EXPECT_FALSE(menus[5]->getSelectedItem());
    }
}

TEST_F(ScrollMenuRows, ADragScrollsTheListAndPressesNothing) {
    drag(Vec2(250, 560), Vec2(250, 660));
    EXPECT_TRUE(pressed.empty());
    EXPECT_EQ(list->getContentOffset(), Vec2(0, -300)) << "the scroll view got the same touch";
    EXPECT_EQ(menus[4]->touchStart, Vec2(250, 560));
    EXPECT_EQ(menus[4]->touchEnd, Vec2(250, 660));

    // Two rows further down the list now show and take a plain tap.
    tapAt(250, 560);
    EXPECT_EQ(pressed, std::vector<int>{3});
}

TEST_F(ScrollMenuRows, WithoutAnActiveAreaARowOutsideTheWindowStillPresses) {
    tapAt(250, 450);
    EXPECT_EQ(pressed, std::vector<int>{3});
}

TEST_F(ScrollMenuRows, AnActiveAreaRefusesTouchesThatEndOutsideIt) {
    for (ScrollMenu* menu : menus) menu->setActiveArea(engine::Rect(100, 500, 300, 200));
    EXPECT_TRUE(menus[0]->activeAreaSet);

    tapAt(250, 450);
    EXPECT_TRUE(pressed.empty()) << "row 3 lies below the window";

    drag(Vec2(250, 690), Vec2(250, 700), 1);  // ends on the border
    EXPECT_EQ(pressed, std::vector<int>{5});

    pressed.clear();
    list->setContentOffset(kTopOffset);
    drag(Vec2(250, 690), Vec2(250, 700.5f), 1);
    EXPECT_TRUE(pressed.empty());
}

TEST_F(ScrollMenuRows, TheViewsWindowAsAreaFollowsTheViewAndItsScrolling) {
    for (ScrollMenu* menu : menus) menu->setActiveArea(list);
    tapAt(250, 450);
    EXPECT_TRUE(pressed.empty()) << "row 3 lies below the window";

    // A drag that starts on a row scrolls; the rows that come into the window then take taps.
    drag(Vec2(250, 560), Vec2(250, 660));
    EXPECT_TRUE(pressed.empty());
    tapAt(250, 560);
    EXPECT_EQ(pressed, std::vector<int>{3});

    // The page moves the view down by 200: the window goes with it, the old place takes nothing.
    pressed.clear();
    list->setPosition(100, 300);
    tapAt(250, 560);
    EXPECT_TRUE(pressed.empty());
    tapAt(250, 360);
    EXPECT_EQ(pressed, std::vector<int>{3});
}

TEST_F(ScrollMenuRows, ARowMenuSitsAtTheOriginInsideTheWindow) {
    auto* row =
        engine::MenuItem::create(engine::Size(300, 100), [this](engine::Ref*) { pressed.push_back(9); });
    row->setPosition(150, 750);  // world y 850, above the window
    ScrollMenu* menu = ScrollMenu::forRow(row, list);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getPosition(), Vec2(0, 0));
    EXPECT_TRUE(menu->activeAreaSet);
    EXPECT_EQ(menu->activeArea, engine::Rect(100, 500, 300, 200));
    list->addChild(menu);
    tapAt(250, 850);
    EXPECT_TRUE(pressed.empty());
}

using ScrollMenuSetUp = testkit::EngineTest;

TEST_F(ScrollMenuSetUp, FillsTheWindowAndTakesItemsUpToTheFirstNull) {
    ScrollMenu* empty = ScrollMenu::create(nullptr);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getChildrenCount(), 0u);
    EXPECT_FALSE(empty->activeAreaSet);
    EXPECT_FALSE(empty->isSwallowsTouches());

    auto* a = engine::MenuItem::create(engine::Size(10, 10));
    auto* b = engine::MenuItem::create(engine::Size(10, 10));
    auto* c = engine::MenuItem::create(engine::Size(10, 10));
    ScrollMenu* two = ScrollMenu::create(a, b, nullptr, c);
    ASSERT_NE(two, nullptr);
    ASSERT_EQ(two->getChildrenCount(), 2u);
    EXPECT_EQ(two->getChildren()[1], b);
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    EXPECT_EQ(two->getContentSize(), window);
    EXPECT_EQ(two->getPosition(), Vec2(window.width / 2, window.height / 2));
    EXPECT_TRUE(two->isIgnoreAnchorPointForPosition());
}

}  // namespace
