/*
 * Checks how names become paths and how files are listed, read and written through the one shared
 * FileUtils instance. Relative names are looked up in the search paths in order, while absolute
 * paths bypass them; writing takes absolute paths and refuses relative ones. Lookups can ask the
 * disk or go through kept folder listings, which stay as they were until forgotten. As the
 * instance outlives each test, the fixture resets it before and after, and works on temporary
 * folders.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "TempFolder.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

using engine::FileUtils;
using enginetest::TempFolder;

namespace {

class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Paths and listings left by an earlier user of the shared instance would change the
        // lookups below.
        files().reset();
        std::filesystem::create_directories(package / "res/coin");
        std::filesystem::create_directories(overlay / "res");
        // The same name exists in package and overlay with different content, so the text read
        // tells which folder won.
        enginetest::writeWholeFile(package / "res/a.png", "package");
        enginetest::writeWholeFile(package / "res/coin/ETH.png", "eth");
        enginetest::writeWholeFile(overlay / "res/a.png", "overlay");
        // This folder is in no search path and stands for anything beyond the package.
        enginetest::writeWholeFile(outside / "secret.txt", "outside");
        // The overlay comes first, so its res/a.png hides the one in the package.
        files().setSearchPaths({overlay.path(), package.path()});
    }
    void TearDown() override { files().reset(); }
    static FileUtils& files() { return FileUtils::instance(); }

    TempFolder package;
    TempFolder overlay;
    TempFolder outside;
};

TEST_F(FileUtilsTest, PackageNamesResolveThroughTheSearchPathsInOrder) {
    EXPECT_EQ(files().fullPathForFilename("res/a.png"), overlay / "res/a.png");
    EXPECT_EQ(files().fullPathForFilename("res/coin/ETH.png"), package / "res/coin/ETH.png");
    // The leading "./" stays in the result: the name is joined to the folder as given, not
    // normalised.
    EXPECT_EQ(files().fullPathForFilename("./res/coin/ETH.png"), package / "./res/coin/ETH.png");
    EXPECT_EQ(files().fullPathForFilename("res/coin/MXR.png"), "");
    EXPECT_EQ(files().getStringFromFile("res/a.png"), "overlay");
    EXPECT_TRUE(files().isFileExist("res/coin/ETH.png"));
    EXPECT_FALSE(files().isFileExist("res/coin"));  // a folder is not a file
}

TEST_F(FileUtilsTest, FoldersAreListedOnceUntilForgotten) {
    // This miss makes the listing of res/coin, which is then kept. A file created afterwards is on
    // the disk but not in the listing.
    EXPECT_EQ(files().fullPathFromListings("res/coin/MXR.png"), "");
    enginetest::writeWholeFile(package / "res/coin/MXR.png", "mxr");
    EXPECT_EQ(files().fullPathFromListings("res/coin/MXR.png"), "") << "the listing is kept";
    // This lookup asks the disk and not the kept listing, so it sees the new file at once.
    EXPECT_EQ(files().fullPathForFilename("res/coin/MXR.png"), package / "res/coin/MXR.png");
    files().forgetListings();
    EXPECT_EQ(files().fullPathFromListings("res/coin/MXR.png"), package / "res/coin/MXR.png");
    // A change of the search paths forgets as well.
    std::filesystem::remove(package / "res/coin/MXR.png");
    // The paths are the same as before, yet setting them still drops the listings. Otherwise the
    // removed file would still be found.
    files().setSearchPaths({overlay.path(), package.path()});
    EXPECT_EQ(files().fullPathFromListings("res/coin/MXR.png"), "");
    EXPECT_EQ(files().fullPathFromListings("res/a.png"), overlay / "res/a.png") << "in order";
    EXPECT_EQ(files().fullPathFromListings("../x"), "");

    using Kind = engine::FileUtils::EntryKind;
    // Links are judged by what they lead to: one to a file counts as File, a dangling one as None.
    std::filesystem::create_symlink(package / "res/coin/ETH.png", package / "res/link.png");
    std::filesystem::create_symlink(package / "res/none.png", package / "res/dangling.png");
    // A trailing slash still names the folder, and a relative path is None.
    const std::pair<std::string, Kind> cases[] = {
        {package / "res/a.png", Kind::File},    {package / "res/coin", Kind::Folder},
        {package / "res/link.png", Kind::File}, {package / "res/dangling.png", Kind::None},
        {package / "res/none.png", Kind::None}, {package / "nowhere/a.png", Kind::None},
        {package / "res/coin/", Kind::Folder},  {"relative/a.png", Kind::None},
    };
    // The links were made just now, and a listing kept from before would not contain them.
    files().forgetListings();
    for (const auto& [path, kind] : cases) EXPECT_EQ(files().entryKind(path), kind) << path;
}

// A folder larger than one read of the kernel's entries, named as icons are: every entry is found
// with its kind, and names that differ from one by a character or its length are not.
TEST_F(FileUtilsTest, AListingFindsEachEntryOfALargeFolderAndNothingElse) {
    TempFolder folder;
    constexpr int kFiles = 1500;
    for (int i = 0; i < kFiles; ++i)
        enginetest::writeWholeFile(folder / ("C" + std::to_string(i) + ".png"), "");
    // This folder's name is the start of "C7.png", so a lookup that compared only the shorter
    // length would mix the two up.
    std::filesystem::create_directories(folder / "C7.pn");
    // path() ends in a slash, which is cut off here.
    const auto listing = files().listing(folder.path().substr(0, folder.path().size() - 1));
    // 1500 files and one folder make 1501; the entries "." and ".." are not counted.
    ASSERT_EQ(listing->size(), std::size_t{kFiles + 1});
    using Kind = engine::FileUtils::EntryKind;
    for (int i = 0; i < kFiles; ++i) {
        ASSERT_EQ(listing->find("C" + std::to_string(i) + ".png"), Kind::File) << i;
    }
    EXPECT_EQ(listing->find("C7.pn"), Kind::Folder);
    // The names run from 0 to 1499, so C1500.png is the first one beyond them. The others differ
    // by one character, by case or by length, or are the kernel's own dot entries.
    for (const char* absent : {"C7.pnG", "C7.png ", "C1500.png", "c7.png", "", ".", "..", "C7"})
        EXPECT_EQ(listing->find(absent), Kind::None) << absent;
    // A folder that does not exist still gives a listing, just an empty one, so the result can be
    // used without a null check here.
    EXPECT_EQ(files().listing(folder / "none")->size(), 0u);
}

TEST_F(FileUtilsTest, AbsolutePathsPassThrough) {
    const std::string absolute = outside / "secret.txt";
    EXPECT_EQ(files().fullPathForFilename(absolute), absolute);
    EXPECT_EQ(files().getStringFromFile(absolute), "outside");
    // An absolute path must exist as well, or the answer is empty.
    EXPECT_EQ(files().fullPathForFilename(outside / "none.txt"), "");
}

TEST_F(FileUtilsTest, NamesThatLeaveThePackageAreRefused) {
    // path() ends in a slash, so parent_path() merely removes it and filename() yields the
    // folder's own name. For a folder "/tmp/abc/" the result is "../abc/secret.txt".
    const std::string escape =
        "../" + std::filesystem::path(outside.path()).parent_path().filename().string() + "/secret.txt";
    // The target has to be reachable this way, or the refusals below would prove only that the
    // file is missing.
    ASSERT_TRUE(std::filesystem::exists(package.path() + escape));
    using namespace std::string_literals;
    // The s suffix keeps the zero byte and what follows it in the string. As a plain C string the
    // last name would end at "res/a.png", which is a good name.
    for (const std::string& name : {escape, "res/../../x"s, ".."s, "res/.."s, ""s, "res/a.png\0../x"s}) {
        EXPECT_EQ(files().fullPathForFilename(name), "") << name;
        EXPECT_TRUE(files().getDataFromFile(name).empty()) << name;
        EXPECT_FALSE(engine::isContainedRelativePath(name)) << name;
    }
    // Two dots inside a file name are no step upwards, so a plain search for ".." would refuse too
    // much.
    EXPECT_TRUE(engine::isContainedRelativePath("res/coin/a..b.png"));
}

TEST_F(FileUtilsTest, WritableFolderEndsInASlashAndKeepsJoinsInside) {
    TempFolder data;
    // The slash is removed before setting, so the getter shows that it is added back.
    files().setWritablePath(data.path().substr(0, data.path().size() - 1));
    EXPECT_EQ(files().getWritablePath(), data.path());
    EXPECT_EQ(files().writablePathFor("res/coin/ETH.png"), data / "res/coin/ETH.png");
    for (const char* bad : {"../x", "res/../../x", "/etc/passwd", ""})
        EXPECT_EQ(files().writablePathFor(bad), "") << bad;

    // Without a writable folder even a good name gives an empty path, instead of one relative to
    // the working directory.
    files().setWritablePath("");
    EXPECT_EQ(files().writablePathFor("a.txt"), "");
}

TEST_F(FileUtilsTest, CreateDirectoryMakesParents) {
    TempFolder data;
    const std::string nested = data / "res/coin/deep";
    EXPECT_TRUE(files().createDirectory(nested));
    EXPECT_TRUE(files().isDirectoryExist(nested));
    EXPECT_TRUE(files().createDirectory(nested));  // already there
    enginetest::writeWholeFile(data / "file", "x");
    // The parent here is a regular file, so no folder can be made beneath it.
    EXPECT_FALSE(files().createDirectory(data / "file/sub"));
    EXPECT_FALSE(files().createDirectory("relative/folder"));
}

TEST_F(FileUtilsTest, DataRoundTripsByteForByte) {
    TempFolder data;
    // The zero bytes would cut the data short if it were handled as a C string, and 0x0A could
    // change in text mode.
    std::vector<std::uint8_t> bytes = {0x89, 'P', 'N', 'G', 0x00, 0xFF, 0x0A, 0x00};
    ASSERT_TRUE(files().writeFileAtomically(data / "icon.png", bytes));
    EXPECT_EQ(files().getDataFromFile(data / "icon.png"), bytes);
    // No mode was passed, so this is the default one.
    EXPECT_EQ(enginetest::permissionBits(data / "icon.png"), 0644u);
    EXPECT_TRUE(files().getDataFromFile(data / "missing.png").empty());
}

TEST_F(FileUtilsTest, AtomicWriteReplacesTheFileInsteadOfRewritingIt) {
    TempFolder data;
    const std::string target = data / "settings.json";
    ASSERT_TRUE(files().writeFileAtomically(target, std::string_view("old content"), 0600));
    EXPECT_EQ(enginetest::permissionBits(target), 0600u);

    // A reader that opened the old file keeps seeing all of it: the new content is a new file.
    const int reader = ::open(target.c_str(), O_RDONLY);
    ASSERT_GE(reader, 0);
    const ino_t before = enginetest::inodeOf(target);
    ASSERT_TRUE(files().writeFileAtomically(target, std::string_view("new"), 0600));
    char buffer[32] = {};
    // The descriptor was opened before the replacement, so it still reads the old file.
    const ssize_t got = ::read(reader, buffer, sizeof buffer);
    ::close(reader);
    // A failed read returns -1, which would turn into a huge length without the lower bound of 0.
    EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(std::max<ssize_t>(got, 0))), "old content");
    // The open reader keeps the old inode in use, so its number cannot be reused for the new file
    // and the comparison is reliable.
    EXPECT_NE(enginetest::inodeOf(target), before);
    EXPECT_EQ(enginetest::readWholeFile(target), "new");
    EXPECT_EQ(data.listing(), std::vector<std::string>{"settings.json"});  // no temporary left behind
}

TEST_F(FileUtilsTest, AWriteThroughARelativePathIsRefusedAndLogged) {
    std::vector<engine::LogLine> lines;
    engine::setStderrLogging(false);
    const engine::LogSinkId sink =
        engine::addLogSink([&](const engine::LogLine& line) { lines.push_back(line); });
    EXPECT_FALSE(files().writeFileAtomically("data/UserDefault.json", std::string_view("{}")));
    EXPECT_FALSE(files().createDirectory("data/secure"));
    // The sink writes into a local vector, so it has to go before that vector does.
    engine::removeLogSink(sink);
    engine::setStderrLogging(true);

    // Two refused calls give one error each, and each message names the path.
    ASSERT_EQ(lines.size(), 2u);
    for (const auto& line : lines) {
        EXPECT_EQ(line.priority, engine::kLogError);
        EXPECT_NE(line.text.find("data/"), std::string::npos) << line.text;
    }
    EXPECT_FALSE(std::filesystem::exists("data/UserDefault.json"));
}

TEST_F(FileUtilsTest, FailedAtomicWriteLeavesNothingBehind) {
    TempFolder data;
    std::filesystem::create_directories(data / "taken");
    // The target is a folder, which a file cannot replace.
    EXPECT_FALSE(files().writeFileAtomically(data / "taken", std::string_view("x")));
    // Missing parent folders are not created by a write; createDirectory does that.
    EXPECT_FALSE(files().writeFileAtomically(data / "no/such/folder/file", std::string_view("x")));
    EXPECT_FALSE(files().writeFileAtomically("relative.txt", std::string_view("x")));
    EXPECT_FALSE(files().writeFileAtomically(data / "dir/", std::string_view("x")));
    EXPECT_TRUE(std::filesystem::is_directory(data / "taken"));
    // Neither a temporary file nor "dir" may be left after the four failures.
    EXPECT_EQ(data.listing(), std::vector<std::string>{"taken"});
}

}  // namespace
