// Menus and menu items, driven through real touch dispatch.
#include <string>
#include <vector>

#include "InteractiveScene.h"
#include "PngFile.h"
#include "TempFolder.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"

using namespace engine;

namespace {

// Presses are collected in `pressed` in the order the callbacks run, so a test can check both
// which item was activated and in what order.
class MenuTest : public enginetest::InteractiveScene {
public:
    // A 100 x 100 invisible button centred at `centre` that records its presses under `name`.
    MenuItem* button(Vec2 centre, const std::string& name) {
        // The name is captured by value because the callback outlives the parameter; the fixture
        // pointer must stay valid for as long as the item can be pressed.
        MenuItem* item = MenuItem::create(Size(100, 100), [this, name](Ref*) { pressed.push_back(name); });
        item->setPosition(centre);
        return item;
    }
    // Without a parent the menu goes straight into the fixture's scene. The plain pointer returned
    // does not keep the menu alive, so tests that take it out and use it again hold a RefPtr.
    Menu* menuWith(MenuItem* item, Node* parent = nullptr, int z = 0) {
        Menu* menu = Menu::create(item, nullptr);
        (parent ? parent : scene)->addChild(menu, z);
        return menu;
    }

    std::vector<std::string> pressed;
};

TEST_F(MenuTest, ItemsAreHitWhereTheirBoxLiesInTheWorld) {
    auto* layer = Layer::create();
    layer->setPosition(Vec2(200, 300));
    scene->addChild(layer);
    // The layer at (200, 300) and the item at (100, 100) add up to a centre of (300, 400), and
    // half the item's size lies on either side of it.
    Menu* menu = menuWith(button(Vec2(100, 100), "a"), layer);
    EXPECT_EQ(menu->getPosition(), Vec2(0, 0));

    // The item's box in the world: 250..350 x 350..450.
    tap(Vec2(249, 349));
    tap(Vec2(250, 350));  // the corner counts as inside
    // One unit past the right edge at mid height, so x alone decides that it misses.
    tap(Vec2(351, 400));
    EXPECT_EQ(pressed, (std::vector<std::string>{"a"}));
}

TEST_F(MenuTest, ActivatesOnReleaseOnlyWhenTheFingerIsStillOnTheItem) {
    MenuItem* item = button(Vec2(300, 300), "a");
    Ref* sender = nullptr;
    // Replaces the callback that button() installed, so that the sender can be recorded along with
    // the press.
    item->setCallback([&](Ref* s) {
        sender = s;
        pressed.push_back("a");
    });
    menuWith(item);

    down(Vec2(300, 300));
    EXPECT_TRUE(item->isSelected());
    EXPECT_TRUE(pressed.empty()) << "nothing happens before the release";
    up(Vec2(300, 300));
    EXPECT_EQ(pressed.size(), 1u);
    EXPECT_EQ(sender, item);
    EXPECT_FALSE(item->isSelected());

    // Off the item at release: nothing.
    drag(Vec2(300, 300), Vec2(600, 600));
    // The count is still the 1 of the press before, so a release off the item adds nothing.
    EXPECT_EQ(pressed.size(), 1u);

    // Out and back in: pressed.
    down(Vec2(300, 300));
    move(Vec2(600, 600));
    // Leaving the item unselects it but does not end the touch: the menu goes on following the
    // finger, which is how moving back can select the item again.
    EXPECT_FALSE(item->isSelected());
    move(Vec2(310, 290));
    EXPECT_TRUE(item->isSelected());
    up(Vec2(310, 290));
    EXPECT_EQ(pressed.size(), 2u);
}

TEST_F(MenuTest, SelectionFollowsTheFingerAndReleaseActivatesTheItemUnderIt) {
    MenuItem* a = button(Vec2(100, 100), "a");
    MenuItem* b = button(Vec2(300, 100), "b");
    scene->addChild(Menu::create(a, b, nullptr));

    down(Vec2(100, 100));
    EXPECT_TRUE(a->isSelected());
    move(Vec2(300, 100));
    EXPECT_FALSE(a->isSelected());
    EXPECT_TRUE(b->isSelected());
    // The press began on "a", but the item under the finger at release is what counts, so only "b"
    // is activated.
    up(Vec2(300, 100));
    EXPECT_EQ(pressed, (std::vector<std::string>{"b"}));
}

TEST_F(MenuTest, CancelUnselectsAndActivatesNothing) {
    MenuItem* item = button(Vec2(100, 100), "a");
    menuWith(item);
    down(Vec2(100, 100));
    // A cancel ends the touch without a release, so it has to clear the selection itself and must
    // not run the callback.
    dispatcher()->touchCancelled(0);
    EXPECT_FALSE(item->isSelected());
    EXPECT_TRUE(pressed.empty());
    tap(Vec2(100, 100));
    EXPECT_EQ(pressed.size(), 1u) << "the menu waits for the next touch again";
}

TEST_F(MenuTest, ItemsAndMenusThatCannotBePressedTakeNoTouch) {
    struct Case {
        const char* name;
        // Lambdas without captures convert to plain function pointers, so whatever a case needs is
        // handed in as arguments.
        void (*disable)(Node* ancestor, Menu* menu, MenuItem* item);
    };
    const Case cases[] = {
        {"hidden ancestor", [](Node* ancestor, Menu*, MenuItem*) { ancestor->setVisible(false); }},
        {"hidden menu", [](Node*, Menu* menu, MenuItem*) { menu->setVisible(false); }},
        {"disabled menu", [](Node*, Menu* menu, MenuItem*) { menu->setEnabled(false); }},
        {"hidden item", [](Node*, Menu*, MenuItem* item) { item->setVisible(false); }},
        {"disabled item", [](Node*, Menu*, MenuItem* item) { item->setEnabled(false); }},
        {"paused menu", [](Node*, Menu* menu, MenuItem*) { menu->pause(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pressed.clear();
        auto* ancestor = Layer::create();
        scene->addChild(ancestor);
        MenuItem* item = button(Vec2(100, 100), "top");
        Menu* menu = menuWith(item, ancestor);
        // A menu below shows whether the touch went through.
        menuWith(button(Vec2(100, 100), "below"), scene, -1);
        // Applied after both menus are in the scene and before the touch begins, so the one
        // difference between the cases is what has been switched off.
        c.disable(ancestor, menu, item);
        tap(Vec2(100, 100));
        EXPECT_EQ(pressed, (std::vector<std::string>{"below"}));
        // Empties the scene between cases; otherwise a menu left from the previous case could take
        // the next tap.
        scene->removeAllChildren();
    }
}

TEST_F(MenuTest, TheTopmostMenuGetsTheTouchAndSwallowsIt) {
    struct Case {
        const char* name;
        // Builds two overlapping menus and names the one expected on top.
        void (*build)(MenuTest& test);
    };
    const Case cases[] = {
        {"higher z wins over earlier added",
         [](MenuTest& t) {
             t.menuWith(t.button(Vec2(100, 100), "top"), t.scene, 5);
             t.menuWith(t.button(Vec2(100, 100), "below"), t.scene, 1);
         }},
        {"later added wins at equal z",
         [](MenuTest& t) {
             t.menuWith(t.button(Vec2(100, 100), "below"));
             t.menuWith(t.button(Vec2(100, 100), "top"));
         }},
        {"a child is above its parent",
         [](MenuTest& t) {
             Menu* outer = t.menuWith(t.button(Vec2(100, 100), "below"));
             // The inner menu is a child of the outer one at z 0, and such a child is drawn after
             // its parent, so it gets the touch first.
             t.menuWith(t.button(Vec2(100, 100), "top"), outer);
         }},
        {"a higher z parent lifts its children",
         [](MenuTest& t) {
             auto* parent = Layer::create();
             t.scene->addChild(parent, 3);
             // This menu has z 0 within its parent, yet it beats the menu at z 2, because the
             // parent's 3 is compared first.
             t.menuWith(t.button(Vec2(100, 100), "top"), parent);
             t.menuWith(t.button(Vec2(100, 100), "below"), t.scene, 2);
         }},
        {"a negative z child is below its parent's own menu",
         [](MenuTest& t) {
             Menu* outer = t.menuWith(t.button(Vec2(100, 100), "top"));
             // At -1 the child is drawn before its parent, so here the outer menu is on top, the
             // reverse of the case with a child at z 0.
             t.menuWith(t.button(Vec2(100, 100), "below"), outer, -1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pressed.clear();
        c.build(*this);
        tap(Vec2(100, 100));
        EXPECT_EQ(pressed, (std::vector<std::string>{"top"}));
        scene->removeAllChildren();
    }
}

TEST_F(MenuTest, AMenuThatDoesNotSwallowLetsTheMenuBelowPressToo) {
    Menu* top = menuWith(button(Vec2(100, 100), "top"));
    menuWith(button(Vec2(100, 100), "below"), scene, -1);
    top->setSwallowsTouches(false);
    tap(Vec2(100, 100));
    // Both menus claim the same touch, and the order shows that the upper one is still served
    // first.
    EXPECT_EQ(pressed, (std::vector<std::string>{"top", "below"}));
}

TEST_F(MenuTest, AMenuRemovedWhileATouchIsDeliveredGetsNothingMore) {
    // Declared ahead of the item because the callback captures it by reference; it gets its value
    // further down, before the tap can run the callback.
    Menu* below = nullptr;
    MenuItem* top = MenuItem::create(Size(100, 100), [&](Ref*) {
        pressed.push_back("top");
        below->removeFromParent();
    });
    top->setPosition(Vec2(100, 100));
    // If the top menu swallowed the touch, the lower one would never hear it and the test would
    // pass without proving anything about the removal.
    menuWith(top)->setSwallowsTouches(false);
    below = menuWith(button(Vec2(100, 100), "below"), scene, -1);

    tap(Vec2(100, 100));
    // The lower menu was still in the scene when the touch began. The top item's callback removes
    // it at the release, so its own release step must no longer run.
    EXPECT_EQ(pressed, (std::vector<std::string>{"top"}));
}

TEST_F(MenuTest, AnItemMayRemoveItsOwnMenuFromItsCallback) {
    Menu* menu = nullptr;
    MenuItem* item = MenuItem::create(Size(100, 100), [&](Ref*) {
        pressed.push_back("a");
        menu->removeFromParent();
    });
    item->setPosition(Vec2(100, 100));
    menu = menuWith(item);
    // A weak pointer does not keep the menu alive, so it can show when the menu is really gone.
    WeakPtr<Menu> watch(menu);

    tap(Vec2(100, 100));
    frames(2);
    EXPECT_EQ(watch.get(), nullptr) << "the removed menu is gone once the frame ends";
    // A second tap on the same spot must find nothing, so the list still holds the one press from
    // before.
    tap(Vec2(100, 100));
    EXPECT_EQ(pressed, (std::vector<std::string>{"a"}));
}

TEST_F(MenuTest, AMenuLeavingTheSceneMidTouchPressesNothing) {
    MenuItem* item = button(Vec2(100, 100), "a");
    Menu* menu = menuWith(item);
    // Removal drops the scene's hold on the menu; this reference keeps the menu and its item alive
    // for the checks below and for adding it back.
    RefPtr<Menu> keep(menu);
    down(Vec2(100, 100));
    menu->removeFromParentAndCleanup(false);
    // The item is unselected as soon as the menu leaves the scene, without waiting for the release
    // that follows.
    EXPECT_FALSE(item->isSelected());
    up(Vec2(100, 100));
    EXPECT_TRUE(pressed.empty());

    scene->addChild(menu);
    tap(Vec2(100, 100));
    EXPECT_EQ(pressed, (std::vector<std::string>{"a"})) << "back in the scene it works again";
}

TEST_F(MenuTest, AMenuRemovedWithCleanupAndAddedAgainStillTakesTouches) {
    Menu* menu = menuWith(button(Vec2(100, 100), "a"));
    RefPtr<Menu> keep(menu);
    // Unlike removeFromParentAndCleanup(false) in the test above, this removal cleans up as well,
    // and the menu must still hear touches once it is added again.
    menu->removeFromParent();
    scene->addChild(menu);
    tap(Vec2(100, 100));
    EXPECT_EQ(pressed, (std::vector<std::string>{"a"}));
}

TEST_F(MenuTest, ItemsGetZOrdersInListOrderAndTheLastDrawnIsOnTop) {
    MenuItem* first = button(Vec2(100, 100), "first");
    MenuItem* second = button(Vec2(120, 100), "second");
    // The list is given without a closing nullptr here, and both items are still taken in.
    scene->addChild(Menu::create(first, second));
    EXPECT_EQ(first->getLocalZOrder(), 0);
    EXPECT_EQ(second->getLocalZOrder(), 1);
    // The boxes span 50..150 and 70..170 in x, so 110 lies in both and the higher z order has to
    // decide.
    tap(Vec2(110, 100));
    EXPECT_EQ(pressed, (std::vector<std::string>{"second"}));
}

// A menu subclass that wraps each touch step, as a scrolling list's menu does: the steps it
// overrides run through the menu's own listener, and the menu's logic still runs when it calls them.
class WrappingMenu : public Menu {
public:
    static WrappingMenu* create(MenuItem* item) {
        auto* menu = new WrappingMenu();
        if (!menu->initWithArray({item})) {
            // A new object starts with one reference held by its creator. If the set-up fails,
            // that reference is released here, which frees the menu; otherwise autorelease hands
            // it on, and the caller must add the menu to a parent to keep it.
            menu->release();
            return nullptr;
        }
        menu->autorelease();
        return menu;
    }
    bool onTouchBegan(Touch* touch, Event* event) override {
        steps.push_back("began");
        // With `refuse` set, the menu's own step is not even called, so it starts no tracking;
        // returning false leaves the touch unclaimed, and no move or end follows.
        return !refuse && Menu::onTouchBegan(touch, event);
    }
    void onTouchMoved(Touch* touch, Event* event) override {
        steps.push_back("moved");
        Menu::onTouchMoved(touch, event);
    }
    void onTouchEnded(Touch* touch, Event* event) override {
        steps.push_back("ended");
        Menu::onTouchEnded(touch, event);
    }

    std::vector<std::string> steps;
    bool refuse = false;
};

TEST_F(MenuTest, ASubclassWrapsTheTouchStepsAndCallsTheMenusOwn) {
    auto* menu = WrappingMenu::create(button(Vec2(100, 100), "a"));
    ASSERT_NE(menu, nullptr);
    scene->addChild(menu);
    // One step gives exactly one "moved" entry, and (110, 90) is still inside the item's 50..150
    // box, so the release activates it.
    drag(Vec2(100, 100), Vec2(110, 90), 1);
    EXPECT_EQ(menu->steps, (std::vector<std::string>{"began", "moved", "ended"}));
    EXPECT_EQ(pressed, (std::vector<std::string>{"a"}));

    // A step the subclass does not override (cancel) is the menu's own.
    down(Vec2(100, 100));
    dispatcher()->touchCancelled(0);
    // Cancel goes straight to the menu's own handler, which stops the tracking, and `steps` gets
    // no entry for it.
    EXPECT_FALSE(menu->isTrackingTouch());

    menu->refuse = true;
    tap(Vec2(100, 100));
    EXPECT_EQ(pressed.size(), 1u) << "a refused touch is not claimed, so nothing is pressed";
}

TEST_F(MenuTest, OneHandlerServesManyItemsByTheirTagsOrABoundNumber) {
    std::vector<int> seen;
    // The cast is valid because the sender is the pressed item itself, and a menu item is a Node.
    const auto byTag = [&](Ref* sender) { seen.push_back(static_cast<Node*>(sender)->getTag()); };
    MenuItem* first = MenuItem::create(Size(100, 100), byTag);
    first->setTag(4000);
    first->setPosition(Vec2(100, 100));
    MenuItem* second = MenuItem::create(Size(100, 100), byTag);
    second->setTag(4001);
    second->setPosition(Vec2(300, 100));
    const int row = 7;
    // The row is copied into the callback, so the item carries its own number and needs no tag;
    // `seen` is shared by reference.
    MenuItem* bound = MenuItem::create(Size(100, 100), [&seen, row](Ref*) { seen.push_back(row); });
    bound->setPosition(Vec2(500, 100));
    scene->addChild(Menu::create(first, second, bound, nullptr));

    tap(Vec2(300, 100));
    tap(Vec2(100, 100));
    tap(Vec2(500, 100));
    EXPECT_EQ(seen, (std::vector<int>{4001, 4000, 7}));
}

// --- Items ----------------------------------------------------------------------------------------

TEST_F(MenuTest, ToggleAdvancesItsStateBeforeTheCallback) {
    std::vector<std::size_t> seen;
    auto* toggle = MenuItemToggle::createWithCallback(
        [&](Ref* sender) { seen.push_back(static_cast<MenuItemToggle*>(sender)->getSelectedIndex()); },
        MenuItem::create(Size(60, 60)), MenuItem::create(Size(60, 60)), nullptr);
    ASSERT_NE(toggle, nullptr);
    toggle->setPosition(Vec2(100, 100));
    scene->addChild(Menu::create(toggle, nullptr));
    EXPECT_EQ(toggle->getSelectedIndex(), 0u);

    tap(Vec2(100, 100));
    tap(Vec2(100, 100));
    // The first tap moves from state 0 to 1 and the second wraps round to 0. The callback reads
    // the index after the change, so the list is 1, 0 and not 0, 1.
    EXPECT_EQ(seen, (std::vector<std::size_t>{1, 0}));

    toggle->setSelectedIndex(1);
    EXPECT_EQ(toggle->getSelectedIndex(), 1u);
    EXPECT_EQ(toggle->getSelectedItem(), toggle->getSubItems()[1].get());
    EXPECT_EQ(seen.size(), 2u) << "setting the state from code calls nothing";
    // With two states, 7 is out of range and is ignored: the index stays at 1 instead of being
    // clamped or wrapped.
    toggle->setSelectedIndex(7);
    EXPECT_EQ(toggle->getSelectedIndex(), 1u);
}

TEST_F(MenuTest, OneNodeMayBeTheNormalAndThePressedImage) {
    auto* face = LayerColor::create(Color4B{0, 0, 0, 0}, 200, 80);
    auto* item = MenuItemSprite::create(face, face, [this](Ref*) { pressed.push_back("a"); });
    ASSERT_NE(item, nullptr);
    // A node can have only one parent, so an image used for both states is added as one child and
    // not twice.
    EXPECT_EQ(item->getChildrenCount(), 1u);
    EXPECT_EQ(item->getContentSize(), Size(200, 80));
    item->setPosition(Vec2(360, 640));
    scene->addChild(Menu::create(item, nullptr));

    down(Vec2(360, 640));
    // Showing the pressed image and hiding the normal one act on the same node here, so the hiding
    // must not win.
    EXPECT_TRUE(face->isVisible()) << "the shared image stays shown when pressed";
    up(Vec2(360, 640));
    EXPECT_EQ(pressed, (std::vector<std::string>{"a"}));

    // Dropping the pressed image must not take the node out of the item while it still serves as
    // the normal image.
    item->setSelectedImage(nullptr);
    EXPECT_EQ(face->getParent(), item) << "still the normal image";
}

TEST_F(MenuTest, SpriteItemShowsOneImageForItsState) {
    auto* normal = LayerColor::create(Color4B{}, 50, 50);
    auto* pressedImage = LayerColor::create(Color4B{}, 50, 50);
    auto* disabled = LayerColor::create(Color4B{}, 50, 50);
    auto* item = MenuItemSprite::create(normal, pressedImage, disabled);
    // The lambda captures the pointers by reference and reads the flags afresh on each call, so it
    // can be used again after every change of state.
    auto shown = [&] {
        return std::vector<bool>{normal->isVisible(), pressedImage->isVisible(), disabled->isVisible()};
    };
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));
    item->selected();
    EXPECT_EQ(shown(), (std::vector<bool>{false, true, false}));
    // Back to the normal state first, so that the check below sees the effect of disabling alone.
    item->unselected();
    item->setEnabled(false);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, true}));
}

TEST_F(MenuTest, ControlsInsideAnItemsImageGetTheTouchBeforeTheItem) {
    // A pop-up panel that swallows taps on its background, with a button of its own on it.
    auto* panel = LayerColor::create(Color4B{0, 0, 0, 180}, 720, 1560);
    auto* swallower = MenuItemSprite::create(panel, panel, [this](Ref*) { pressed.push_back("panel"); });
    swallower->setPosition(Vec2(360, 780));
    scene->addChild(Menu::create(swallower, nullptr));
    // The inner menu hangs inside the panel, which is itself the image of the outer item. Being
    // deeper in the tree, it is drawn later and hears the touch first.
    menuWith(button(Vec2(100, 100), "inner"), panel);

    tap(Vec2(100, 100));
    // This point is outside the inner button's 50..150 box but on the panel, so the touch passes
    // the inner menu by and reaches the item behind it.
    tap(Vec2(500, 500));
    EXPECT_EQ(pressed, (std::vector<std::string>{"inner", "panel"}));
}

// --- Image and label items -----------------------------------------------------------------------

class PackageMenuTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        // FileUtils is one shared instance, so the paths are saved here and put back in TearDown;
        // otherwise later tests would search this test's temporary folder.
        savedSearchPaths = FileUtils::instance().searchPaths();
        // The temporary folder comes first, so the pictures written below are found there, while
        // the package folder supplies the font for the label test.
        FileUtils::instance().setSearchPaths({package.path(), ULVET_PACKAGE_DIR "/"});
        enginetest::writePng(package.path() + "btn.png", 640, 96);
        // The pressed picture is made larger than the normal one on purpose, so a hit area taken
        // from the wrong picture can be told apart.
        enginetest::writePng(package.path() + "btn-on.png", 672, 100);
    }
    void TearDown() override {
        FileUtils::instance().setSearchPaths(savedSearchPaths);
        MenuTest::TearDown();
    }

    enginetest::TempFolder package;
    std::vector<std::string> savedSearchPaths;
};

TEST_F(PackageMenuTest, AnImageButtonTakesItsHitAreaFromTheNormalPicture) {
    MenuItemImage* item =
        MenuItemImage::create("btn.png", "btn-on.png", [this](Ref*) { pressed.push_back("btn"); });
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getContentSize(), Size(640, 96));
    EXPECT_EQ(item->debugImage(), "btn.png");
    item->setPosition(Vec2(360, 200));
    scene->addChild(Menu::create(item, nullptr));

    tap(Vec2(40, 152));   // the lower-left corner of 40..680 x 152..248
    // The normal picture ends at 680, while one of 672 centred on 360 would reach 696, so a press
    // at 690 would mean the pressed picture had set the hit area.
    tap(Vec2(690, 200));  // beside it
    EXPECT_EQ(pressed, (std::vector<std::string>{"btn"}));

    down(Vec2(360, 200));
    EXPECT_TRUE(item->getSelectedImage()->isVisible());
    EXPECT_FALSE(item->getNormalImage()->isVisible());
    up(Vec2(360, 200));
    EXPECT_TRUE(item->getNormalImage()->isVisible());
}

TEST_F(PackageMenuTest, AnImageButtonWithoutItsNormalPictureIsNotMade) {
    EXPECT_EQ(MenuItemImage::create("res/none.png", "btn-on.png"), nullptr);
    // The two pictures are not treated alike: without the normal one there is no item, without the
    // pressed one the item is made and has no selected image.
    MenuItemImage* withoutPressed = MenuItemImage::create("btn.png", "res/none.png");
    ASSERT_NE(withoutPressed, nullptr);
    EXPECT_EQ(withoutPressed->getSelectedImage(), nullptr);
}

TEST_F(PackageMenuTest, ALabelItemReadsAsItsLabel) {
    Label* label = Label::createWithTTF("로그인", "fonts/1.ttf", 30);
    ASSERT_NE(label, nullptr);
    MenuItemLabel* item = MenuItemLabel::create(label, [this](Ref*) { pressed.push_back("label"); });
    EXPECT_EQ(item->debugText(), "로그인");
    EXPECT_EQ(item->getContentSize(), label->getContentSize());
    EXPECT_GT(item->getContentSize().width, 0);
    item->setPosition(Vec2(360, 640));
    scene->addChild(Menu::create(item, nullptr));
    tap(Vec2(360, 640));
    EXPECT_EQ(pressed, (std::vector<std::string>{"label"}));

    // The width is copied before the text changes, because the item's content size is updated by
    // setString.
    const float shortWidth = item->getContentSize().width;
    item->setString("로그인 하기");
    EXPECT_EQ(item->debugText(), "로그인 하기");
    EXPECT_GT(item->getContentSize().width, shortWidth) << "the hit area follows the text";
}

}  // namespace
