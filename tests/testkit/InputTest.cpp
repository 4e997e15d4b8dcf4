// Input through the drive library: taps and drags reach nodes through real dispatch (so what
// covers a node takes the touch), typing and the return key reach an edit box as a keyboard
// would, and the back key reaches every key listener.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drive/Input.h"
#include "drive/NodePath.h"
#include "engine/Director.h"
#include "engine/EditBox.h"
#include "engine/Event.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"
#include "support/EngineTest.h"

namespace {

// Writes down the delegate calls in the order they come, so a test can compare the whole sequence.
// A "changed" entry carries the full text at that moment, not just the new character.
class KeyboardJournal : public engine::EditBoxDelegate {
public:
    void editBoxEditingDidBegin(engine::EditBox*) override { events.push_back("began"); }
    void editBoxTextChanged(engine::EditBox*, const std::string& text) override {
        events.push_back("changed " + text);
    }
    void editBoxEditingDidEnd(engine::EditBox*) override { events.push_back("ended"); }
    void editBoxReturn(engine::EditBox*) override { events.push_back("return"); }
    std::vector<std::string> events;
};

// Each test starts with an enabled, visible edit box, tag 20, centred at (360, 800) and reporting
// to the journal.
class DriveInput : public testkit::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        box = engine::EditBox::create(engine::Size(300, 60), nullptr);
        box->setPosition(360, 800);
        box->setDelegate(&keyboard);
        scene()->addChild(box, 0, 20);
    }
    void TearDown() override {
        // The box keeps a plain pointer to the journal, so the link is cut while both still exist
        // and the teardown reports nothing into it.
        box->setDelegate(nullptr);
        EngineTest::TearDown();
    }

    // A menu with one 200 x 100 button centred at (360, 400), tag 5.
    engine::MenuItem* button(int* presses) {
        // The callback keeps the `presses` pointer, so the counter must outlive the last touch
        // sent to the button.
        auto* item =
            engine::MenuItem::create(engine::Size(200, 100), [presses](engine::Ref*) { ++*presses; });
        item->setPosition(360, 400);
        item->setTag(5);
        scene()->addChild(engine::Menu::create(item, nullptr));
        return item;
    }

    KeyboardJournal keyboard;
    // Belongs to the scene it is added to; the fixture only borrows it.
    engine::EditBox* box = nullptr;
};

TEST_F(DriveInput, TapPressesTheButtonAtTheNodesCentre) {
    int presses = 0;
    engine::MenuItem* item = button(&presses);
    EXPECT_EQ(ulvet::drive::worldCentre(*item), engine::Vec2(360, 400));
    tap("5");
    EXPECT_EQ(presses, 1);
    tapAt(460, 450);  // the corner still hits
    EXPECT_EQ(presses, 2);
    // The button spans x from 260 to 460 and y from 350 to 450. Its edges count as inside, so
    // (460, 450) pressed it, while x 461 is one unit past and leaves the count at 2.
    tapAt(461, 400);
    EXPECT_EQ(presses, 2);
}

TEST_F(DriveInput, ATapGoesToWhateverCoversTheNode) {
    int presses = 0;
    button(&presses);
    auto* blocker = engine::EventListenerTouchOneByOne::create();
    blocker->setSwallowTouches(true);
    // Returning true claims the touch, and with swallowing on, a claimed touch goes no further
    // down. No position is checked, so the overlay needs no size to cover the button.
    blocker->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    engine::Node* overlay = engine::Node::create();
    // Scene graph priority follows drawing order: z 100 puts the overlay above the menu at z 0, so
    // its listener is asked first.
    scene()->addChild(overlay, 100);
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(blocker,
                                                                                                  overlay);
    // The tap is still sent to the button's centre; only dispatch decides who gets it.
    tap("5");
    EXPECT_EQ(presses, 0);
}

TEST_F(DriveInput, DragMovesAScrollViewThroughItsTouches) {
    engine::ScrollView* list = engine::ScrollView::create(engine::Size(720, 400));
    list->setDirection(engine::ScrollView::Direction::Vertical);
    list->setContentSize(engine::Size(720, 1200));
    // 1200 units of content in a 400 unit view leave 800 of travel. Starting from the minimum
    // offset gives the upward drag of 200 room to move without being clamped at the other end.
    list->setContentOffset(list->minContainerOffset());
    list->setPosition(0, 1000);
    scene()->addChild(list);
    const float before = list->getContentOffset().y;
    drag(engine::Vec2(360, 1100), engine::Vec2(360, 1300));
    EXPECT_FLOAT_EQ(list->getContentOffset().y, before + 200);
}

TEST_F(DriveInput, TypingOpensTheKeyboardSendsEachCharacterAndClosesIt) {
    // The text is 3 characters in 5 bytes of UTF-8, so the three "changed" events below show that
    // typing goes by character and never sends part of one.
    type("20", "가a1");
    EXPECT_EQ(box->getText(), "가a1");
    EXPECT_EQ(keyboard.events,
              (std::vector<std::string>{"began", "changed 가", "changed 가a", "changed 가a1", "ended"}));
    EXPECT_FALSE(box->isEditing());
}

TEST_F(DriveInput, ReturnEndsEditingThenReportsTheReturn) {
    // The box is not being edited yet, so the keyboard has to open first, which accounts for
    // "began". Nothing is typed, so there is no "changed" event.
    pressReturn("20");
    EXPECT_EQ(keyboard.events, (std::vector<std::string>{"began", "ended", "return"}));
}

TEST_F(DriveInput, ABoxThatTakesNoTapTakesNoTypingUntilTheAppOpensIt) {
    box->setPosition(-1000, 800);  // off screen: a tap cannot reach it
    // Called directly rather than through type(), so the refusal can be examined. It comes before
    // the box is touched: no text and no delegate call.
    const auto refused = ulvet::drive::typeInto(*box, "7");
    EXPECT_FALSE(refused);
    EXPECT_EQ(box->getText(), "");
    EXPECT_TRUE(keyboard.events.empty());

    box->openKeyboard();  // as a screen does for a box it keeps off screen
    // Editing is already open, so no tap is needed and the position off screen no longer matters.
    type("20", "7");
    EXPECT_EQ(box->getText(), "7");
    EXPECT_EQ(keyboard.events.front(), "began");
}

TEST_F(DriveInput, TypingFailsForADisabledOrHiddenBoxAndForOtherNodes) {
    box->setEnabled(false);
    const auto disabled = ulvet::drive::typeInto(*box, "x");
    EXPECT_FALSE(disabled);
    EXPECT_EQ(disabled.error,
              "the edit box takes no tap here (covered, off screen, disabled, or not on the running screen)");
    EXPECT_EQ(box->getText(), "");
    EXPECT_TRUE(keyboard.events.empty());

    // Enabled again so that being hidden is the one reason left for the next refusal, which has
    // its own message.
    box->setEnabled(true);
    box->setVisible(false);
    const auto hidden = ulvet::drive::typeInto(*box, "x");
    EXPECT_FALSE(hidden);
    EXPECT_EQ(hidden.error, "the edit box is hidden");
    // The box is shown while its keyboard opens and hidden only afterwards, so the typing below
    // relies on the editing already under way.
    box->setVisible(true);
    box->openKeyboard();  // the app may open a box's keyboard itself; then a hidden box takes typing
    box->setVisible(false);
    EXPECT_TRUE(ulvet::drive::typeInto(*box, "y"));
    EXPECT_EQ(box->getText(), "y");
    // Drops the events of the typing above, so the last check sees only what pressReturn on the
    // scene causes.
    keyboard.events.clear();

    const auto notABox = ulvet::drive::pressReturn(*scene());
    EXPECT_FALSE(notABox);
    EXPECT_EQ(notABox.error, "a Scene is no edit box");
    EXPECT_TRUE(keyboard.events.empty());
}

// One call of back() must give both halves of the key press, in this order, since a listener may
// act on either.
TEST_F(DriveInput, BackPressesAndReleasesKeyCodeSix) {
    std::vector<std::string> keys;
    auto* listener = engine::EventListenerKeyboard::create();
    listener->onKeyPressed = [&](int code, engine::Event*) {
        keys.push_back("down " + std::to_string(code));
    };
    listener->onKeyReleased = [&](int code, engine::Event*) { keys.push_back("up " + std::to_string(code)); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                                  scene());
    back();
    EXPECT_EQ(keys, (std::vector<std::string>{"down 6", "up 6"}));
}

}  // namespace
