// The protected credential store: named secret texts (the saved login password) kept apart from
// the settings store and encrypted at rest with libsodium's secretbox. The key lives in its own
// file, readable by the user only; both files sit under the writable folder unless a key path is set.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace engine {

class CredentialStore {
public:
    static constexpr std::string_view kFolderName = "secure";
    static constexpr std::string_view kStoreFileName = "credentials.bin";
    static constexpr std::string_view kKeyFileName = "credentials.key";

    static CredentialStore& instance();
    ~CredentialStore();
    CredentialStore(const CredentialStore&) = delete;
    CredentialStore& operator=(const CredentialStore&) = delete;

    // "" when there is no such entry (or the store cannot be read).
    std::string get(std::string_view name);
    bool contains(std::string_view name);
    // Both write the store at once; false when it could not be written (memory keeps the change).
    bool set(std::string_view name, std::string_view secret);
    bool remove(std::string_view name);

    // Where the key is kept; "" puts it beside the store. Takes effect on the next access.
    void setKeyFilePath(std::string path);
    std::string storeFilePath() const;
    std::string keyFilePath() const;

    // Forgets what is in memory and reads the files again; a change of the writable folder does
    // this on the next access too.
    void reload();

private:
    CredentialStore() = default;
    void ensureLoaded();
    void forgetEntries();
    bool readKey(std::string& key) const;
    bool obtainKey(std::string& key) const;
    bool save();

    std::map<std::string, std::string, std::less<>> entries_;
    std::string keyFilePath_;
    std::string loadedFrom_;
    std::string loadedKeyFrom_;
    bool loaded_ = false;
};

}  // namespace engine
