/*
 * Checks how picture files become sprites: which files are refused, what size and pixels a sprite
 * gets, and when the cached copy of a file is given up for a fresh read. The tests write real PNG
 * files into the fixture's folder, create sprites from them, then change, replace or remove the
 * files and create sprites again. Pictures that replace one another differ in size, so the content
 * size tells which version was read. The last tests change the picture of an existing sprite,
 * plain and nine-slice.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "VisualScene.h"
#include "engine/FileUtils.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"

using engine::Scale9Sprite;
using engine::Size;
using engine::Sprite;
using engine::Vec2;

namespace {

// Bytes this process has read from files so far.
std::uintmax_t bytesReadSoFar() {
    // Linux lists these counters as "key: value" pairs. rchar counts the bytes asked for through
    // read calls even when the page cache serves them, so a file read in full shows up although it
    // was just written. The result is 0 if the counter cannot be found.
    std::ifstream io("/proc/self/io");
    std::string key;
    std::uintmax_t value = 0;
    while (io >> key >> value) {
        if (key == "rchar:") return value;
    }
    return 0;
}

class SpriteTest : public enginetest::VisualScene {};

TEST_F(SpriteTest, MissingOrUndecodableFilesGiveNoSprite) {
    const std::string good = writePng("res/good.png", 40, 30);
    const std::string png = enginetest::readWholeFile(good);
    enginetest::writeWholeFile(folder / "res/empty.png", "");
    enginetest::writeWholeFile(folder / "res/text.png", "not a picture at all");
    // Half of a valid file still starts like a PNG but breaks off later, so the decoder has to
    // notice the missing data. The first 8 bytes, used next, are only the PNG signature.
    enginetest::writeWholeFile(folder / "res/cut.png", png.substr(0, png.size() / 2));
    enginetest::writeWholeFile(folder / "res/header-only.png", png.substr(0, 8));
    // A folder with a picture's name: the path exists but cannot be read as a file.
    std::filesystem::create_directories(folder / "res/folder.png");

    for (const char* name : {"res/none.png", "res/empty.png", "res/text.png", "res/cut.png",
                             "res/header-only.png", "res/folder.png", "", "../res/good.png"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Sprite::create(name), nullptr);
        EXPECT_EQ(Scale9Sprite::create(name), nullptr);
    }
    // The refusal must not depend on how the file is named, so the cut file is tried by absolute
    // path as well.
    EXPECT_EQ(Sprite::create(folder / "res/cut.png"), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrameName("001_Timer-hd.png"), nullptr) << "the cache starts empty";
}

TEST_F(SpriteTest, APictureWiderOrTallerThanTheCapIsRefused) {
    // A downloaded icon of a few kilobytes may declare a picture of gigabytes; the side cap keeps
    // it from being decoded at all.
    const std::string atCap = writePng("coin/wide.png", engine::kMaxImageSide, 1);
    // One past the cap on one side and a single pixel on the other: each side is limited by
    // itself, whatever the area, and the test files stay small.
    const std::string pastCap = writePng("coin/wider.png", engine::kMaxImageSide + 1, 1);
    const std::string tooTall = writePng("coin/tall.png", 1, engine::kMaxImageSide + 1);
    EXPECT_NE(Sprite::create(atCap), nullptr);
    std::string why;
    // The decoder is called directly because a sprite only answers with null, while `why` shows
    // that the size was the reason and not some other decoding error.
    EXPECT_FALSE(engine::decodePngFile(pastCap, &why).has_value());
    EXPECT_EQ(why, "unsupported picture size");
    EXPECT_EQ(Sprite::create(pastCap), nullptr);
    EXPECT_EQ(Sprite::create(tooTall), nullptr);
}

// A large file that is no picture, or whose small picture is followed by junk, is refused without
// being read through.
TEST_F(SpriteTest, TheLoaderStopsReadingPastTheLargestFileItCanDecode) {
    const std::string icon = enginetest::readWholeFile(writePng("coin/icon.png", 64, 64));
    constexpr std::uintmax_t kLarge = 60u * 1024 * 1024;
    // The first head fails at the signature. The second is a complete 64 x 64 picture, so only
    // what follows it can be the cause of the refusal.
    for (const std::string& head : {std::string("<html>not a picture"), icon}) {
        const std::string path = folder / "coin/large.png";
        enginetest::writeWholeFile(path, head);
        // Growing the file fills it with zero bytes up to 60 MiB.
        std::filesystem::resize_file(path, kLarge);
        const std::uintmax_t before = bytesReadSoFar();
        EXPECT_FALSE(engine::decodePngFile(path).has_value());
        // The counter covers the whole process, so the bound of 2 MiB leaves room for other small
        // reads, yet is far below the 60 MiB of a full read.
        EXPECT_LT(bytesReadSoFar() - before, 2u * 1024 * 1024);
    }
}

TEST_F(SpriteTest, SizeIsTheImageSizeForPackageAndAbsolutePaths) {
    const std::string absolute = writePng("res/coin/ETH.png", 64, 48);

    Sprite* byName = Sprite::create("res/coin/ETH.png");
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(byName->getContentSize(), Size(64, 48));
    EXPECT_EQ(byName->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(byName->debugImage(), "res/coin/ETH.png");
    EXPECT_EQ(byName->typeName(), "Sprite");

    Sprite* byPath = Sprite::create(absolute);
    ASSERT_NE(byPath, nullptr);
    EXPECT_EQ(byPath->getContentSize(), Size(64, 48));
    EXPECT_EQ(byPath->debugImage(), absolute);
    // The same texture object is expected, although each sprite keeps the name it was created
    // with.
    EXPECT_EQ(byPath->getTexture(), byName->getTexture()) << "one decoded copy per file";

    // A picture of the real package, placed by its centre.
    Sprite* background = Sprite::create("res/bg.png");
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->getContentSize(), Size(720, 1680));
    background->setPosition(360, 780);
    scene->addChild(background);
    // Placed by its centre: 360 - 720 / 2 = 0 and 780 - 1680 / 2 = -60.
    EXPECT_EQ(background->getWorldBoundingBox(), engine::Rect(0, -60, 720, 1680));
}

TEST_F(SpriteTest, DecodedPixelsAreTheFilesColours) {
    const std::string path = writePng("res/red.png", 3, 2, engine::Color4B{200, 10, 20, 128});
    Sprite* sprite = Sprite::create(path);
    ASSERT_NE(sprite, nullptr);
    const engine::Texture2D* texture = sprite->getTexture();
    ASSERT_NE(texture, nullptr);
    const engine::Image& image = texture->getImage();
    // Four bytes a pixel with no row padding: 3 x 2 x 4 = 24.
    ASSERT_EQ(image.pixels.size(), 3u * 2u * 4u);
    // The last pixel of the last row. Its red stays 200 at alpha 128; colours multiplied by alpha
    // would give about 100.
    EXPECT_EQ(image.pixelAt(2, 1), (engine::Color4B{200, 10, 20, 128}));
}

TEST_F(SpriteTest, AReplacedFileIsReadAgain) {
    const std::string path = writePng("coin/BTC.png", 10, 10);
    // This first sprite puts the 10 x 10 picture into the cache, so the later sizes show whether
    // the cached copy was dropped.
    ASSERT_NE(Sprite::create(path), nullptr);
    writePng("coin/BTC.png", 20, 16);
    Sprite* again = Sprite::create(path);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->getContentSize(), Size(20, 16));

    std::filesystem::remove(path);
    EXPECT_EQ(Sprite::create(path), nullptr) << "a cached picture does not outlive its file";
}

TEST_F(SpriteTest, ASceneBuiltInOneLookSeesTheFilesAsTheyWereWhenItBegan) {
    const std::string path = writePng("coin/BTC.png", 10, 10);
    ASSERT_NE(Sprite::create(path), nullptr);
    {
        // While a OneLook object lives, files already looked at are not checked again; its scope
        // sets how long that lasts.
        const engine::TextureCache::OneLook look;
        ASSERT_NE(Sprite::create(path), nullptr);
        writePng("coin/BTC.png", 20, 16);
        {
            // Looks may nest. The end of this inner one must not end the outer one, which the
            // sprite made after the block checks.
            const engine::TextureCache::OneLook inner;
            Sprite* during = Sprite::create(path);
            ASSERT_NE(during, nullptr);
            EXPECT_EQ(during->getContentSize(), Size(10, 10));
        }
        Sprite* stillDuring = Sprite::create(path);
        ASSERT_NE(stillDuring, nullptr);
        EXPECT_EQ(stillDuring->getContentSize(), Size(10, 10)) << "the outer look is not over yet";
    }
    Sprite* after = Sprite::create(path);
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->getContentSize(), Size(20, 16)) << "the change is seen once the look is over";
}

TEST_F(SpriteTest, APictureRenamedIntoPlaceOrInANewFolderIsReadAgain) {
    const std::string path = writePng("coin/ETH.png", 10, 10);
    ASSERT_NE(Sprite::create(path), nullptr);
    // A download lands by renaming a finished file over the old one.
    const std::string other = enginetest::readWholeFile(writePng("other/ETH.png", 20, 16));
    // The new picture was prepared in another folder, so the old path changes by being replaced,
    // not by being rewritten in place.
    ASSERT_TRUE(engine::FileUtils::instance().writeFileAtomically(path, other));
    Sprite* renamed = Sprite::create(path);
    ASSERT_NE(renamed, nullptr);
    EXPECT_EQ(renamed->getContentSize(), Size(20, 16));

    // The folder made again below is a new one under the old path. Watching only the removed
    // folder would miss the picture written there.
    std::filesystem::remove_all(folder / "coin");
    EXPECT_EQ(Sprite::create(path), nullptr);
    writePng("coin/ETH.png", 30, 12);
    Sprite* again = Sprite::create(path);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->getContentSize(), Size(30, 12));
}

TEST_F(SpriteTest, AFolderReplacedWhileChangeNoticesAreLostIsWatchedAgain) {
    long queueLength = 0;
    std::ifstream("/proc/sys/fs/inotify/max_queued_events") >> queueLength;
    // The length decides how many file changes the test makes, so an unreadable value or one above
    // 1,048,576 skips it.
    if (queueLength <= 0 || queueLength > 1 << 20) GTEST_SKIP() << "no usable change-notice queue length";
    const std::string path = writePng("coin/BTC.png", 10, 10);
    ASSERT_NE(Sprite::create(path), nullptr);
    // More changes than the notice queue holds: the folder's replacement below sends no notice.
    const std::string a = writePng("coin/a.png", 1, 1);
    const std::string b = writePng("coin/b.png", 1, 1);
    // One change more than the queue holds: a limit of 16384 gives 16385. The two files take turns
    // because inotify merges identical notices in a row, and touching a single file would never
    // fill the queue. No sprite is created during the loop, so the loader gets no call in which to
    // read the notices.
    for (long i = 0; i <= queueLength; ++i)
        ASSERT_EQ(::utimensat(AT_FDCWD, (i % 2 ? a : b).c_str(), nullptr, 0), 0);
    std::filesystem::remove_all(folder / "coin");
    writePng("coin/BTC.png", 20, 16);
    Sprite* replaced = Sprite::create(path);
    ASSERT_NE(replaced, nullptr);
    EXPECT_EQ(replaced->getContentSize(), Size(20, 16));

    // A second change, after the lost notices have been dealt with, shows that the new folder is
    // followed too and that the last read was not a single lucky refresh.
    writePng("coin/BTC.png", 30, 12);
    Sprite* again = Sprite::create(path);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->getContentSize(), Size(30, 12)) << "the new folder is watched, or checked on every use";
}

TEST_F(SpriteTest, SetTextureShowsTheNewPictureOrKeepsTheOld) {
    writePng("res/off.png", 30, 30);
    writePng("res/on.png", 50, 40);
    Sprite* box = Sprite::create("res/off.png");
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->setTexture("res/on.png"));
    EXPECT_EQ(box->getContentSize(), Size(50, 40));
    EXPECT_EQ(box->debugImage(), "res/on.png");
    // A failed change must leave both picture and size alone, so the caller never sees a
    // half-changed sprite.
    EXPECT_FALSE(box->setTexture("res/missing.png"));
    EXPECT_EQ(box->debugImage(), "res/on.png");
    EXPECT_EQ(box->getContentSize(), Size(50, 40));
}

TEST_F(SpriteTest, NineSliceStretchesToTheGivenSize) {
    writePng("res/editfont2.png", 60, 40);
    Scale9Sprite* box = Scale9Sprite::create("res/editfont2.png");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getContentSize(), Size(60, 40));
    // Without given insets the middle third is the part that stretches: 60 / 3 = 20 across and 40
    // / 3 down.
    EXPECT_EQ(box->getCapInsets(), engine::Rect(20, 40.0f / 3, 20, 40.0f / 3));
    EXPECT_EQ(box->typeName(), "Sprite");
    EXPECT_TRUE(box->isType("Scale9Sprite"));
    EXPECT_TRUE(box->isType("Sprite"));

    box->setPreferredSize(Size(234, 55));
    EXPECT_EQ(box->getContentSize(), Size(234, 55));
    box->setPosition(100, 100);
    scene->addChild(box);
    // The box is centred on (100, 100), so half of 234 x 55 is taken off each coordinate, giving
    // (-17, 72.5).
    EXPECT_EQ(box->getWorldBoundingBox(), engine::Rect(100 - 117, 100 - 27.5f, 234, 55));

    writePng("res/other.png", 10, 10);
    // A plain sprite would shrink to 10 x 10 here.
    ASSERT_TRUE(box->setTexture("res/other.png"));
    EXPECT_EQ(box->getContentSize(), Size(234, 55)) << "a stretched box keeps its size";
}

}  // namespace
