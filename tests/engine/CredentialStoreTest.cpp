/*
 * Tests a store that keeps named secrets in an encrypted file, with the key in a file of its own.
 * The store is a single shared object, so the fixture points it at a fresh temporary folder for
 * each test. reload() stands for an app restart: the entries asked for afterwards have to come
 * from disk. The tests check what survives a reload, what the files reveal and permit, and what
 * happens when the store and the key no longer fit each other.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "TempFolder.h"
#include "engine/CredentialStore.h"
#include "engine/FileUtils.h"
#include "engine/UserDefault.h"

using engine::CredentialStore;
using engine::FileUtils;
using enginetest::TempFolder;

namespace {

constexpr const char* kSecret = "correct horse battery staple";

class CredentialStoreTest : public ::testing::Test {
protected:
    // The folder has to be set before reload(), or the store would open files from the previous
    // location.
    void SetUp() override {
        FileUtils::instance().setWritablePath(data.path());
        store().setKeyFilePath("");
        store().reload();
    }
    // Runs before the data member is destroyed, so the shared objects have let go of its path by
    // then.
    void TearDown() override {
        FileUtils::instance().reset();
        store().setKeyFilePath("");
        store().reload();
    }
    static CredentialStore& store() { return CredentialStore::instance(); }

    TempFolder data;
};

bool contains(const std::string& haystack, std::string_view needle) {
    return haystack.find(needle) != std::string::npos;
}

TEST_F(CredentialStoreTest, EntriesSurviveARestart) {
    EXPECT_EQ(store().get("password"), "");
    EXPECT_FALSE(store().contains("password"));
    ASSERT_TRUE(store().set("password", kSecret));
    ASSERT_TRUE(store().set("other", ""));

    store().reload();
    EXPECT_EQ(store().get("password"), kSecret);
    // contains() asks about the entry itself, whatever its value.
    EXPECT_TRUE(store().contains("other"));

    ASSERT_TRUE(store().set("password", "changed"));
    ASSERT_TRUE(store().remove("other"));
    store().reload();
    EXPECT_EQ(store().get("password"), "changed");
    EXPECT_FALSE(store().contains("other"));
}

TEST_F(CredentialStoreTest, OpeningTheStoreRemovesTemporaryFilesOfWritesThatDied) {
    // The first set() creates the folder the leftovers are placed in.
    ASSERT_TRUE(store().set("password", kSecret));
    const std::string folder = data / std::string(CredentialStore::kFolderName);
    for (const char* name : {".credentials.bin.tmp-Ab12Cd", ".credentials.key.tmp-Xy34Zw"})
        enginetest::writeWholeFile(folder + "/" + name, "left by a write that died");

    store().reload();
    EXPECT_EQ(store().get("password"), kSecret);
    EXPECT_EQ(data.listing(),
              (std::vector<std::string>{"secure", "secure/credentials.bin", "secure/credentials.key"}));
}

TEST_F(CredentialStoreTest, NothingOnDiskHoldsTheSecretInTheClear) {
    ASSERT_TRUE(store().set("password", kSecret));
    engine::UserDefault::instance().setStringForKey("email", "member@example.com");

    // Searches each file under the writable path, whatever wrote it.
    for (const std::string& name : data.listing()) {
        const std::string path = data / name;
        if (std::filesystem::is_directory(path)) continue;
        const std::string bytes = enginetest::readWholeFile(path);
        EXPECT_FALSE(contains(bytes, kSecret)) << name;
        EXPECT_FALSE(contains(bytes, "password")) << name;  // the entry names are sealed too
    }
    EXPECT_EQ(engine::UserDefault::instance().getStringForKey("password"), "");
}

TEST_F(CredentialStoreTest, KeyFileIsUserOnlyAndSeparate) {
    ASSERT_TRUE(store().set("password", kSecret));
    ASSERT_NE(store().keyFilePath(), store().storeFilePath());
    EXPECT_EQ(enginetest::permissionBits(store().keyFilePath()), 0600u);
    EXPECT_EQ(enginetest::permissionBits(store().storeFilePath()), 0600u);
    EXPECT_EQ(enginetest::permissionBits(data / std::string(CredentialStore::kFolderName)), 0700u);
    EXPECT_EQ(std::filesystem::file_size(store().keyFilePath()), 32u);
}

// The bits are set back once the store has opened again and read the key, without losing the
// entries.
TEST_F(CredentialStoreTest, AWidenedKeyFileIsNarrowedAgain) {
    ASSERT_TRUE(store().set("password", kSecret));
    ::chmod(store().keyFilePath().c_str(), 0644);
    store().reload();
    EXPECT_EQ(store().get("password"), kSecret);
    EXPECT_EQ(enginetest::permissionBits(store().keyFilePath()), 0600u);
}

TEST_F(CredentialStoreTest, EverySaveUsesAFreshNonce) {
    ASSERT_TRUE(store().set("password", kSecret));
    const std::string first = enginetest::readWholeFile(store().storeFilePath());
    // Same key, same entry: if the nonce were reused, both files would hold identical bytes.
    ASSERT_TRUE(store().set("password", kSecret));
    EXPECT_NE(enginetest::readWholeFile(store().storeFilePath()), first);
}

TEST_F(CredentialStoreTest, ATamperedStoreOrAnotherKeyReadsAsEmpty) {
    ASSERT_TRUE(store().set("password", kSecret));
    const std::string sealed = enginetest::readWholeFile(store().storeFilePath());

    std::string flipped = sealed;
    // One flipped bit in the last byte is enough to make the whole store unreadable; the XOR
    // yields an int, hence the cast.
    flipped.back() = static_cast<char>(flipped.back() ^ 1);
    enginetest::writeWholeFile(store().storeFilePath(), flipped);
    store().reload();
    EXPECT_EQ(store().get("password"), "");

    enginetest::writeWholeFile(store().storeFilePath(), sealed.substr(0, 20));
    store().reload();
    EXPECT_EQ(store().get("password"), "");

    // The intact store goes back first, so the wrong key is the only thing left to cause a
    // failure. That key has the 32 bytes of a real one, so it is not its length that fails.
    enginetest::writeWholeFile(store().storeFilePath(), sealed);
    enginetest::writeWholeFile(store().keyFilePath(), std::string(32, 'k'));
    store().reload();
    EXPECT_EQ(store().get("password"), "");

    // The store stays usable: the next write seals with the key now in place.
    ASSERT_TRUE(store().set("password", "again"));
    store().reload();
    EXPECT_EQ(store().get("password"), "again");
}

TEST_F(CredentialStoreTest, TheKeyMayLiveElsewhere) {
    TempFolder keys;
    store().setKeyFilePath(keys / "device.key");
    ASSERT_TRUE(store().set("password", kSecret));
    EXPECT_TRUE(std::filesystem::exists(keys / "device.key"));
    EXPECT_FALSE(std::filesystem::exists(data / "secure/credentials.key"));
    store().reload();
    EXPECT_EQ(store().get("password"), kSecret);

    // Changing the path takes effect without reload(): entries read under the former key are no
    // longer served.
    store().setKeyFilePath("");
    EXPECT_EQ(store().get("password"), "");  // sealed with a key this path does not hold
}

}  // namespace
