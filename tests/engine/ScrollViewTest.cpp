// Scroll views: drags through real dispatch, the settle rule on release, offsets set from code.
#include <string>
#include <vector>

#include "InteractiveScene.h"
#include "engine/Menu.h"
#include "engine/ScrollView.h"

using namespace engine;

namespace {

class CountingDelegate : public ScrollViewDelegate {
public:
    void scrollViewDidScroll(ScrollView* view) override { offsets.push_back(view->getContentOffset()); }
    void scrollViewDidZoom(ScrollView*) override { ++zooms; }
    std::vector<Vec2> offsets;
    int zooms = 0;
};

class ScrollViewTest : public enginetest::InteractiveScene {
public:
    // A vertical list: a 600 x 400 window at (50, 100) over content 600 x `contentHeight`.
    ScrollView* list(float contentHeight) {
        ScrollView* view = ScrollView::create(Size(600, 400));
        view->setPosition(Vec2(50, 100));
        view->setDirection(ScrollView::Direction::Vertical);
        view->setContentSize(Size(600, contentHeight));
        view->setDelegate(&delegate);
        scene->addChild(view);
        return view;
    }

    CountingDelegate delegate;
};

TEST_F(ScrollViewTest, TheWindowIsTheViewSizeAndChildrenGoIntoTheContainer) {
    ScrollView* view = list(1000);
    EXPECT_EQ(view->getViewSize(), Size(600, 400));
    EXPECT_EQ(view->getContentSize(), Size(600, 1000));
    EXPECT_EQ(view->getContainer()->getContentSize(), Size(600, 1000));
    EXPECT_EQ(view->getWorldBoundingBox(), Rect(50, 100, 600, 400)) << "placed by its lower-left corner";

    auto* row = Node::create();
    view->addChild(row, 3, 42);
    EXPECT_EQ(row->getParent(), view->getContainer());
    EXPECT_EQ(view->getContainer()->getChildByTag(42), row);
}

TEST_F(ScrollViewTest, ADragMovesTheContainerWithTheFingerAlongItsDirection) {
    ScrollView* view = list(1000);
    view->setContentOffset(Vec2(0, -600));
    delegate.offsets.clear();

    down(Vec2(300, 200));
    move(Vec2(340, 250));
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -550)) << "vertical: the sideways part is ignored";
    EXPECT_TRUE(view->isDragging());
    move(Vec2(340, 400));
    up(Vec2(340, 400));
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -400));
    EXPECT_FALSE(view->isDragging());
    EXPECT_EQ(delegate.offsets, (std::vector<Vec2>{Vec2(0, -550), Vec2(0, -400)})) << "one notice per change";
}

TEST_F(ScrollViewTest, OnReleaseTheOffsetSettlesIntoRange) {
    // Settled y = max(min(y, 0), view height - content height), with a view height of 400.
    struct Case {
        float contentHeight;
        float startY;
        float dragBy;
        float settledY;
    };
    const Case cases[] = {
        {1000, -600, 200, -400},   // inside the range: stays
        {1000, -600, 800, 0},      // pulled past the top end
        {1000, -600, -100, -600},  // pushed past the lowest offset
        {1000, -100, 150, 0},
        {300, 100, 50, 100},  // content smaller than the window: its top stays at the window's top
        {300, 100, -90, 100},
        {400, 0, 60, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "content " << c.contentHeight << " from " << c.startY << " by " << c.dragBy);
        ScrollView* view = list(c.contentHeight);
        view->setContentOffset(Vec2(0, c.startY));
        drag(Vec2(300, 200), Vec2(300, 200 + c.dragBy));
        EXPECT_EQ(view->getContentOffset().y, c.settledY);
        EXPECT_EQ(view->minContainerOffset().y, 400 - c.contentHeight);
        scene->removeAllChildren();
    }
}

TEST_F(ScrollViewTest, WithoutBounceADragStopsAtTheEnds) {
    ScrollView* view = list(1000);
    view->setBounceable(false);
    view->setContentOffset(Vec2(0, -100));
    down(Vec2(300, 200));
    move(Vec2(300, 500));
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
    up(Vec2(300, 500));
}

TEST_F(ScrollViewTest, AnOffsetSetFromCodeIsKeptExactlyEvenOutOfRange) {
    ScrollView* view = list(1000);
    view->setContentOffset(Vec2(0, 250));
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 250));
    view->setContentOffset(Vec2(-5, -2000));
    frames(3);
    EXPECT_EQ(view->getContentOffset(), Vec2(-5, -2000));
    EXPECT_EQ(view->getContainer()->getPosition(), Vec2(-5, -2000));
    EXPECT_EQ(delegate.offsets.back(), Vec2(-5, -2000));
}

TEST_F(ScrollViewTest, AnAnimatedOffsetGlidesThereOverFrames) {
    ScrollView* view = list(1000);
    view->setContentOffset(Vec2(0, -600));
    view->setContentOffset(Vec2(0, -300), true);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -600)) << "nothing moves before a frame";
    frames(2);
    const float midway = view->getContentOffset().y;
    EXPECT_GT(midway, -600);
    EXPECT_LT(midway, -300);
    frames(30);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -300));
}

TEST_F(ScrollViewTest, ItClaimsAndSwallowsOnlyTouchesThatBeginInsideItsWindow) {
    std::vector<std::string> pressed;
    // A full-screen button under the scroll view.
    auto* under = MenuItem::create(Size(720, 1560), [&](Ref*) { pressed.push_back("under"); });
    under->setPosition(Vec2(360, 780));
    scene->addChild(Menu::create(under, nullptr), -1);
    ScrollView* view = list(1000);
    view->setContentOffset(Vec2(0, -600));

    drag(Vec2(300, 600), Vec2(300, 650));  // above the window (it ends at y 500)
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -600));
    EXPECT_EQ(pressed, (std::vector<std::string>{"under"}));

    tap(Vec2(300, 300));
    EXPECT_EQ(pressed.size(), 1u) << "a touch inside the window is swallowed";
}

TEST_F(ScrollViewTest, RowsOfANonSwallowingMenuScrollAndTakeTapsEvenOutsideTheWindow) {
    std::vector<int> pressed;
    ScrollView* view = list(1000);
    view->setContentOffset(Vec2(0, -600));
    // Rows 100 high across the content, row i at content y 50 + 100 i, as a scroll-view menu holds them.
    std::vector<MenuItem*> rows;
    for (int i = 0; i < 10; ++i) {
        MenuItem* row = MenuItem::create(Size(600, 100), [&pressed, i](Ref*) { pressed.push_back(i); });
        row->setPosition(Vec2(300, 50 + 100.0f * static_cast<float>(i)));
        rows.push_back(row);
    }
    Menu* menu = Menu::createWithArray(rows);
    menu->setSwallowsTouches(false);
    view->addChild(menu);

    // World y of row i: 100 (window bottom) - 600 + 50 + 100 i. Row 7 lies at y 250.
    tap(Vec2(300, 250));
    EXPECT_EQ(pressed, (std::vector<int>{7}));

    // The same touch reaches the scroll view under the rows: the list scrolls.
    drag(Vec2(300, 250), Vec2(300, 350));
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -500));

    // Row i now lies at world y -350 + 100 i: row 9 at 550, above the window (100 to 500). Nothing
    // is clipped, so a touch where the row lies still presses it.
    tap(Vec2(300, 550));
    EXPECT_EQ(pressed.back(), 9);
}

TEST_F(ScrollViewTest, ZoomIsReportedToTheDelegate) {
    ScrollView* view = list(1000);
    view->setZoomScale(2);
    EXPECT_EQ(delegate.zooms, 1);
    EXPECT_EQ(view->minContainerOffset(), Vec2(600 - 1200, 400 - 2000));
}

}  // namespace
