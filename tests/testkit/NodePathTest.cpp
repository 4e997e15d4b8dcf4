// PATH queries: tags, label texts and type names, each step searching depth first in drawing
// order below the node the step before found, taking the N-th match; and what a bad PATH says.
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "drive/NodePath.h"
#include "engine/Director.h"
#include "engine/EditBox.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"
#include "support/EngineTest.h"

namespace {

using ulvet::drive::findInRunningScene;
using ulvet::drive::findNode;

engine::Label* label(const std::string& text) {
    return engine::Label::createWithSystemFont(text, "Arial", 30);
}

engine::Node* taggedNode(int tag) {
    engine::Node* node = engine::Node::create();
    node->setTag(tag);
    return node;
}

// scene
//   Layer 99
//     EditBox "first", Node 7 > (EditBox "nested", Label "1/2"), EditBox "last" (z 2)
//     Menu > MenuItemLabel 5 ("로그인"), MenuItemLabel 6 ("로그인")
//     EditBox "drawn first" (z -1, added last)
//   Layer 98 > Label "로그인"
class NodePath : public testkit::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        content = engine::Layer::create();
        scene()->addChild(content, 0, 99);
        // The children of Layer 99 are drawn by z, then in the order added: "drawn first" (-1),
        // "first", Node 7 and the menu (0), "last" (2). The expected positions below depend on
        // this, so a node added here can shift them.
        content->addChild(box("first"));
        engine::Node* group = taggedNode(7);
        group->addChild(box("nested"));
        group->addChild(label("1/2"));
        content->addChild(group);
        // z 2 keeps this box behind the menu in the search, although the menu is added later.
        content->addChild(box("last"), 2);
        // The item wraps the label as a child node. A search by text therefore finds the label,
        // and the tag is on its parent.
        auto* login = engine::MenuItemLabel::create(label("로그인"));
        login->setTag(5);
        auto* again = engine::MenuItemLabel::create(label("로그인"));
        again->setTag(6);
        content->addChild(engine::Menu::create(login, again, nullptr));
        content->addChild(box("drawn first"), -1);
        engine::Layer* other = engine::Layer::create();
        other->addChild(label("로그인"));
        // Both layers have z 0, so 99 comes before 98 because it was added first; tags play no
        // part in the order.
        scene()->addChild(other, 0, 98);
    }

    static engine::EditBox* box(const std::string& text) {
        engine::EditBox* box = engine::EditBox::create(engine::Size(200, 50), nullptr);
        box->setText(text);
        return box;
    }
    // Gives a failed search back as its error in brackets, so a mismatch prints the reason instead
    // of following a null node.
    static std::string textAt(std::string_view path) {
        const auto query = findInRunningScene(path);
        return query ? query.node->debugText() : "(" + query.error + ")";
    }

    engine::Layer* content = nullptr;
};

TEST_F(NodePath, StepsFindTagsLabelTextsAndTypesDepthFirstInDrawingOrder) {
    EXPECT_EQ(findInRunningScene("99").node, content);
    EXPECT_EQ(textAt("99/@EditBox"), "drawn first") << "z -1 is drawn before the others";
    EXPECT_EQ(textAt("99/@EditBox[2]"), "first");
    // The whole of Node 7 is searched before its next sibling, so "nested" comes third and "last"
    // fourth.
    EXPECT_EQ(textAt("99/@EditBox[3]"), "nested") << "depth first through the group";
    EXPECT_EQ(textAt("99/@EditBox[4]"), "last");
    EXPECT_EQ(textAt("7/@EditBox"), "nested") << "a tag is found at any depth";
    EXPECT_EQ(textAt("99/\"1/2\""), "1/2") << "a label text may hold a slash";
    // Three labels share this text. The parent's tag shows which one was found: item 5 first, then
    // item 6, and the one in Layer 98 only when the path starts there.
    EXPECT_EQ(findInRunningScene("\"로그인\"").node->getParent()->getTag(), 5);
    EXPECT_EQ(findInRunningScene("\"로그인\"[2]").node->getParent()->getTag(), 6);
    EXPECT_EQ(findInRunningScene("98/\"로그인\"").node->getParent()->getTag(), 98);
    EXPECT_EQ(findInRunningScene("@MenuItem[2]").node->getTag(), 6) << "a subclass matches its base's name";
    EXPECT_EQ(findInRunningScene("@MenuItemLabel").node->getTag(), 5);
}

TEST_F(NodePath, AMatchIsNotSearchedFurtherAndTheRootIsNeverAMatch) {
    // Layer 99 and Layer 98 match @Layer; the nodes inside them are not counted.
    EXPECT_EQ(findInRunningScene("@Layer[2]").node->getTag(), 98);
    EXPECT_FALSE(findInRunningScene("@Layer[3]"));
    // `content` itself has tag 99, so this would succeed if the root were tested too.
    EXPECT_FALSE(findNode(content, "99")) << "the search starts below the root";
    // Every node matches @Node through its base class, so the first in drawing order is the
    // answer: the box at z -1.
    EXPECT_EQ(findNode(content, "@Node").node->debugText(), "drawn first");
}

TEST_F(NodePath, APathThatFindsNothingSaysWhichStepFailed) {
    // The message names the failed step, how many matches it did have and the node it searched
    // below. The 4 are "drawn first", "first", "nested" and "last".
    const auto missing = findInRunningScene("99/@EditBox[9]");
    EXPECT_FALSE(missing);
    EXPECT_EQ(missing.node, nullptr);
    EXPECT_EQ(missing.error,
              "PATH \"99/@EditBox[9]\" finds nothing: step 2 (@EditBox[9]) has 4 matches below Layer 99");
    // The scene has no tag, so the message names it by its type alone.
    EXPECT_EQ(findInRunningScene("\"로그아웃\"").error,
              "PATH \"\"로그아웃\"\" finds nothing: step 1 (\"로그아웃\") has 0 matches below Scene");
    EXPECT_FALSE(findInRunningScene("5/\"1/2\"")) << "the label is not below the item";

    // Kept for the end, since the reset takes away the running scene that the checks above search.
    engine::Director::reset();
    EXPECT_EQ(findInRunningScene("99").error, "there is no running screen to search for \"99\"");
}

// Parsing needs neither a scene nor the engine, so these tests use no fixture.
TEST(NodePathSyntax, MalformedPathsAreRefusedWithTheReason) {
    struct Case {
        const char* path;
        const char* error;
    };
    // The messages quote the PATH as given, inner quotes unescaped, and count steps from 1: in
    // "99//5" the empty step is the second. A slash at either end also makes an empty step. A
    // minus sign is no digit, so -1, the tag of an untagged node, cannot be asked for. An index
    // must be closed by its bracket and start from 1, and a tag must fit its integer type.
    const Case cases[] = {
        {"", "empty PATH"},
        {"99/", "PATH \"99/\", step 2: empty step"},
        {"/99", "PATH \"/99\", step 1: empty step"},
        {"99//5", "PATH \"99//5\", step 2: empty step"},
        {"abc", "PATH \"abc\", step 1: \"abc\" is no tag (digits), label text (\"...\") or type (@Name)"},
        {"-1", "PATH \"-1\", step 1: \"-1\" is no tag (digits), label text (\"...\") or type (@Name)"},
        {"@", "PATH \"@\", step 1: \"@\" wants a type name"},
        {"@[2]", "PATH \"@[2]\", step 1: \"@\" wants a type name"},
        {"\"open", "PATH \"\"open\", step 1: the label text \"open has no closing quote"},
        {"\"a\"b", "PATH \"\"a\"b\", step 1: unexpected \"b\" after the step"},
        {"99[0]", "PATH \"99[0]\", step 1: the index in \"[0]\" must be a whole number from 1"},
        {"99[x]", "PATH \"99[x]\", step 1: the index in \"[x]\" must be a whole number from 1"},
        {"@Label[2", "PATH \"@Label[2\", step 1: unexpected \"[2\" after the step"},
        {"99999999999", "PATH \"99999999999\", step 1: the tag 99999999999 is too large"},
    };
    for (const Case& c : cases) {
        const auto parsed = ulvet::drive::parsePath(c.path);
        // The result is either an error text or the steps. The assertion stops the test before
        // std::get would throw on the wrong one, and prints the path at fault.
        ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << c.path;
        EXPECT_EQ(std::get<std::string>(parsed), c.error);
    }
}

TEST(NodePathSyntax, StepsReadBackAsTheyAreWritten) {
    const auto parsed = ulvet::drive::parsePath("99/\"로그인 하기\"[2]/@EditBox/0");
    ASSERT_TRUE(std::holds_alternative<std::vector<ulvet::drive::PathStep>>(parsed));
    const auto& steps = std::get<std::vector<ulvet::drive::PathStep>>(parsed);
    // Must hold before the steps are indexed below. The space inside the quoted text does not
    // split the step.
    ASSERT_EQ(steps.size(), 4u);
    EXPECT_EQ(steps[0].tag, 99);
    EXPECT_EQ(steps[1].kind, ulvet::drive::PathStep::Kind::LabelText);
    EXPECT_EQ(steps[1].text, "로그인 하기");
    EXPECT_EQ(steps[1].index, 2);
    EXPECT_EQ(steps[2].text, "EditBox");
    EXPECT_EQ(steps[3].tag, 0);
    std::string written;
    // `text` holds neither the quotes nor the @, so spelling() has to put them back. It writes an
    // index of 2 as [2] but leaves out the default, so "99" does not come back as "99[1]".
    for (const auto& step : steps) written += (written.empty() ? "" : "/") + step.spelling();
    EXPECT_EQ(written, "99/\"로그인 하기\"[2]/@EditBox/0");
}

}  // namespace
