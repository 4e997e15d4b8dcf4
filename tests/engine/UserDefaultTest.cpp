/*
 * Checks a key-value settings store that keeps its values in one JSON file in the writable folder.
 * The fixture points the shared FileUtils at a fresh temporary folder and then reloads the shared
 * store, in that order, so each test begins without settings. Tests change values through the
 * store, then either reload it to stand in for a restart or look at the file and folder directly.
 * Both objects outlive a test, so the fixture resets them afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "engine/FileUtils.h"
#include "engine/Json.h"
#include "engine/UserDefault.h"

using engine::FileUtils;
using engine::UserDefault;
using enginetest::TempFolder;

namespace {

class UserDefaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        FileUtils::instance().setWritablePath(data.path());
        store().reload();
    }
    void TearDown() override {
        FileUtils::instance().reset();
        // Runs while the temporary folder still exists, since the fixture's members are destroyed
        // after TearDown. It keeps this test's values from staying in the shared store.
        store().reload();
    }
    static UserDefault& store() { return UserDefault::instance(); }
    std::string settingsFile() const { return data / std::string(UserDefault::kFileName); }

    TempFolder data;
};

TEST_F(UserDefaultTest, MissingKeysAndOtherTypesReadAsTheDefault) {
    EXPECT_EQ(store().getIntegerForKey("LCNT"), 0);
    EXPECT_EQ(store().getIntegerForKey("LCNT", 5), 5);
    EXPECT_FALSE(store().getBoolForKey("Auto"));
    EXPECT_EQ(store().getStringForKey("MYCHECK", "none"), "none");

    store().setStringForKey("MYCHECK", "OK");
    store().setIntegerForKey("LCNT", 3);
    // A value of another type is not converted: "OK" does not become 0, and the number 3 reads
    // neither as true nor as "3".
    EXPECT_EQ(store().getIntegerForKey("MYCHECK", -1), -1);
    EXPECT_FALSE(store().getBoolForKey("LCNT", false));
    EXPECT_EQ(store().getStringForKey("LCNT", "d"), "d");
}

TEST_F(UserDefaultTest, ValuesSurviveARestart) {
    store().setIntegerForKey("LCNT", -12);
    store().setBoolForKey("Auto", true);
    store().setStringForKey("LNAME0", "홍길동");
    // The length is given because the text has a zero byte inside, where a plain C string would
    // end. The quote and the backslash also need escaping in JSON.
    store().setStringForKey("email", std::string("a\0b\"\\", 5));
    store().setStringForKey("MYPHONENUM", "");
    ASSERT_TRUE(store().flush());

    store().reload();
    EXPECT_EQ(store().getIntegerForKey("LCNT"), -12);
    EXPECT_TRUE(store().getBoolForKey("Auto"));
    EXPECT_EQ(store().getStringForKey("LNAME0"), "홍길동");
    EXPECT_EQ(store().getStringForKey("email"), std::string("a\0b\"\\", 5));
    // A stored empty string counts as a value, so the default "unset" must not come back.
    EXPECT_EQ(store().getStringForKey("MYPHONENUM", "unset"), "");
}

// A process killed between writing the temporary file and renaming it leaves that file behind;
// the store clears such leftovers when it opens, and touches nothing else in the folder.
TEST_F(UserDefaultTest, OpeningTheStoreRemovesTemporaryFilesOfWritesThatDied) {
    store().setIntegerForKey("LCNT", 2);
    // A leftover is the settings file's name with a leading dot, then ".tmp-" and exactly six
    // letters or digits.
    const std::vector<std::string> stale = {".UserDefault.json.tmp-a1B2c3", ".UserDefault.json.tmp-ZZZZZZ"};
    // Near misses that must stay: five characters, seven characters, a dot among the six, no
    // leading dot, another file's name, and an unrelated file.
    const std::vector<std::string> kept = {".UserDefault.json.tmp-a1B2c",  ".UserDefault.json.tmp-a1B2c3d",
                                           ".UserDefault.json.tmp-a1.2c3", "UserDefault.json.tmp-a1B2c3",
                                           ".Other.json.tmp-a1B2c3",       "notes.txt"};
    for (const auto& name : stale) enginetest::writeWholeFile(data / name, std::string(4096, '{'));
    for (const auto& name : kept) enginetest::writeWholeFile(data / name, "x");

    store().reload();
    EXPECT_EQ(store().getIntegerForKey("LCNT"), 2);
    std::vector<std::string> expected = kept;
    // The settings file itself also survives. The listing is sorted, so the expected names must be
    // sorted too.
    expected.push_back(std::string(UserDefault::kFileName));
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(data.listing(), expected);
}

TEST_F(UserDefaultTest, EveryChangeReachesTheFileWithoutAFlush) {
    store().setStringForKey("MYCHECK", "OK");
    store().setIntegerForKey("LCNT", 2);
    store().deleteValueForKey("MYCHECK");

    // The file is parsed here directly, without asking the store, whose values in memory would
    // hide a missing write.
    const engine::json::ParseResult onDisk = engine::json::parse(enginetest::readWholeFile(settingsFile()));
    ASSERT_TRUE(onDisk.ok());
    EXPECT_FALSE(engine::json::has(onDisk.root(), "MYCHECK"));
    EXPECT_EQ(engine::json::integer(onDisk.root(), "LCNT"), 2);

    store().reload();
    EXPECT_EQ(store().getStringForKey("MYCHECK", "gone"), "gone");
}

TEST_F(UserDefaultTest, TheFileIsReplacedAtomically) {
    store().setStringForKey("a", "1");
    const ino_t first = enginetest::inodeOf(settingsFile());
    store().setStringForKey("a", "2");
    // A file written under a temporary name and renamed into place has a new inode, while writing
    // into the old file would keep it.
    EXPECT_NE(enginetest::inodeOf(settingsFile()), first);
    EXPECT_EQ(data.listing(), std::vector<std::string>{std::string(UserDefault::kFileName)});
    // Group and others must have no access. permissionBits also gives 0 for a missing file, so the
    // listing check before it is what proves the file is there.
    EXPECT_EQ(enginetest::permissionBits(settingsFile()) & 077, 0u);
}

TEST_F(UserDefaultTest, ANewWritableFolderStartsAFreshStore) {
    store().setStringForKey("MYCHECK", "OK");
    TempFolder other;
    FileUtils::instance().setWritablePath(other.path());
    // No reload is called: the store has to notice the changed folder by itself, both here and on
    // the way back.
    EXPECT_EQ(store().getStringForKey("MYCHECK"), "");
    store().setStringForKey("MYCHECK", "other");

    FileUtils::instance().setWritablePath(data.path());
    EXPECT_EQ(store().getStringForKey("MYCHECK"), "OK");
}

TEST_F(UserDefaultTest, AnUnreadableFileStartsEmptyAndIsRewritten) {
    // Cut off after the first value. The store does not salvage the 3, so the read below gives its
    // default of 7.
    enginetest::writeWholeFile(settingsFile(), "{\"LCNT\":3,");
    store().reload();
    EXPECT_EQ(store().getIntegerForKey("LCNT", 7), 7);
    store().setIntegerForKey("LCNT", 4);
    store().reload();
    EXPECT_EQ(store().getIntegerForKey("LCNT"), 4);
}

TEST_F(UserDefaultTest, WithoutAWritableFolderValuesLiveInMemoryOnly) {
    FileUtils::instance().reset();
    store().setIntegerForKey("LCNT", 9);
    EXPECT_EQ(store().getIntegerForKey("LCNT"), 9);
    // With nowhere to write, flush reports failure although the value can still be read.
    EXPECT_FALSE(store().flush());
    EXPECT_TRUE(data.listing().empty());
}

}  // namespace
