// Tree dumps: every node with its type, tag, z, position, size, world box, visibility, text and
// image, children in drawing order; a password box's text masked unless secrets are shown.
#include <gtest/gtest.h>

#include <string>

#include "drive/TreeDump.h"
#include "engine/EditBox.h"
#include "engine/Json.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "support/EngineTest.h"

namespace {

namespace json = engine::json;
using ulvet::drive::DumpOptions;

// A small tree with a shifted layer, a password box and a hidden colour layer. The expected dumps
// below are worked out from these numbers, so a change here changes them.
class TreeDump : public testkit::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        layer = engine::Layer::create();
        // 100.1 has no exact float value: widened to double it is about 100.0999985, so the dump
        // must round it to print 100.1.
        layer->setPosition(0, 100.1f);
        scene()->addChild(layer, 0, 99);
        password = engine::EditBox::create(engine::Size(400, 60), nullptr);
        password->setInputFlag(engine::EditBox::InputFlag::Password);
        // 6 characters in 10 bytes of UTF-8, so a mask of six stars shows that characters are
        // counted, not bytes.
        password->setText("비밀1234");
        password->setPosition(360, 200);
        layer->addChild(password, 3, 12);
        auto* hiddenColour = engine::LayerColor::create(engine::Color4B{10, 20, 30, 255}, 50, 40);
        hiddenColour->setVisible(false);
        // Added last but with z -1, so it is dumped before the password box. Being hidden does not
        // keep a node out of the dump.
        layer->addChild(hiddenColour, -1);
    }

    engine::Layer* layer = nullptr;
    engine::EditBox* password = nullptr;
};

TEST_F(TreeDump, JsonCarriesEveryFieldOfEveryNode) {
    // The values read below are references into this document, so it must stay alive until the
    // last check.
    const json::Document tree = ulvet::drive::dumpJson(*scene());
    EXPECT_EQ(json::text(tree, "type"), "Scene");
    // -1 is the tag of a node that was never given one.
    EXPECT_EQ(json::integer(tree, "tag"), -1);
    const json::Value& layerValue = json::array(tree, "children")[0];
    EXPECT_EQ(json::text(layerValue, "type"), "Layer");
    EXPECT_EQ(json::integer(layerValue, "tag"), 99);
    EXPECT_DOUBLE_EQ(json::number(json::array(layerValue, "pos")[1]), 100.1) << "float noise is tidied";

    const json::Value& children = json::array(layerValue, "children");
    // Must hold before the two children are indexed.
    ASSERT_EQ(children.Size(), 2u);
    const json::Value& colour = children[0];  // z -1 first
    EXPECT_EQ(json::text(colour, "type"), "LayerColor");
    EXPECT_FALSE(json::isTrue(colour, "visible"));
    EXPECT_EQ(json::text(colour, "image"), "rgba(10,20,30,255)");

    const json::Value& box = children[1];
    EXPECT_EQ(json::text(box, "type"), "EditBox");
    EXPECT_EQ(json::integer(box, "tag"), 12);
    EXPECT_EQ(json::integer(box, "z"), 3);
    EXPECT_TRUE(json::isTrue(box, "visible"));
    EXPECT_EQ(json::text(box, "text"), "******") << "masked, one star a character";
    const json::Value& world = json::array(box, "world");
    ASSERT_EQ(world.Size(), 4u);
    EXPECT_DOUBLE_EQ(json::number(world[0]), 160);  // centred on x 360
    // The box is centred on y 200 and 60 high, so its lower edge is at 170 in the layer; the
    // layer's own 100.1 makes it 270.1 in the world.
    EXPECT_DOUBLE_EQ(json::number(world[1]), 270.1);
    EXPECT_DOUBLE_EQ(json::number(world[2]), 400);
    EXPECT_DOUBLE_EQ(json::number(world[3]), 60);
    EXPECT_EQ(json::array(box, "size")[0].GetDouble(), 400);
    EXPECT_TRUE(json::array(box, "children").IsArray());
}

TEST_F(TreeDump, SecretsAreShownOnlyWhenAskedFor) {
    EXPECT_EQ(ulvet::drive::shownText(*password), "******");
    EXPECT_EQ(ulvet::drive::shownText(*password, DumpOptions{true}), "비밀1234");
    const std::string masked = ulvet::drive::dumpText(*scene());
    EXPECT_EQ(masked.find("비밀1234"), std::string::npos);
    // The masked dump is checked for the secret's absence, this one for its presence, so a dump
    // that left out the text altogether would fail here.
    const std::string shown = ulvet::drive::dumpText(*scene(), DumpOptions{true});
    EXPECT_NE(shown.find("text=\"비밀1234\""), std::string::npos);
    // Masking follows the box's input flag at the time of the dump: with the flag gone, the same
    // text is shown without any option.
    password->setInputFlag(engine::EditBox::InputFlag::Default);
    EXPECT_EQ(ulvet::drive::shownText(*password), "비밀1234");
}

TEST_F(TreeDump, TextDumpIsOneIndentedLinePerNode) {
    // The text holds a line break and quotes. Both have to be escaped in the dump, or one node
    // would take two lines and its quoted text would end early.
    layer->addChild(engine::Label::createWithSystemFont("첫 줄\n둘째 \"줄\"", "Arial", 20));
    std::string text = ulvet::drive::dumpText(*layer);
    // The label's measured size varies with the font; cut it out of the expectation.
    const std::size_t labelLine = text.find("  Label");
    ASSERT_NE(labelLine, std::string::npos);
    // Only the two lines before the label are compared whole. They also show what is left out: z
    // when it is 0, the tag when there is none, and visibility unless the node is hidden.
    EXPECT_EQ(
        text.substr(0, labelLine),
        "Layer tag=99 pos=(0,100.1) size=720x1560 world=(0,100.1 720x1560)\n"
        "  LayerColor z=-1 pos=(0,0) size=50x40 world=(0,100.1 50x40) hidden image=\"rgba(10,20,30,255)\"\n");
    EXPECT_NE(text.find("text=\"첫 줄\\n둘째 \\\"줄\\\"\"", labelLine), std::string::npos) << text;
    // The box has z 3 and follows the label, whose line varies in length, so it is searched for
    // rather than compared at a fixed place.
    EXPECT_NE(
        text.find("  EditBox tag=12 z=3 pos=(360,200) size=400x60 world=(160,270.1 400x60) text=\"******\""),
        std::string::npos)
        << text;
}

}  // namespace
