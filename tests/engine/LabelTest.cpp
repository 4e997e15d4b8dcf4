/*
 * Measures text with real fonts and checks the sizes, lines and fonts that labels report. Most
 * checks compare one measurement with another, or with loose bounds, so they do not depend on
 * exact glyph metrics. The fixture's helpers build a label from the package font and read its
 * width, which is rounded up to whole units, while the widths of single lines are not rounded. The
 * fallback font list is shared by all labels, so the fixture resets it after each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "VisualScene.h"
#include "engine/Label.h"

using engine::Label;
using engine::Size;
using engine::TextHAlignment;
using engine::TextVAlignment;

namespace {

class LabelTest : public enginetest::VisualScene {
protected:
    void TearDown() override {
        // An empty list does not mean "no fallback": it brings back the package's own fallback
        // font, which undoes whatever list a test has set.
        Label::setFallbackFonts({});
        VisualScene::TearDown();
    }
    static Label* ttf(const std::string& text, float size = 30, const std::string& font = "fonts/1.ttf") {
        // GoogleTest's ASSERT macros need a function returning void, so EXPECT_NE records the
        // failure here and the label is returned either way.
        Label* label = Label::createWithTTF(text, font, size);
        EXPECT_NE(label, nullptr) << text;
        return label;
    }
    static float width(const std::string& text, float size = 30) {
        // A new label is made on each call, so comparing two calls compares two separate
        // measurements and not one stored result.
        return ttf(text, size)->getContentSize().width;
    }
};

TEST_F(LabelTest, WidthGrowsWithTheTextAndIsTheSameEveryTime) {
    EXPECT_LT(width("1"), width("12"));
    EXPECT_LT(width("12"), width("1234"));
    EXPECT_LT(width(" "), width("가")) << "advances come from each glyph";
    EXPECT_EQ(width("Quor 1,234.56 KRW"), width("Quor 1,234.56 KRW"));
    const float atThirty = width("ETH");
    EXPECT_GT(atThirty, 20);
    EXPECT_LE(atThirty, 90);
    EXPECT_EQ(atThirty, std::ceil(atThirty)) << "widths are whole units";
    // Half a point may vanish when widths are rounded up, so neighbouring sizes are compared with
    // "less or equal"; the strict comparison is left to 18 against 50.
    EXPECT_LE(width("ETH", 29), width("ETH", 29.5f));
    EXPECT_LE(width("ETH", 29.5f), atThirty);
    EXPECT_LT(width("ETH", 18), width("ETH", 50));

    Label* label = ttf("ETH");
    label->setString("a much longer text");
    EXPECT_GT(label->getContentSize().width, atThirty);
    // Going back to the first text must give the first width again, so nothing of the longer text
    // may linger in the measure.
    label->setString("ETH");
    EXPECT_EQ(label->getContentSize().width, atThirty);
    EXPECT_EQ(label->debugText(), "ETH");
    EXPECT_EQ(label->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    EXPECT_EQ(label->typeName(), "Label");
}

TEST_F(LabelTest, KoreanAndChineseAreMeasuredFromTheirGlyphs) {
    // Hangul and Han glyphs of one font share one advance: n characters are n times as wide.
    for (const std::string one : {"로", "确"}) {
        SCOPED_TRACE(one);
        const float single = width(one, 40);
        EXPECT_GT(single, 20);
        EXPECT_LE(single, 48);
        // The tolerance covers rounding. With an advance of 36.2, one glyph measures 37 and four
        // measure 145, while 4 * 37 is 148, a difference of 3.
        EXPECT_NEAR(width(one + one + one + one, 40), 4 * single, 4);
    }
    EXPECT_GT(width("로그인"), width("OK"));
    EXPECT_EQ(width("再次点击返回按钮退出"), width("再次点击返回按钮退出"));
    // Broken UTF-8 is measured as replacement characters, not skipped or read past.
    EXPECT_GT(width("\xED\x95"), 0);
    // The literal is split because "b" is also a hex digit: written in one piece, the escape would
    // run on and take it in.
    EXPECT_GT(width("a\xFF"
                    "b"),
              width("ab"));
}

TEST_F(LabelTest, CharactersTheFontLacksAreMeasuredWithTheFallbackFonts) {
    // The package font carries Hangul and Han but no Latin letters or digits; the package's
    // fallback font measures those, so narrow letters are narrower than wide ones.
    const float hangul = width("로그인");
    EXPECT_LT(width("iiii"), width("MMMM"));
    // Two M's serve as an upper bound for "OK", so the mixed string may be no wider than its
    // Hangul, a space and two wide letters, plus 1 to spare.
    EXPECT_LT(width("로그인 OK"), hangul + width(" ") + width("MM") + 1);

    // Measures taken through the fallbacks follow a change of them: a list with no font that has
    // the letters leaves each the missing-glyph box, all alike, until the package's is back.
    Label::setFallbackFonts({"fonts/1.ttf"});
    EXPECT_EQ(width("iiii"), width("MMMM"));
    Label::setFallbackFonts({});
    EXPECT_LT(width("iiii"), width("MMMM"));

    // An explicit list replaces the package's fallback; names that resolve to nothing are dropped.
    const char* latinFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    // GTEST_SKIP leaves the test body here, after the checks above have run; TearDown still
    // follows and resets the fallback list.
    if (!engine::FileUtils::instance().isFileExist(latinFont)) GTEST_SKIP() << "no Latin font here";
    Label::setFallbackFonts({"fonts/none.ttf", latinFont});
    EXPECT_EQ(Label::getFallbackFonts(), std::vector<std::string>{latinFont});
    EXPECT_LT(width("iiii"), width("MMMM"));
    EXPECT_EQ(width("로그인"), hangul) << "characters of the font itself keep their measure";
}

TEST_F(LabelTest, LinesStackByTheLineHeight) {
    Label* one = ttf("Line");
    const float lineHeight = one->getLineHeight();
    EXPECT_GT(lineHeight, 30);
    EXPECT_LT(lineHeight, 50);
    EXPECT_EQ(one->getContentSize().height, lineHeight);

    // The newline at the end opens a third, empty line, which adds to the height but not to the
    // width.
    Label* three = ttf("short\na much longer middle line\n");
    EXPECT_EQ(three->getStringNumLines(), 3);
    EXPECT_EQ(three->getContentSize().height, 3 * lineHeight);
    EXPECT_EQ(three->getContentSize().width, width("a much longer middle line"));

    three->setLineHeight(38);
    EXPECT_EQ(three->getContentSize().height, 114);
    // Empty text has no lines at all, rather than one empty line, so its height is 0 and not one
    // line height.
    EXPECT_EQ(ttf("")->getContentSize(), Size(0, 0));
    EXPECT_EQ(ttf("")->getStringNumLines(), 0);

    // A single line is the text itself, measured as the label is.
    EXPECT_EQ(one->getStringNumLines(), 1);
    EXPECT_EQ(one->getLines(), std::vector<std::string>{"Line"});
    ASSERT_EQ(one->getLineWidths().size(), 1u);
    EXPECT_EQ(std::ceil(one->getLineWidths()[0]), one->getContentSize().width);
    three->setString("two\nlines");
    EXPECT_EQ(three->getLines(), (std::vector<std::string>{"two", "lines"}));
    // A line height set by hand outlasts a change of text: the single line left is 38 high, not
    // the font's own height.
    three->setString("one line");
    EXPECT_EQ(three->getLines(), std::vector<std::string>{"one line"});
    EXPECT_EQ(three->getContentSize(), Size(width("one line"), 38));
}

TEST_F(LabelTest, ABoxIsTheContentSizeAndWrapsLongLines) {
    const std::string text = "비밀번호가 기억 나지 않는 경우 여기에서 재설정 할 수 있습니다.";
    Label* boxed = Label::createWithTTF(text, "fonts/2.ttf", 28, Size(640, 120), TextHAlignment::Left,
                                        TextVAlignment::Top);
    ASSERT_NE(boxed, nullptr);
    EXPECT_EQ(boxed->getContentSize(), Size(640, 120));
    EXPECT_EQ(boxed->getHorizontalAlignment(), TextHAlignment::Left);
    EXPECT_EQ(boxed->getVerticalAlignment(), TextVAlignment::Top);
    boxed->setAlignment(TextHAlignment::Center, TextVAlignment::Bottom);
    EXPECT_EQ(boxed->getHorizontalAlignment(), TextHAlignment::Center);
    EXPECT_EQ(boxed->getContentSize(), Size(640, 120));

    // Only a width: the text wraps at spaces and the height follows the lines.
    Label* column = ttf(text, 28);
    const float unwrapped = column->getContentSize().width;
    // A height of 0 leaves the box open downwards, so the content height becomes the number of
    // lines times the line height.
    column->setDimensions(200, 0);
    ASSERT_GT(column->getStringNumLines(), 1);
    for (std::size_t i = 0; i < column->getLines().size(); ++i) {
        EXPECT_LE(column->getLineWidths()[i], 200) << column->getLines()[i];
        EXPECT_NE(column->getLines()[i].front(), ' ');
    }
    EXPECT_EQ(column->getContentSize(),
              Size(200, static_cast<float>(column->getStringNumLines()) * column->getLineHeight()));
    // Wrapping cannot need fewer lines than the width demands: text 750 wide in a column of 200
    // takes at least 4, and breaking at spaces may add more.
    EXPECT_GE(column->getStringNumLines(), static_cast<int>(std::ceil(unwrapped / 200)));

    // Text without spaces breaks between characters.
    Label* chinese = ttf("再次点击返回按钮退出", 40);
    chinese->setDimensions(100, 0);
    // When no more than three of these glyphs fit into 100 units, the ten characters need at least
    // four lines.
    EXPECT_GE(chinese->getStringNumLines(), 4);
    std::string joined;
    for (const std::string& line : chinese->getLines()) joined += line;
    EXPECT_EQ(joined, "再次点击返回按钮退出");
}

TEST_F(LabelTest, SystemFontsUseThePackageFont) {
    Label* arial = Label::createWithSystemFont("센터를 선택해주세요", "Arial", 26);
    ASSERT_NE(arial, nullptr);
    EXPECT_TRUE(arial->isSystemFont());
    EXPECT_EQ(arial->getFontName(), "Arial");
    // The label keeps the name it was asked for, but the path shows which file it was really
    // measured with.
    EXPECT_EQ(arial->getFontPath(), engine::FileUtils::instance().fullPathForFilename("fonts/1.ttf"));
    EXPECT_EQ(arial->getContentSize(), ttf("센터를 선택해주세요", 26)->getContentSize());

    // Without a package font the platform's own font stands in.
    engine::FileUtils::instance().setSearchPaths({folder.path()});
    Label* fallback = Label::createWithSystemFont("OK", "Arial", 26);
    ASSERT_NE(fallback, nullptr);
    EXPECT_NE(fallback->getFontPath().find("DroidSansFallback"), std::string::npos);
}

TEST_F(LabelTest, MissingOrBrokenFontsGiveNoLabel) {
    enginetest::writeWholeFile(folder / "fonts/bad.ttf", "not a font");
    EXPECT_EQ(Label::createWithTTF("x", "fonts/none.ttf", 30), nullptr);
    EXPECT_EQ(Label::createWithTTF("x", "fonts/bad.ttf", 30), nullptr);
    EXPECT_EQ(Label::createWithTTF("x", "fonts/1.ttf", 0), nullptr);
}

TEST_F(LabelTest, StylesAndColoursAreRecordedWithoutChangingTheMeasure) {
    Label* slogan = Label::createWithTTF("세상에서 가장 쉽고 안전한 거래", "fonts/2.ttf", 35);
    ASSERT_NE(slogan, nullptr);
    const Size before = slogan->getContentSize();
    slogan->enableItalics();
    // The text colour and the node colour are separate values; setting the second must leave the
    // first as it was.
    slogan->setTextColor(engine::Color4B{53, 53, 53, 255});
    slogan->setColor(engine::Color3B{1, 2, 3});
    EXPECT_TRUE(slogan->isItalic());
    EXPECT_EQ(slogan->getTextColor(), (engine::Color4B{53, 53, 53, 255}));
    EXPECT_EQ(slogan->getColor(), (engine::Color3B{1, 2, 3}));
    EXPECT_EQ(slogan->getContentSize(), before);
}

}  // namespace
