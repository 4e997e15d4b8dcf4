// Edit boxes: taps through real dispatch, the headless keyboard and what the delegate hears.
#include <string>
#include <vector>

#include "InteractiveScene.h"
#include "PngFile.h"
#include "TempFolder.h"
#include "engine/EditBox.h"
#include "engine/FileUtils.h"
#include "engine/Menu.h"

using namespace engine;

namespace {

// Writes down every notice as "began", "changed:TEXT", "ended", "return", prefixed by the box's tag.
class RecordingDelegate : public EditBoxDelegate {
public:
    void editBoxEditingDidBegin(EditBox* box) override { add(box, "began"); }
    void editBoxTextChanged(EditBox* box, const std::string& text) override { add(box, "changed:" + text); }
    void editBoxEditingDidEnd(EditBox* box) override { add(box, "ended"); }
    void editBoxReturn(EditBox* box) override { add(box, "return"); }

    std::vector<std::string> events;

private:
    // The leading tag lets one list show how the notices of two boxes interleave, as in "1 ended"
    // followed by "2 began".
    void add(EditBox* box, const std::string& what) {
        events.push_back(std::to_string(box->getTag()) + " " + what);
    }
};

using Events = std::vector<std::string>;

// Boxes made by box() report to one shared delegate, so a test can compare the full order of
// events across boxes with a single list.
class EditBoxTest : public enginetest::InteractiveScene {
public:
    // A 300 x 80 box centred at `centre`, tagged, with the recording delegate.
    EditBox* box(Vec2 centre, int tag) {
        // The cast names the overload that takes a background node; the other one takes a file
        // name.
        EditBox* created = EditBox::create(Size(300, 80), static_cast<Node*>(nullptr));
        created->setPosition(centre);
        created->setTag(tag);
        created->setDelegate(&delegate);
        scene->addChild(created);
        return created;
    }

    RecordingDelegate delegate;
};

TEST_F(EditBoxTest, TapTypeAndReturnTellTheDelegateInOrder) {
    EditBox* name = box(Vec2(360, 640), 1);
    // The tap alone has to open the keyboard; nothing is called on the box before the check.
    tap(Vec2(360, 640));
    EXPECT_TRUE(name->isEditing());
    EXPECT_EQ(EditBox::getEditingBox(), name);
    // Each change reports the whole text after it and not the piece added: "ab", then "abc", then
    // "ab" again once the backspace has run.
    name->typeText("ab");
    name->typeText("c");
    name->pressBackspace();
    // Return closes the keyboard before it is reported, so a handler for "return" already finds
    // this box ended and may open another.
    name->pressReturn();
    EXPECT_EQ(delegate.events,
              (Events{"1 began", "1 changed:ab", "1 changed:abc", "1 changed:ab", "1 ended", "1 return"}));
    EXPECT_EQ(name->getText(), "ab");
    EXPECT_EQ(EditBox::getEditingBox(), nullptr);
}

TEST_F(EditBoxTest, OpeningAnotherBoxEndsTheFirstOne) {
    EditBox* first = box(Vec2(360, 640), 1);
    EditBox* second = box(Vec2(360, 400), 2);
    tap(Vec2(360, 640));
    // One box is edited at a time: the first must hear "ended" before the second hears "began". It
    // gets no "return", since that key was not pressed.
    second->openKeyboard();  // from code, as a return handler does
    EXPECT_EQ(delegate.events, (Events{"1 began", "1 ended", "2 began"}));
    EXPECT_FALSE(first->isEditing());
    EXPECT_TRUE(second->isEditing());
}

TEST_F(EditBoxTest, KeysOnAClosedKeyboardOpenItFirst) {
    EditBox* name = box(Vec2(360, 640), 1);
    // No tap came before, so typing opens the keyboard itself and "began" precedes the change.
    name->typeText("x");
    name->pressReturn();
    // The keyboard is closed again by now, so this key opens and closes it once more. That gives
    // "began", "ended" and "return" without a "changed".
    name->pressReturn();
    EXPECT_EQ(delegate.events,
              (Events{"1 began", "1 changed:x", "1 ended", "1 return", "1 began", "1 ended", "1 return"}));
}

TEST_F(EditBoxTest, MaximumLengthCountsCharactersAndLimitsTypingOnly) {
    EditBox* name = box(Vec2(360, 640), 1);
    name->setMaxLength(5);
    EXPECT_TRUE(name->typeText("가나다"));
    // Three of the five places are taken, so two of these four syllables fit and the rest is cut.
    // The call still returns true because part of the text went in.
    EXPECT_TRUE(name->typeText("라마바사"));
    EXPECT_EQ(name->getText(), "가나다라마") << "five Korean syllables (15 bytes) fit a limit of 5";
    // The box is full, so nothing is typed, the call returns false and no "changed" follows.
    EXPECT_FALSE(name->typeText("a"));
    EXPECT_EQ(delegate.events, (Events{"1 began", "1 changed:가나다", "1 changed:가나다라마"}))
        << "a key that types nothing changes nothing";

    // Seven characters exceed the limit of 5 on purpose: the limit belongs to typing.
    name->setText("일이삼사오육칠");
    EXPECT_EQ(name->getText(), "일이삼사오육칠") << "text set from code is kept whole";
    EXPECT_EQ(delegate.events.size(), 3u) << "and is not reported as typed";
}

TEST_F(EditBoxTest, LineBreaksAreTypedOnlyIntoAMultiLineBox) {
    EditBox* single = box(Vec2(360, 640), 1);
    // A box is single-line unless its mode is changed. The break is dropped and the characters on
    // both sides stay.
    single->typeText("a\nb");
    EXPECT_EQ(single->getText(), "ab");
    EditBox* memo = box(Vec2(360, 400), 2);
    // This mode makes the box multi-line, so the same input keeps its break.
    memo->setInputMode(EditBox::InputMode::Any);
    memo->typeText("a\nb");
    EXPECT_EQ(memo->getText(), "a\nb");
}

TEST_F(EditBoxTest, APasswordBoxIsMaskedInDumpsAndReadInClear) {
    EditBox* password = box(Vec2(360, 640), 1);
    password->setInputFlag(EditBox::InputFlag::Password);
    // Two syllables of three bytes each and three ASCII letters make 9 bytes but 5 characters. The
    // five stars below show that the mask counts characters.
    password->typeText("비밀pw1");
    EXPECT_TRUE(password->isSecret());
    EXPECT_EQ(password->getText(), "비밀pw1");
    EXPECT_EQ(password->debugText(), "*****");
    // A PIN shown in the clear on screen is a secret all the same once marked.
    EditBox* pin = box(Vec2(360, 520), 3);
    pin->setInputMode(EditBox::InputMode::Numeric);
    // The mark makes the box secret without touching the input flag, which is still Default
    // further down. Masking in dumps must follow the mark as well as the flag.
    pin->setHoldsSecret(true);
    pin->typeText("123456");
    EXPECT_TRUE(pin->isSecret());
    EXPECT_EQ(pin->getInputFlag(), EditBox::InputFlag::Default);
    EXPECT_EQ(pin->debugText(), "******");
    EditBox* plain = box(Vec2(360, 400), 2);
    plain->setText("visible");
    EXPECT_FALSE(plain->isSecret());
    EXPECT_EQ(plain->debugText(), "visible");
}

TEST_F(EditBoxTest, ABoxThatCannotBeSeenOrUsedTakesNoTap) {
    // The spoil step runs after the box has joined its holder, so that it can reach the parent. It
    // is a plain function pointer, hence the lambdas capture nothing.
    struct Case {
        const char* name;
        Vec2 centre;
        void (*spoil)(EditBox* box);
    };
    const Case cases[] = {
        {"moved off screen", Vec2(-500, 640), [](EditBox*) {}},
        {"hidden", Vec2(360, 640), [](EditBox* b) { b->setVisible(false); }},
        {"hidden parent", Vec2(360, 640), [](EditBox* b) { b->getParent()->setVisible(false); }},
        {"disabled", Vec2(360, 640), [](EditBox* b) { b->setEnabled(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        delegate.events.clear();
        // A holder of its own gives the box a parent that the "hidden parent" case can hide while
        // the scene itself stays visible.
        auto* holder = Layer::create();
        scene->addChild(holder);
        EditBox* field = EditBox::create(Size(300, 80), static_cast<Node*>(nullptr));
        field->setDelegate(&delegate);
        field->setPosition(c.centre);
        holder->addChild(field);
        c.spoil(field);
        // The tap aims at the centre of the box, so a miss cannot be the reason why the box stays
        // closed.
        tap(c.centre);
        EXPECT_FALSE(field->isEditing());
        EXPECT_TRUE(delegate.events.empty());
        // Three cases use the same spot, so a box left over from one case would lie under the tap
        // of the next.
        scene->removeAllChildren();
    }
}

TEST_F(EditBoxTest, APartlyOffScreenBoxTakesTapsOnItsVisiblePart) {
    // Centred on x = 0 and 300 wide, the box spans -150 to 150, so its left half is off screen.
    // Both taps below hit its area, but the one at x = -10 is beyond the screen's edge.
    EditBox* field = box(Vec2(0, 640), 1);
    tap(Vec2(-10, 640));
    EXPECT_FALSE(field->isEditing());
    tap(Vec2(10, 640));
    EXPECT_TRUE(field->isEditing());
}

TEST_F(EditBoxTest, ATouchBlockingMenuAboveTheBoxKeepsItClosed) {
    EditBox* field = box(Vec2(360, 640), 1);
    // A full-screen transparent item without an action, the way a busy overlay blocks the screen.
    auto* cover = LayerColor::create(Color4B{0, 0, 0, 0});
    // The item has no callback, yet it still has to take the touch. One transparent node serves as
    // both of its pictures.
    auto* blocker = MenuItemSprite::create(cover, cover);
    blocker->setPosition(Vec2(360, 780));
    // The high order puts the menu above the box, so it gets the touch first. The nullptr ends the
    // list of items.
    scene->addChild(Menu::create(blocker, nullptr), 10002);
    tap(Vec2(360, 640));
    EXPECT_FALSE(field->isEditing());

    // The blocker's parent is the menu. Once it is gone the same tap opens the box, which shows
    // that the menu alone kept it closed.
    scene->removeChild(blocker->getParent());
    tap(Vec2(360, 640));
    EXPECT_TRUE(field->isEditing());
}

TEST_F(EditBoxTest, RemovingTheBoxBeingEditedClosesItsKeyboardQuietly) {
    EditBox* field = box(Vec2(360, 640), 1);
    // A weak pointer does not keep the box alive and reads null once the box is destroyed.
    WeakPtr<EditBox> watch(field);
    field->openKeyboard();
    field->removeFromParent();
    // This is checked before any frame runs: removal itself must clear the editing box, or the
    // shared pointer would outlive it.
    EXPECT_EQ(EditBox::getEditingBox(), nullptr);
    frames(1);
    EXPECT_EQ(watch.get(), nullptr);
    // No "ended" is sent on removal, so a delegate cannot count on each "began" being followed by
    // one.
    EXPECT_EQ(delegate.events, (Events{"1 began"}));

    // The same when the whole screen goes: nothing points at the dead box.
    EditBox* next = box(Vec2(360, 640), 2);
    next->openKeyboard();
    Director::getInstance()->replaceScene(Scene::create());
    // The frames let the scene change take effect before the check.
    frames(2);
    EXPECT_EQ(EditBox::getEditingBox(), nullptr);
}

TEST_F(EditBoxTest, ABoxOutsideTheRunningSceneDoesNotOpen) {
    // This box is never added to a scene. Opening it does nothing, and typing, which opens the
    // keyboard first, fails too.
    EditBox* loose = EditBox::create(Size(300, 80), static_cast<Node*>(nullptr));
    loose->openKeyboard();
    EXPECT_FALSE(loose->isEditing());
    EXPECT_FALSE(loose->typeText("a"));
}

TEST_F(EditBoxTest, TheBackgroundIsStretchedToTheBox) {
    // The starting size of 10 x 10 differs from the box, so the sizes below can only match if the
    // background was stretched.
    auto* background = LayerColor::create(Color4B{}, 10, 10);
    EditBox* field = EditBox::create(Size(234, 55), background);
    EXPECT_EQ(field->getBackground(), background);
    EXPECT_EQ(background->getContentSize(), Size(234, 55));
    EXPECT_EQ(field->getContentSize(), Size(234, 55));
    EXPECT_EQ(field->getAnchorPoint(), Vec2(0.5f, 0.5f));
}

TEST_F(EditBoxTest, ABackgroundFileIsANineSliceSpriteStretchedToTheBox) {
    enginetest::TempFolder package;
    // FileUtils is one shared instance, so the search paths are kept here and set again on the
    // last line for later tests.
    const auto saved = FileUtils::instance().searchPaths();
    FileUtils::instance().setSearchPaths({package.path()});
    enginetest::writePng(package.path() + "editfont2.png", 30, 30);

    EditBox* field = EditBox::create(Size(614, 77), "editfont2.png");
    ASSERT_NE(field, nullptr);
    ASSERT_NE(field->getBackground(), nullptr);
    EXPECT_TRUE(field->getBackground()->isType("Scale9Sprite"));
    EXPECT_EQ(field->getBackground()->getContentSize(), Size(614, 77));
    // Equal world boxes show that the picture is also placed exactly over the field, which equal
    // sizes alone would not.
    EXPECT_EQ(field->getBackground()->getWorldBoundingBox(), field->getWorldBoundingBox());
    EXPECT_EQ(field->debugImage(), "editfont2.png");

    EditBox* bare = EditBox::create(Size(614, 77), "missing.png");
    ASSERT_NE(bare, nullptr) << "a missing picture leaves the box without a background";
    EXPECT_EQ(bare->getBackground(), nullptr);
    FileUtils::instance().setSearchPaths(saved);
}

}  // namespace
