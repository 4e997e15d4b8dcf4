/*
 * Checks how sprite sheets described by property lists become named frames, and how animations
 * play those frames on a sprite. Each sheet test writes a picture and a list into the fixture's
 * folder, loads the list through the shared frame cache and looks the frames up by name; one test
 * reads the package's own timer sheet instead. The animation tests load that sheet in their
 * set-up, then advance the director frame by frame and compare the picture shown with the one the
 * elapsed time calls for. Their arithmetic rests on a frame lasting 1/60 s.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "VisualScene.h"
#include "engine/Animate.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"

using engine::Animate;
using engine::Animation;
using engine::Rect;
using engine::Size;
using engine::Sprite;
using engine::SpriteFrame;
using engine::SpriteFrameCache;

namespace {

// The cache is one shared instance, so the exact count of frames checked below holds only if it is
// empty when a test begins.
SpriteFrameCache& cache() {
    return *SpriteFrameCache::getInstance();
}

// Numbers are padded to three digits: 1 gives "001_Timer-hd.png" and 12 gives "012_Timer-hd.png".
std::string timerName(int number) {
    char name[32];
    std::snprintf(name, sizeof name, "%03d_Timer-hd.png", number);
    return name;
}

// A sheet in the integer layout: <key>x</key><integer>..</integer> and so on, texture named in "texture".
std::string integerSheet(const std::string& textureFile) {
    // The rectangles are made for a 64 x 32 texture. "b.png" ends at x 60 and y 32, exactly on the
    // lower edge, and is still valid; "outside.png" would end at x 70. "b.png" also lists its size
    // before its position, so the reader may not depend on the order of keys.
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
<dict>
    <key>texture</key>
    <dict><key>file</key><string>)" +
           textureFile + R"(</string><key>width</key><integer>64</integer></dict>
    <key>frames</key>
    <dict>
        <key>a.png</key>
        <dict><key>x</key><integer>0</integer><key>y</key><integer>0</integer>
              <key>width</key><integer>32</integer><key>height</key><integer>16</integer></dict>
        <key>b.png</key>
        <dict><key>width</key><integer>20</integer><key>height</key><integer>10</integer>
              <key>x</key><integer>40</integer><key>y</key><integer>22</integer></dict>
        <key>outside.png</key>
        <dict><key>x</key><integer>60</integer><key>y</key><integer>0</integer>
              <key>width</key><integer>10</integer><key>height</key><integer>10</integer></dict>
        <key>incomplete.png</key>
        <dict><key>x</key><integer>0</integer></dict>
    </dict>
</dict>
</plist>
)";
}

class SpriteFrameTest : public enginetest::VisualScene {};

TEST_F(SpriteFrameTest, IntegerSheetFramesAreLookedUpByName) {
    // The picture must really be 64 x 32, since the frames are checked against the texture's
    // bounds.
    writePng("sheets/pack.png", 64, 32);
    enginetest::writeWholeFile(folder / "sheets/pack.plist", integerSheet("sheets/pack.png"));

    ASSERT_TRUE(cache().addSpriteFramesWithFile("sheets/pack.plist"));
    EXPECT_TRUE(cache().isSpriteFramesWithFileLoaded("sheets/pack.plist"));
    EXPECT_EQ(cache().size(), 2u) << "frames outside the texture or without a rectangle are skipped";
    SpriteFrame* b = cache().getSpriteFrameByName("b.png");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->getRect(), Rect(40, 22, 20, 10));
    EXPECT_EQ(cache().getSpriteFrameByName("outside.png"), nullptr);
    EXPECT_EQ(cache().getSpriteFrameByName("nothing.png"), nullptr);

    Sprite* sprite = Sprite::createWithSpriteFrameName("a.png");
    ASSERT_NE(sprite, nullptr);
    // The sprite takes the size of its frame, not the 64 x 32 of the whole sheet, and reports the
    // frame's name as its image.
    EXPECT_EQ(sprite->getContentSize(), Size(32, 16));
    EXPECT_EQ(sprite->debugImage(), "a.png");
    EXPECT_EQ(sprite->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
}

TEST_F(SpriteFrameTest, TextRectanglesAndTexturesBesideTheList) {
    writePng("anim/sheet.png", 100, 50);
    enginetest::writeWholeFile(folder / "anim/sheet.plist", R"(<?xml version="1.0"?>
<plist version="1.0"><dict>
  <key>frames</key><dict>
    <key>run-1</key><dict><key>frame</key><string>{{2,4},{30,40}}</string><key>rotated</key><false/></dict>
    <key>run-2</key><dict><key>frame</key><string>{{50, 0}, {20, 30}}</string><key>rotated</key><true/>
                          <key>sourceSize</key><string>{24,34}</string></dict>
    <key>broken</key><dict><key>frame</key><string>{{1,2},{3}}</string></dict>
  </dict>
  <key>metadata</key><dict><key>format</key><integer>2</integer>
    <key>textureFileName</key><string>sheet.png</string></dict>
</dict></plist>)");

    // The list is given by absolute path and names its texture as plain "sheet.png", which is
    // found in the list's own folder. The entry "broken" has a size with one number: it is dropped
    // alone and the rest of the sheet still loads.
    ASSERT_TRUE(cache().addSpriteFramesWithFile(folder / "anim/sheet.plist"));
    SpriteFrame* first = cache().getSpriteFrameByName("run-1");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getRect(), Rect(2, 4, 30, 40));
    EXPECT_FALSE(first->isRotated());
    SpriteFrame* second = cache().getSpriteFrameByName("run-2");
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->isRotated());
    // This size comes from the list's sourceSize and is larger than the 20 x 30 rectangle, so the
    // two must be kept apart.
    EXPECT_EQ(second->getOriginalSize(), Size(24, 34));
    EXPECT_EQ(cache().getSpriteFrameByName("broken"), nullptr);
}

TEST_F(SpriteFrameTest, SheetsWithoutTheirPartsAreRefused) {
    // Texture named after the list when the list names none.
    writePng("plain.png", 64, 32);
    enginetest::writeWholeFile(folder / "plain.plist",
                               "<plist><dict><key>frames</key><dict><key>p</key><dict><key>frame</key>"
                               "<string>{{0,0},{16,16}}</string></dict></dict></dict></plist>");
    // The list has no metadata at all, so "plain.plist" leads to "plain.png".
    EXPECT_TRUE(cache().addSpriteFramesWithFile("plain.plist"));
    EXPECT_NE(cache().getSpriteFrameByName("p"), nullptr);

    // Four ways to fail: a texture that does not exist, a texture path that climbs out of the
    // folder, a list cut off in the middle, and a well-formed list without frames. The loop adds a
    // list that is not there. A refused list must not count as loaded either.
    enginetest::writeWholeFile(folder / "lost.plist", integerSheet("lost.png"));
    enginetest::writeWholeFile(folder / "escape.plist", integerSheet("../plain.png"));
    enginetest::writeWholeFile(folder / "garbage.plist", "<plist><dict><key>frames</key>");
    enginetest::writeWholeFile(folder / "noframes.plist",
                               "<plist><dict><key>metadata</key><dict/></dict></plist>");
    for (const char* plist :
         {"missing.plist", "lost.plist", "escape.plist", "garbage.plist", "noframes.plist"}) {
        SCOPED_TRACE(plist);
        EXPECT_FALSE(cache().addSpriteFramesWithFile(plist));
        EXPECT_FALSE(cache().isSpriteFramesWithFileLoaded(plist));
    }
    // The caller may name the texture itself.
    EXPECT_TRUE(cache().addSpriteFramesWithFile("lost.plist", "plain.png"));
    // The same list was refused in the loop above, so an earlier refusal does not block a later
    // load. "plain.png" is 64 x 32, large enough for the frame "a.png".
    EXPECT_NE(cache().getSpriteFrameByName("a.png"), nullptr);
}

TEST_F(SpriteFrameTest, ThePackageTimerSheetHasTwelveFrames) {
    ASSERT_TRUE(cache().addSpriteFramesWithFile("res/Loading.plist", "res/Loading.png"));
    // The names count from 1, and the check for number 13 after the loop pins the end of the
    // series.
    for (int i = 1; i <= 12; ++i) {
        SpriteFrame* frame = cache().getSpriteFrameByName(timerName(i));
        ASSERT_NE(frame, nullptr) << timerName(i);
        EXPECT_GT(frame->getRect().size.width, 0);
    }
    EXPECT_EQ(cache().getSpriteFrameByName(timerName(13)), nullptr);
}

// The busy overlay's timer: twelve frames, 0.1 s each, forever, on a sprite made from the first one.
class AnimateTest : public SpriteFrameTest {
protected:
    void SetUp() override {
        // The base set-up has to come first, because loading the sheet and making the sprite rely
        // on what it prepares.
        SpriteFrameTest::SetUp();
        ASSERT_TRUE(cache().addSpriteFramesWithFile("res/Loading.plist"));
        for (int i = 1; i <= 12; ++i) timerFrames.push_back(cache().getSpriteFrameByName(timerName(i)));
        timer = Sprite::createWithSpriteFrameName(timerName(1));
        ASSERT_NE(timer, nullptr);
        keepTimer = timer;
    }
    // Indexes start at 0 while the names start at 1: timerFrames[4] is picture 005.
    std::vector<SpriteFrame*> timerFrames;
    Sprite* timer = nullptr;
    // Outside the scene the sprite would go with the first frame's autorelease drain.
    engine::RefPtr<Sprite> keepTimer;
};

TEST_F(AnimateTest, RepeatForeverCyclesTheFramesAtTheirDelay) {
    scene->addChild(timer);
    Animate* animate = Animate::create(Animation::createWithSpriteFrames(timerFrames, 0.1f));
    ASSERT_NE(animate, nullptr);
    // Twelve pictures of 0.1 s each make one round of 1.2 s, or 72 director frames.
    EXPECT_FLOAT_EQ(animate->getDuration(), 1.2f);
    timer->runAction(engine::RepeatForever::create(animate));

    // Frame k of the director ends k/60 s after the start; each picture lasts 6 frames.
    std::vector<std::string> shown;
    for (int k = 1; k <= 150; ++k) {
        frames(1);
        shown.push_back(timer->debugImage());
        // Picture index after k frames: k = 5 gives 0, k = 6 gives 1, and k = 72 gives 12 % 12 = 0
        // again. The 150 frames cover two full rounds and the start of a third. As `shown` starts
        // at 0, shown[5] belongs to k = 6.
        const int expected = (k / 6) % 12;
        ASSERT_EQ(timer->getSpriteFrame(), timerFrames[static_cast<std::size_t>(expected)]) << "frame " << k;
    }
    EXPECT_EQ(shown[4], "001_Timer-hd.png");
    EXPECT_EQ(shown[5], "002_Timer-hd.png");
    EXPECT_EQ(shown[71], "001_Timer-hd.png") << "back to the first after 1.2 s";
}

TEST_F(AnimateTest, AnimationWaitsForTheRunningSceneAndStopsWithTheNode) {
    timer->runAction(
        engine::RepeatForever::create(Animate::create(Animation::createWithSpriteFrames(timerFrames, 0.1f))));
    // Thirty frames would move a running animation on by five pictures. Here they must not count,
    // not even as time to catch up on once the sprite joins the scene.
    frames(30);
    EXPECT_EQ(timer->debugImage(), timerName(1)) << "not in the running scene yet";

    scene->addChild(timer);
    frames(13);
    // 13 / 6 = 2, so the third picture shows, counted from the moment the sprite was added.
    EXPECT_EQ(timer->debugImage(), timerName(3));
    // Removal also drops the action. keepTimer still holds the sprite, so it can be examined
    // afterwards.
    timer->removeFromParent();
    frames(30);
    EXPECT_EQ(timer->debugImage(), timerName(3));
    EXPECT_EQ(timer->getNumberOfRunningActions(), 0u);
}

TEST_F(AnimateTest, AFinishedAnimationStaysOnItsLastFrameUnlessRestored) {
    scene->addChild(timer);
    // The null entry is left out, which makes two pictures and 0.2 s, or 12 frames. The reference
    // is held because the same animation is played several times with frames run in between.
    const engine::RefPtr<Animation> twoFrames =
        Animation::createWithSpriteFrames({timerFrames[4], nullptr, timerFrames[5]}, 0.1f);
    EXPECT_EQ(twoFrames->getFrames().size(), 2u);
    timer->runAction(Animate::create(twoFrames.get()));
    frames(20);
    EXPECT_EQ(timer->debugImage(), timerName(6));

    twoFrames->setRestoreOriginalFrame(true);
    // Back to picture 001 first: the sprite still shows 006, the animation's last picture, and
    // starting from there a restored frame could not be told from an unrestored one.
    timer->setSpriteFrame(timerFrames[0]);
    timer->runAction(Animate::create(twoFrames.get()));
    // Seven frames reach the second picture; the ten after that pass the end at frame 12, where
    // the starting frame returns.
    frames(7);
    EXPECT_EQ(timer->debugImage(), timerName(6));
    frames(10);
    EXPECT_EQ(timer->debugImage(), timerName(1)) << "the frame it started from";
    EXPECT_EQ(Animate::create(nullptr), nullptr);

    // A node that is not a sprite has no frames to change.
    auto* plain = engine::Node::create();
    scene->addChild(plain);
    // Nothing is compared here: the action only has to run to its end on such a node without
    // failing.
    plain->runAction(Animate::create(twoFrames.get()));
    frames(20);
}

}  // namespace
